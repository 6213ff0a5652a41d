/*
 * Checks the rating dialog on a running scene: its layout, and what its buttons do to the stored
 * rating state. The fixture sets the clock, window size and image frames, show() opens a dialog,
 * and tap() sends touches at scene positions. The callbacks record their senders, so a test can
 * compare them with the dialog and then read the outcome from RateData. Positions in the checks
 * are relative to the background, while taps use the scene.
 */
#include <gtest/gtest.h>

#include "common/CStrinCfg.h"

#include <filesystem>
#include <vector>

#include "common/CStrinCfg.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Clock.h"
#include "engine/ui/Button.h"
#include "language/MultiLanguageManager.h"
#include "rate/RateData.h"
#include "rate/RateUsDialog.h"
#include "tests/Classes/common/WidgetFixture.h"

using namespace engine;

namespace {

// A 400 x 300 background on a 720 x 1280 scene: its lower-left corner is at (160, 541.2), so
// the yes button is at (450, 568.2), the no button at (270, 568.2) and the close button at
// (532, 811.2). The two buttons are files of tests/fixtures/rate; the rest are frames.
class RateUsDialogTest : public widgettest::WidgetTest {
protected:
    // The base fixture comes first, as the rest builds on its manager and frames. The window size
    // and the frames are set before the scene runs.
    void SetUp() override
    {
        WidgetTest::SetUp();
        RateData::destroyInstance();
        // The path starts at the current directory, so the tests must be run from the folder that
        // contains tests/fixtures/rate.
        FileUtils::getInstance()->addSearchPath((std::filesystem::current_path() / "tests/fixtures/rate/").string(), true);
        // Noon on December 27, 2026: the year counts from 1900 and the month from 0.
        Clock::setFixedLocalTime(126, 11, 27, 12, 0, 0);
        manager()->setWinSize(Size(720, 1280));
        addFrame(RateUsDialog::BACKGROUND, 400, 300);
        addFrame(RateUsDialog::TOP_IMAGE, 400, 60);
        addFrame(RateUsDialog::STARS_IMAGE, 200, 40);
        addFrame(BaseDialog::kCloseButton, 40, 40);
        scene = runScene();
    }
    void TearDown() override
    {
        RateData::destroyInstance();
        MultiLanguageManager::destroyInstance();
        Clock::useSystemClock();
        WidgetTest::TearDown();
    }
    // The returned pointer is not owned. The scene holds the dialog, and closing it removes it
    // from there, so a test that looks at it afterwards has to keep a RefPtr.
    RateUsDialog* show()
    {
        RateUsDialog* dialog = RateUsDialog::create();
        dialog->setConfirmCallback([this](Ref* sender) { confirmed.push_back(sender); });
        dialog->setDismissCallback([this](Ref* sender) { dismissed.push_back(sender); });
        scene->addChild(dialog);
        step(20); // past the open animation
        return dialog;
    }
    // Both touches use the same id and point, which makes them one press and release. The steps
    // after them let the button's action and the closing run.
    void tap(const Vec2& at)
    {
        manager()->getEventDispatcher()->handleTouchBegan(1, at);
        manager()->getEventDispatcher()->handleTouchEnded(1, at);
        step(5);
    }
    // Finds the first label directly under the button, or null if there is none, so callers check
    // the result before using it.
    static Label* captionOf(Node* button)
    {
        for (Node* child : button->getChildren())
            if (auto* label = dynamic_cast<Label*>(child))
                return label;
        return nullptr;
    }

    Scene* scene = nullptr;
    // Senders in the order of the calls. The pointers hold no reference and are meant for
    // comparison.
    std::vector<Ref*> confirmed;
    std::vector<Ref*> dismissed;
};

TEST_F(RateUsDialogTest, ViewHoldsStarsTextAndBothButtonsAndCountsAsShown)
{
    // Checked first, because opening the dialog is what marks today as shown.
    EXPECT_FALSE(RateData::getInstance()->isTodayRateShowed());
    RateUsDialog* dialog = show();
    EXPECT_TRUE(RateData::getInstance()->isTodayRateShowed());
    EXPECT_FALSE(RateUsDialog::shouldShow());

    Sprite* background = dialog->getBackground();
    bool stars = false;
    Label* description = nullptr;
    for (Node* child : background->getChildren()) {
        // The stars are recognised by their 200 x 40 size, which no other frame of the fixture
        // has, and by their place at height 300 * 0.327 = 98.1.
        if (auto* sprite = dynamic_cast<Sprite*>(child))
            stars = stars || (sprite->getContentSize() == Size(200, 40) &&
                              sprite->getPosition() == Vec2(200, 300 * 0.327f));
        // Button captions are children of the buttons, not of the background, so this loop does
        // not mistake one for the description.
        if (auto* label = dynamic_cast<Label*>(child))
            description = label;
    }
    EXPECT_TRUE(stars);
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->getString(), getLocalString("rate_dialog_desc"));
    EXPECT_EQ(description->getSystemFontSize(), 49);
    // As wide as the background, so the centred text wraps within it.
    EXPECT_EQ(description->getDimensions().width, 400);
    EXPECT_EQ(description->getHorizontalAlignment(), TextHAlignment::CENTER);
    EXPECT_EQ(description->getPosition(), Vec2(200, 210));

    Button* yes = dialog->getConfirmBtn();
    Button* no = dialog->getNoButton();
    ASSERT_NE(yes, nullptr);
    ASSERT_NE(no, nullptr);
    // Both buttons are 90 from the middle at 200. Adding the background's corner gives the tap
    // points: 160 + 290 = 450 and 541.2 + 27 = 568.2.
    EXPECT_NEAR(yes->getPosition().x, 290, 0.001);
    EXPECT_NEAR(yes->getPosition().y, 27, 0.001);
    EXPECT_NEAR(no->getPosition().x, 110, 0.001);
    EXPECT_NEAR(no->getPosition().y, 27, 0.001);
    ASSERT_NE(captionOf(yes), nullptr);
    ASSERT_NE(captionOf(no), nullptr);
    EXPECT_EQ(captionOf(yes)->getString(), getLocalString("rate_dialog_yes"));
    EXPECT_EQ(captionOf(yes)->getPosition(), Vec2(16, 16));
    EXPECT_EQ(captionOf(no)->getString(), getLocalString("rate_dialog_no"));
    EXPECT_EQ(captionOf(no)->getColor(), Color3B(159, 165, 255));
    EXPECT_EQ(captionOf(no)->getTTFConfig().fontFilePath, "fonts/arial.ttf");
}

TEST_F(RateUsDialogTest, NoAndCloseEachCountARefusal)
{
    // The no button first, then the close button: closing without an answer counts as a refusal
    // too.
    for (const Vec2& button : {Vec2(270, 568.2f), Vec2(532, 811.2f)}) {
        RefPtr<RateUsDialog> dialog(show()); // kept past its closing, to look at it
        // Compared with the count before the tap, since RateData lives on across both rounds: 0 to
        // 1, then 1 to 2.
        const int before = RateData::getInstance()->getIgnoreTimes();
        tap(button);
        EXPECT_EQ(RateData::getInstance()->getIgnoreTimes(), before + 1);
        // Stops the test here if no callback ran, because back() on an empty vector is undefined.
        ASSERT_FALSE(dismissed.empty());
        EXPECT_EQ(dismissed.back(), dialog.get());
        EXPECT_EQ(dialog->getParent(), nullptr);
        step();
    }
    EXPECT_EQ(RateData::getInstance()->getIgnoreTimes(), 2);
    EXPECT_TRUE(confirmed.empty());
    EXPECT_FALSE(RateData::getInstance()->getIsRateDone());
}

TEST_F(RateUsDialogTest, YesRunsTheCallbackClosesAndEndsThePrompt)
{
    RefPtr<RateUsDialog> dialog(show());
    tap(Vec2(450, 568.2f));
    // Exactly one call, and a stop otherwise, since the next line reads the first entry.
    ASSERT_EQ(confirmed.size(), 1u);
    EXPECT_EQ(confirmed[0], dialog.get());
    EXPECT_EQ(dialog->getParent(), nullptr);
    // The test's callback only records its sender, so the done mark does not depend on the caller
    // setting it.
    EXPECT_TRUE(RateData::getInstance()->getIsRateDone());
    EXPECT_EQ(RateData::getInstance()->getIgnoreTimes(), 0);
    // Dropping the instance makes the next one start from the store, which shows that the answer
    // was saved and not just held in memory.
    RateData::destroyInstance();
    EXPECT_TRUE(RateData::getInstance()->getIsRateDone()); // stored
}

} // namespace
