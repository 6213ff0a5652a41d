/*
 * Drives a back button with simulated touches and checks its pressed look, its clicks and its
 * reaction to a language change. The fixture puts the button in a running scene, and the tests
 * send touches straight to the event dispatcher, so a result can be checked without running
 * another frame. The language test loads a string file of its own and afterwards restores the
 * shared string and file settings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

#include "common/BackButton.h"
#include "common/CStrinCfg.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "tests/Classes/common/WidgetFixture.h"

using namespace engine;

namespace {

// A 300 x 100 back button at (0, 0) of a running scene.
class BackButtonTest : public widgettest::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        addFrame("arrow_back.png", 20, 30);
        scene = runScene();
    }
    void TearDown() override
    {
        // The string table is shared, so one loaded by a test must not reach the next.
        CStrinCfg::releaseInstance();
        WidgetTest::TearDown();
    }
    BackButton* makeButton(BackButton::Callback callback)
    {
        BackButton* button = BackButton::create(callback, 300, 100, Color3B(20, 40, 60));
        scene->addChild(button);
        step();
        return button;
    }
    EventDispatcher* input() { return manager()->getEventDispatcher(); }
    float arrowGap(BackButton* b)
    {
        // The distance from the label's left edge to the arrow's position. The label's position is
        // its middle, hence half the width: with the label at 150, a width of 40 and the arrow at
        // 120, the gap is 10.
        return b->getLabel()->getPositionX() - b->getLabel()->getContentSize().width / 2 - b->getArrow()->getPositionX();
    }

    Scene* scene = nullptr;
    std::vector<Ref*> clicks;
};

TEST_F(BackButtonTest, PressShowsThePressedRectangleAndReleaseClicksAtOnce)
{
    BackButton* button = makeButton([this](Ref* sender) { clicks.push_back(sender); });
    EXPECT_EQ(button->getNormalRect()->getOpacity(), BackButton::kNormalOpacity);
    EXPECT_EQ(button->getPressedRect()->getOpacity(), BackButton::kPressedOpacity);
    input()->handleTouchBegan(1, Vec2(150, 50));
    EXPECT_TRUE(button->getPressedRect()->isVisible());
    EXPECT_FALSE(button->getNormalRect()->isVisible());
    // No frame is run after the release, so the click has to come from within this call.
    input()->handleTouchEnded(1, Vec2(150, 50));
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], button);
    EXPECT_TRUE(button->getNormalRect()->isVisible());
    EXPECT_FALSE(button->getPressedRect()->isVisible());
}

TEST_F(BackButtonTest, SlidingOutCancelsForTheRestOfTheTouch)
{
    BackButton* button = makeButton([this](Ref* sender) { clicks.push_back(sender); });
    input()->handleTouchBegan(1, Vec2(150, 50));
    // The button is 100 high, so a touch at y 150 lies outside it. Coming back inside must not
    // revive the press, and the release then gives no click.
    input()->handleTouchMoved(1, Vec2(150, 150));
    EXPECT_TRUE(button->getNormalRect()->isVisible());
    input()->handleTouchMoved(1, Vec2(150, 50));
    input()->handleTouchEnded(1, Vec2(150, 50));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(BackButtonTest, WithoutACallbackItNeverClaims)
{
    BackButton* button = makeButton(nullptr);
    input()->handleTouchBegan(1, Vec2(150, 50));
    EXPECT_FALSE(button->getPressedRect()->isVisible());
    // The release has to pass quietly too, as there is no callback to call.
    input()->handleTouchEnded(1, Vec2(150, 50));
}

TEST_F(BackButtonTest, FollowsTheLanguageAndKeepsTheArrowBesideTheText)
{
    BackButton* button = makeButton([](Ref*) {});
    EXPECT_EQ(button->getLabel()->getString(), getLocalString("back"));
    EXPECT_FLOAT_EQ(arrowGap(button), BackButton::kArrowGap);
    const float arrowY = button->getArrow()->getPositionY();

    // The process id keeps test runs at the same time out of each other's folder.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("backbutton-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The literal is split after \xBC because a hex escape takes in all hex digits that follow,
    // and the c of "ck" is one. The stream is a temporary, so the file is closed and complete at
    // the end of this statement.
    std::ofstream(folder / "strings-de.xml") << "<string><item key=\"back\" value=\"Zur\xC3\xBC" "ck zum Anfang\"/></string>";
    FileUtils::getInstance()->addSearchPath(folder.string(), true);
    CStrinCfg::setStringFile("strings-de.xml");
    CStrinCfg::getInstance()->loadString();
    // The button takes its new text when this notification arrives, so the strings must already be
    // loaded.
    NotificationCenter::getInstance()->postNotification(BackButton::kLanguageNotification);

    EXPECT_EQ(button->getLabel()->getString(), "Zur\xC3\xBC" "ck zum Anfang");
    // The new text has another width, so the arrow must have moved sideways to keep the same gap,
    // while its height stays as it was.
    EXPECT_FLOAT_EQ(arrowGap(button), BackButton::kArrowGap);
    EXPECT_EQ(button->getArrow()->getPositionY(), arrowY);
    CStrinCfg::setStringFile(CStrinCfg::kDefaultStringFile);
    // Drops the search path to the folder that is deleted next.
    FileUtils::destroyInstance();
    std::filesystem::remove_all(folder);
}

} // namespace
