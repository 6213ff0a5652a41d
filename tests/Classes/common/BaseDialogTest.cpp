/*
 * Shows a dialog in a test scene and drives it with simulated touches and frame steps to check its
 * pop-in, its blocking of touches and its two ways of closing. The fixture registers the pictures
 * by frame name before a dialog is made, and the callbacks append their sender to vectors that the
 * tests read. A separate listener counts the touches that get past the dialog, so a blocked touch
 * shows as a count that stays at zero.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/BaseDialog.h"
#include "common/MySprite.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "tests/Classes/common/WidgetFixture.h"

using namespace engine;

namespace {

// A 400 x 300 dialog on a 720 x 1280 scene; its background's lower-left corner stands at
// (160, 541.2), so the close button is at (532, 811.2) and the confirm button at (360, 571.2).
class BaseDialogTest : public widgettest::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        manager()->setWinSize(Size(720, 1280));
        addFrame(BaseDialog::kDefaultBackground, 400, 300);
        addFrame(BaseDialog::kCloseButton, 40, 40);
        addFrame("confirm.png", 120, 40);
        scene = runScene();
        auto* below = EventListenerTouchOneByOne::create();
        below->onTouchBegan = [this](Touch*, Event*) { ++touchesBelow; return true; };
        manager()->getEventDispatcher()->addEventListenerWithFixedPriority(below, 1);
    }
    BaseDialog* show(bool withConfirm)
    {
        BaseDialog* dialog = BaseDialog::create();
        // The parts and the callback are set before the dialog joins the scene; the step
        // afterwards runs one frame, which the timing in the pop test counts.
        if (withConfirm)
            dialog->setConfirmBtn(Button::create("confirm.png", "", "", Widget::TextureResType::PLIST));
        dialog->setDismissCallback([this](Ref* sender) { dismissed.push_back(sender); });
        scene->addChild(dialog);
        step();
        return dialog;
    }
    // Both events use touch id 1 and the same point, so they make one finger that does not move.
    void tap(const Vec2& at)
    {
        manager()->getEventDispatcher()->handleTouchBegan(1, at);
        manager()->getEventDispatcher()->handleTouchEnded(1, at);
        step(5); // the image button clicks 0.05 s after the release
    }

    Scene* scene = nullptr;
    int touchesBelow = 0;
    std::vector<Ref*> dismissed;
    std::vector<Ref*> confirmed;
};

TEST_F(BaseDialogTest, ViewPopsInOverADimLayer)
{
    BaseDialog* dialog = show(false);
    Sprite* background = dialog->getBackground();
    // The centre stands at 0.54 of 1280, or 691.2; half the height of 300 below it gives the lower
    // edge at 541.2.
    EXPECT_EQ(background->getPosition(), Vec2(360, 1280 * 0.54f));
    EXPECT_EQ(background->getContentSize(), Size(400, 300));
    // This position is (372, 270) in the background's own coordinates; adding its corner (160,
    // 541.2) gives the scene point that the close test taps.
    EXPECT_EQ(dialog->getCloseButton()->getPosition(), Vec2(400 * 0.93f, 300 * 0.9f));
    // Stays false when the dialog has no LayerColor child, so a missing layer fails the test as
    // well as a wrong one.
    bool dimmed = false;
    for (Node* child : dialog->getChildren())
        if (auto* layer = dynamic_cast<LayerColor*>(child))
            dimmed = layer->getOpacity() == BaseDialog::kDimOpacity && layer->getLocalZOrder() == -1;
    EXPECT_TRUE(dimmed);
    // show() already ran one frame, so eight more make nine frames of 1/60 s.
    step(8); // 0.15 s from the start: at the top of the pop
    EXPECT_NEAR(background->getScale(), 1.05f, 0.01f);
    step(10); // and back, 0.25 s in all
    EXPECT_FLOAT_EQ(background->getScale(), 1.0f);
}

TEST_F(BaseDialogTest, TouchesOutsideItsButtonsGoNowhere)
{
    show(false);
    // The first point lies beside the background, the second on it but away from the close button.
    tap(Vec2(20, 20));
    tap(Vec2(360, 700));
    EXPECT_EQ(touchesBelow, 0);
    EXPECT_TRUE(dismissed.empty());
}

TEST_F(BaseDialogTest, CloseRunsTheDismissCallbackWithTheDialogAndCloses)
{
    BaseDialog* dialog = show(false);
    // Closing takes the dialog out of the scene; this reference keeps it alive so that its parent
    // can still be read.
    RefPtr<BaseDialog> keep(dialog);
    tap(Vec2(160 + 372, 541.2f + 270));
    ASSERT_EQ(dismissed.size(), 1u);
    EXPECT_EQ(dismissed[0], dialog);
    EXPECT_EQ(dialog->getParent(), nullptr);
    tap(Vec2(20, 20));
    EXPECT_EQ(touchesBelow, 1); // nothing claims touches once it is gone
}

TEST_F(BaseDialogTest, ConfirmClosesOnlyWithACallback)
{
    BaseDialog* dialog = show(true);
    RefPtr<BaseDialog> keep(dialog);
    const Vec2 confirm(360, 541.2f + 30);
    // With no confirm callback set, the tap leaves the dialog open.
    tap(confirm);
    EXPECT_NE(dialog->getParent(), nullptr);
    dialog->setConfirmCallback([this](Ref* sender) { confirmed.push_back(sender); });
    tap(confirm);
    ASSERT_EQ(confirmed.size(), 1u);
    EXPECT_EQ(confirmed[0], dialog);
    EXPECT_EQ(dialog->getParent(), nullptr);
    // Confirming does not run the dismiss callback as well.
    EXPECT_TRUE(dismissed.empty());
}

TEST_F(BaseDialogTest, PartsSetInAnEarlierFrameSurviveUntilTheViewTakesThem)
{
    BaseDialog* dialog = BaseDialog::create();
    // The dialog has no parent yet either, so it needs this reference to outlive the two frames
    // below.
    RefPtr<BaseDialog> keep(dialog);
    dialog->setConfirmBtn(Button::create("confirm.png", "", "", Widget::TextureResType::PLIST));
    dialog->setTitle(Sprite::createWithSpriteFrameName("confirm.png"));
    step(2); // the release pool lets go of both
    scene->addChild(dialog);
    step();
    ASSERT_NE(dialog->getConfirmBtn(), nullptr);
    EXPECT_EQ(dialog->getConfirmBtn()->getParent(), dialog->getBackground());
    EXPECT_EQ(dialog->getTitle()->getParent(), dialog->getBackground());
}

} // namespace
