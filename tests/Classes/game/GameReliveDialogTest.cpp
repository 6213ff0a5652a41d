/*
 * Drives the dialog that offers to continue a lost game, checking its five-second count-down and
 * what it reports when a button is used. The dialog is put into a scene, then frames are stepped
 * or button handlers called directly. The outcome is read from the callbacks, the relive type and
 * whether the dialog still has a parent.
 */
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressTimer.h"
#include "game/GameReliveDialog.h"
#include "tests/Classes/tiles/TilesFixture.h"

namespace {

using GameReliveDialogTest = tilestest::TilesFixture;

TEST_F(GameReliveDialogTest, TheCountDownShowsFiveToOneAndDismissesAfterFiveSeconds)
{
    GameReliveDialog* dialog = GameReliveDialog::create(GAME_RELIVE_TYPE_FREE);
    ASSERT_NE(dialog, nullptr);
    int dismissed = 0;
    int confirmed = 0;
    dialog->setDismissCallback([&dismissed](engine::Ref*) { ++dismissed; });
    dialog->setConfirmCallback([&confirmed](engine::Ref*) { ++confirmed; });
    // Dismissing takes the dialog out of the scene; this reference keeps it readable for the
    // checks below and is given back at the end.
    dialog->retain();
    scene->addChild(dialog);
    ASSERT_NE(dialog->getCountLabel(), nullptr);
    EXPECT_EQ(dialog->getCountLabel()->getString(), "5");
    // The label rounds the remaining time up, so 4.98 s still shows 5. After 240 frames 1 s is
    // left, which is 1 on the label and 20 % of the ring.
    step(1);
    EXPECT_EQ(dialog->getCountLabel()->getString(), "5");
    step(239); // 4 s
    EXPECT_EQ(dialog->getCountLabel()->getString(), "1");
    EXPECT_NEAR(dialog->getRing()->getPercentage(), 20, 0.01f);
    step(59);
    EXPECT_EQ(dismissed, 0);
    step(1); // the frame by which 5 s have passed
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(confirmed, 0);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_FLOAT_EQ(dialog->getRing()->getPercentage(), 0);
    step(10);
    EXPECT_EQ(dismissed, 1);
    dialog->release();
}

TEST_F(GameReliveDialogTest, OfferOneReportsVideoOrGoldNeverItself)
{
    struct Case {
        bool gold;
        int reported;
    } cases[] = {{false, GAME_RELIVE_TYPE_VIDEO}, {true, GAME_RELIVE_TYPE_GOLD}};
    for (const Case& c : cases) {
        GameReliveDialog* dialog = GameReliveDialog::create(GAME_RELIVE_TYPE_VIDEO_GOLD);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getConfirmBtn(), nullptr); // two buttons instead
        scene->addChild(dialog);
        ASSERT_NE(dialog->getBackground()->getChildByName("video"), nullptr);
        ASSERT_NE(dialog->getBackground()->getChildByName("gold"), nullptr);
        // Without a confirm callback the buttons do nothing.
        c.gold ? dialog->onDiamondBtnCallback(nullptr) : dialog->onVideoBtnCallback(nullptr);
        EXPECT_EQ(dialog->getReliveType(), GAME_RELIVE_TYPE_VIDEO_GOLD);
        EXPECT_EQ(dialog->getParent(), scene);
        int reported = -1;
        // The callback receives the dialog itself, and by then the chosen type has replaced the
        // combined one.
        dialog->setConfirmCallback([&reported](engine::Ref* d) { reported = static_cast<GameReliveDialog*>(d)->getReliveType(); });
        c.gold ? dialog->onDiamondBtnCallback(nullptr) : dialog->onVideoBtnCallback(nullptr);
        EXPECT_EQ(reported, c.reported);
        EXPECT_EQ(dialog->getParent(), nullptr);
    }
}

} // namespace
