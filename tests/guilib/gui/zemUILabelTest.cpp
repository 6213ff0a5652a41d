/*
 * Checks a label that draws text as a row of sprites cut from one picture of equal cells. A
 * character's distance from the first character picks its cell, and the alignment decides where
 * the row stands around the label's origin. Setting a new text reuses the sprites that exist, then
 * adds or removes the difference.
 */
#include <gtest/gtest.h>

#include "engine/nodes/Sprite.h"
#include "gui/zemUILabel.h"
#include "tests/Classes/common/WidgetFixture.h"

using namespace engine;

namespace {

class zemUILabelTest : public widgettest::WidgetTest {
protected:
    // Ten 17 x 24 digit cells from "0", as the merge puzzle's tile numbers.
    zemUILabel* digits()
    {
        addFrame("digits.png", 170, 24);
        return zemUILabel::create("digits.png", 17, 24, '0');
    }
};

TEST_F(zemUILabelTest, GlyphCentresByAlignment)
{
    struct Case {
        int h, v;
        float x0, x1, x2, y;
    };
    // Three cells are 51 wide, so centred glyphs stand at -17, 0 and 17. With Left the first
    // centre is 17 / 2, cut to 8, and the next follow 17 apart, at 25 and 42. Top and Bottom shift
    // the centres by half the height, 12 down or up.
    const Case cases[] = {
        {zemUILabel::Center, zemUILabel::Middle, -17, 0, 17, 0},
        {zemUILabel::Left, zemUILabel::Top, 8, 25, 42, -12},
        {zemUILabel::Center, zemUILabel::Bottom, -17, 0, 17, 12},
        {zemUILabel::Right, zemUILabel::Middle, -59, -42, -25, 0},
    };
    for (const Case& c : cases) {
        zemUILabel* label = digits();
        label->setHorizontalAlignment(c.h);
        label->setVerticalAlignment(c.v);
        label->setString("305");
        const auto& glyphs = label->getGlyphs();
        ASSERT_EQ(glyphs.size(), 3u);
        EXPECT_EQ(glyphs[0]->getPosition(), Vec2(c.x0, c.y)) << c.h << "/" << c.v;
        EXPECT_EQ(glyphs[1]->getPosition(), Vec2(c.x1, c.y));
        EXPECT_EQ(glyphs[2]->getPosition(), Vec2(c.x2, c.y));
        EXPECT_EQ(label->getContentSize(), Size(51, 24));
    }
}

TEST_F(zemUILabelTest, EachCharacterShowsItsCell)
{
    zemUILabel* label = digits();
    label->setString("305");
    const auto& glyphs = label->getGlyphs();
    // '3' - '0' = 3, so the cell starts at 3 * 17 = 51; '5' gives 5 * 17 = 85.
    EXPECT_EQ(glyphs[0]->getSpriteFrame()->getRect(), Rect(51, 0, 17, 24));
    EXPECT_EQ(glyphs[1]->getSpriteFrame()->getRect(), Rect(0, 0, 17, 24));
    EXPECT_EQ(glyphs[2]->getSpriteFrame()->getRect(), Rect(85, 0, 17, 24));

    addFrame("num_blue.png", 17 * 13, 25); // cells from "-": "-", ".", "/", "0", ...
    zemUILabel* score = zemUILabel::create("num_blue.png", 17, 25, '-');
    score->setString("0");
    // '0' comes three characters after '-', so its cell also starts at 3 * 17 = 51.
    EXPECT_EQ(score->getGlyphs()[0]->getSpriteFrame()->getRect(), Rect(51, 0, 17, 25));
}

TEST_F(zemUILabelTest, GlyphSpritesAreReusedAndTrimmed)
{
    zemUILabel* label = digits();
    label->setString("12345");
    Sprite* first = label->getGlyphs()[0];
    label->setString("7");
    ASSERT_EQ(label->getGlyphs().size(), 1u);
    // The same pointer shows that the first sprite was kept and only the four behind it were
    // removed.
    EXPECT_EQ(label->getGlyphs()[0], first);
    EXPECT_EQ(label->getChildrenCount(), 1u);
    label->setString("12345");
    EXPECT_EQ(label->getChildrenCount(), 5u);
    label->setString("");
    EXPECT_EQ(label->getChildrenCount(), 0u);
    EXPECT_EQ(label->getContentSize().width, 0);
}

TEST_F(zemUILabelTest, ColourReachesTheGlyphs)
{
    zemUILabel* label = digits();
    label->setString("12");
    label->setColor(Color3B(10, 20, 30));
    label->setString("345"); // new glyphs take the label's colour too
    for (Sprite* glyph : label->getGlyphs())
        EXPECT_EQ(glyph->getColor(), Color3B(10, 20, 30));
}

TEST_F(zemUILabelTest, MissingPictureDrawsNoGlyphs)
{
    zemUILabel* label = zemUILabel::create("no_such_digits.png", 17, 24, '0');
    label->setString("42");
    // The size comes from the text length and cell size, 2 * 17 = 34, so it holds without a
    // picture.
    EXPECT_EQ(label->getContentSize(), Size(34, 24));
    for (Sprite* glyph : label->getGlyphs())
        EXPECT_EQ(glyph->getTexture(), nullptr);
}

} // namespace
