/*
 * Checks where a row of page dots is placed and which dot shows the highlighted frame, using two
 * small frames registered before each test.
 */
#include <gtest/gtest.h>

#include "engine/nodes/Sprite.h"
#include "gui/CPagePoint.h"
#include "tests/Classes/common/WidgetFixture.h"

using namespace engine;

namespace {

class CPagePointTest : public widgettest::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        on = addFrame("dot_on.png", 20, 20);
        off = addFrame("dot_off.png", 20, 20);
    }
    SpriteFrame* on = nullptr;
    SpriteFrame* off = nullptr;
};

TEST_F(CPagePointTest, DotsAreCentredAndRespaced)
{
    CPagePoint* dots = CPagePoint::create("dot_on.png", "dot_off.png", 3, 1);
    const auto& row = dots->getDots();
    ASSERT_EQ(row.size(), 3u);
    // Three dots 20 wide make 60, so the first stands at -30 and the others follow 20 apart. With
    // a gap of 10 the step is 30, and the first moves to -45.
    EXPECT_EQ(row[0]->getPositionX(), -30);
    EXPECT_EQ(row[1]->getPositionX(), -10);
    EXPECT_EQ(row[2]->getPositionX(), 10);
    EXPECT_TRUE(row[1]->isFrameDisplayed(on));
    EXPECT_TRUE(row[0]->isFrameDisplayed(off));
    dots->updatePosition(10);
    EXPECT_EQ(row[0]->getPositionX(), -45);
    EXPECT_EQ(row[1]->getPositionX(), -15);
    EXPECT_EQ(row[2]->getPositionX(), 15);
}

TEST_F(CPagePointTest, ShowIndexOutsideThePagesShowsAllNormal)
{
    CPagePoint* dots = CPagePoint::create("dot_on.png", "dot_off.png", 3, 0);
    dots->setShowIndex(2);
    EXPECT_TRUE(dots->getDots()[2]->isFrameDisplayed(on));
    EXPECT_TRUE(dots->getDots()[0]->isFrameDisplayed(off));
    // The last page is 2, so 7 matches no dot, and the one lit before must go dark too.
    dots->setShowIndex(7);
    for (Sprite* dot : dots->getDots())
        EXPECT_TRUE(dot->isFrameDisplayed(off));
    // No pages still gives an object, with an empty list of dots.
    EXPECT_TRUE(CPagePoint::create("dot_on.png", "dot_off.png", 0, 0)->getDots().empty());
}

} // namespace
