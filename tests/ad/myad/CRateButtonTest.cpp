/*
 * Drives the rate button through simulated launches and checks when it carries its hint image. The
 * state lives outside the button, in CRateButton's statics and in the key-value store, so a launch
 * has to be simulated before a button is created: the button settles at creation whether it gets a
 * hint. A tap goes through onRateBtn, which puts a CRateDialog into the running scene, and the
 * dialog's own button then leads to the recorded Java calls.
 */
#include <gtest/gtest.h>

#include "engine/actions/CallFunc.h"
#include "engine/scene/Scene.h"
#include "gui/zemUISpriteEx.h"
#include "myad/CRateButton.h"
#include "myad/CRateDialog.h"
#include "tests/ad/myad/PlatformFixture.h"

namespace {

class CRateButtonTest : public platformtest::PlatformFixture {
protected:
    void SetUp() override
    {
        PlatformFixture::SetUp();
        recordVoid<>("cn/quendrix/toolkit/FunctionLibrary", "doRate", "()V");
        recordVoid<std::string>("cn/quendrix/toolkit/FunctionLibrary", "doEventByName", "(Ljava/lang/String;)V");
        scene = runScene();
        // A static keeps its value from one test to the next within the process, hence the reset
        // here.
        CRateButton::m_isCallRate = false;
    }
    // A new launch of the game: the count is read and the run's flag starts again.
    void launch()
    {
        CRateButton::m_isCallRate = false;
        CRateButton::onAppRun();
    }
    CRateDialog* openDialog()
    {
        // Looks at direct children of the scene only, and gives nullptr when no dialog is open.
        for (engine::Node* child : scene->getChildren())
            if (auto* dialog = dynamic_cast<CRateDialog*>(child))
                return dialog;
        return nullptr;
    }
    engine::Scene* scene = nullptr;
};

TEST_F(CRateButtonTest, TheHintShowsFromTheFifthLaunchUntilThePlayerRates)
{
    // The count stops at 5: the sixth launch reads 5 again, and the stored value stays there too.
    const int expectedReads[] = {1, 2, 3, 4, 5, 5};
    for (int read : expectedReads) {
        launch();
        EXPECT_EQ(CRateButton::m_appRunTimes, read);
        CRateButton* button = CRateButton::create("rate.png", "rate_hint.png");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getBtnAniImg() != nullptr, read >= 5) << "launch count " << read;
    }
    EXPECT_EQ(engine::KeyValueStore::getInstance()->getIntegerForKey("RunTimes"), 5);

    // Rating once hides the hint for good.
    CRateButton* button = CRateButton::create("rate.png", "rate_hint.png");
    scene->addChild(button);
    // The tap by itself takes the hint off this button, before anything has been rated.
    button->onRateBtn();
    EXPECT_EQ(button->getBtnAniImg(), nullptr);
    CRateDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    // Runs the callback directly, without a touch event.
    dialog->getRateButton()->getEndTouchCallback()->execute();
    EXPECT_EQ(calls, (std::vector<std::string>{"doRate()", "doEventByName(\"rating-last\")"}));
    EXPECT_TRUE(engine::KeyValueStore::getInstance()->getBoolForKey("noShowAgain"));
    // The launch clears the run's flag, so the stored "noShowAgain" is what keeps the hint away
    // now.
    launch();
    EXPECT_EQ(CRateButton::create("rate.png", "rate_hint.png")->getBtnAniImg(), nullptr);
    step(60);
}

TEST_F(CRateButtonTest, ATapUnderAHiddenParentOpensNothingAndOpeningWithoutRatingHidesTheHintForTheRunOnly)
{
    engine::KeyValueStore::getInstance()->setIntegerForKey("RunTimes", 5);
    launch();
    engine::Node* parent = engine::Node::create();
    scene->addChild(parent);
    CRateButton* button = CRateButton::create("rate.png", "rate_hint.png");
    parent->addChild(button);
    parent->setVisible(false);
    // The button itself is still visible; the hidden parent alone must stop the tap.
    button->onRateBtn();
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_NE(button->getBtnAniImg(), nullptr);

    parent->setVisible(true);
    button->onRateBtn();
    ASSERT_NE(openDialog(), nullptr);
    EXPECT_TRUE(calls.empty());  // opened, not rated
    // A second button in the same run has no hint either, because the flag is shared by the class.
    EXPECT_EQ(CRateButton::create("rate.png", "rate_hint.png")->getBtnAniImg(), nullptr);
    EXPECT_FALSE(engine::KeyValueStore::getInstance()->getBoolForKey("noShowAgain"));
    launch();
    EXPECT_NE(CRateButton::create("rate.png", "rate_hint.png")->getBtnAniImg(), nullptr);
    step(60);
}

} // namespace
