/*
 * Follows dialogs through their life: show attaches them to a parent and plays an opening, a
 * visible dialog holds back touches, and hide plays a closing before it detaches them. Message
 * boxes build on this with one or two buttons that close the box and pass it to a callback. The
 * frame counts given to step let these animations finish or catch them halfway.
 */
#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/nodes/Scale9Sprite.h"
#include "gui/zemUIButton.h"
#include "gui/zemUIDialog.h"
#include "gui/zemUIMessageBox.h"
#include "gui/zemUiGlobalData.h"
#include "tests/Classes/common/WidgetFixture.h"

using namespace engine;

namespace {

class zemUIDialogTest : public widgettest::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        manager()->setWinSize(Size(720, 1280));
        addFrame("panel.png", 60, 60);
        addFrame("ok.png", 80, 40);
        scene = runScene();
        // This listener comes after the dialog's, so it counts only the touches that the dialog
        // lets through.
        auto* below = EventListenerTouchOneByOne::create();
        below->onTouchBegan = [this](Touch*, Event*) { ++touchesBelow; return true; };
        manager()->getEventDispatcher()->addEventListenerWithFixedPriority(below, 1);
    }
    void tap(const Vec2& at)
    {
        manager()->getEventDispatcher()->handleTouchBegan(1, at);
        manager()->getEventDispatcher()->handleTouchEnded(1, at);
    }
    zemUIDialog* makeDialog()
    {
        auto* dialog = new zemUIDialog();
        dialog->initWithBackground("panel.png", Color4B(0, 0, 0, 170));
        dialog->setBackgroundSize(300, 200);
        // After this the caller holds no reference of its own, so a dialog that must survive its
        // removal from the scene needs a RefPtr, as some tests below have.
        dialog->autorelease();
        return dialog;
    }

    Scene* scene = nullptr;
    int touchesBelow = 0;
};

TEST_F(zemUIDialogTest, AVisibleDialogClaimsEveryTouchAnInvisibleOneNone)
{
    zemUIDialog* dialog = makeDialog();
    // A null parent stands for the running scene, as the parent check below confirms.
    dialog->show(nullptr);
    step(20);
    EXPECT_EQ(dialog->getParent(), scene);
    EXPECT_EQ(dialog->getLocalZOrder(), zemUIDialog::kDefaultZOrder);
    EXPECT_FLOAT_EQ(dialog->getBackground()->getScale(), 1.0f);
    tap(Vec2(10, 10));
    EXPECT_EQ(touchesBelow, 0);
    // Hiding by visibility leaves the dialog in the scene, so its touch handling has to look at
    // the flag and not just at being attached.
    dialog->setVisible(false);
    tap(Vec2(10, 10));
    EXPECT_EQ(touchesBelow, 1);
}

TEST_F(zemUIDialogTest, HideShrinksThenGoesOrGoesAtOnceWithoutThePop)
{
    zemUIDialog* dialog = makeDialog();
    RefPtr<zemUIDialog> keep(dialog);
    dialog->show(scene);
    step(20);
    dialog->hide();
    // After 5 frames the closing still runs and the dialog is attached; 10 more take it past the
    // end.
    step(5);
    EXPECT_EQ(dialog->getParent(), scene);
    step(10);
    EXPECT_EQ(dialog->getParent(), nullptr);

    dialog->show(scene);
    // Without the pop, hide detaches the dialog before it returns, even though a one-second fade
    // is set as the hide action.
    dialog->m_isPopAnimation = false;
    dialog->setHideAct(FadeOut::create(1.0f));
    dialog->hide();
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(zemUIDialogTest, ShowingAgainMovesItAndStartsTheOpeningAgain)
{
    zemUIDialog* dialog = makeDialog();
    RefPtr<zemUIDialog> keep(dialog);
    Node* other = Node::create();
    scene->addChild(other);
    dialog->show(scene);
    step(20);
    // The dialog still has a parent here, so show must detach it first. With no frame in between,
    // the background stands at the opening's start scale and not at the finished 1.0.
    dialog->show(other);
    EXPECT_EQ(dialog->getParent(), other);
    EXPECT_FLOAT_EQ(dialog->getBackground()->getScale(), 1.0f - zemUIDialog::kOpenStartShrink);
}

TEST_F(zemUIDialogTest, MessageBoxButtonsHideAndCallWithTheBox)
{
    // The button images are static and shared by all message boxes, so they are set before the box
    // is created.
    zemUIMessageBox::setLeftButtonStateImageWithEvent(zemUIMessageBox::NormalImage, "ok.png");
    zemUIMessageBox::setRightButtonStateImageWithEvent(zemUIMessageBox::NormalImage, "ok.png");
    zemUIMessageBox* box = zemUIMessageBox::createWithTwoButtons("panel.png", 400, 420);
    RefPtr<zemUIMessageBox> keep(box);
    // The buttons stand at a quarter and three quarters of the width, 100 and 300 of 400, and at a
    // quarter of the height, 420 / 4 = 105.
    EXPECT_EQ(box->getBtn(true)->getPosition(), Vec2(100, 105));
    EXPECT_EQ(box->getBtn(false)->getPosition(), Vec2(300, 105));
    EXPECT_FLOAT_EQ(box->getBtn(false)->getScale(), zemUIMessageBox::kTwoButtonScale);
    Node* target = nullptr;
    box->setRightBtnTouchCallback(CallFuncN::create([&target](Node* node) { target = node; }));
    box->show(nullptr);
    step(20);

    box->onRightBtnClicked(box->getBtn(false));
    // The callback has run before any further frame, while the box is still closing, and it gets
    // the box, not the button.
    EXPECT_EQ(target, box);
    step(20);
    EXPECT_EQ(box->getParent(), nullptr);
    // Clears all four state images on both sides, because static settings would otherwise reach
    // later tests.
    for (int i = 0; i < 4; ++i) {
        zemUIMessageBox::setLeftButtonStateImageWithEvent(static_cast<zemUIMessageBox::eButtonStateImage>(i), nullptr);
        zemUIMessageBox::setRightButtonStateImageWithEvent(static_cast<zemUIMessageBox::eButtonStateImage>(i), nullptr);
    }
}

TEST_F(zemUIDialogTest, TitlesKeepTheGlobalFontAndANullTitleIsRefused)
{
    zemUiGlobalData* ui = zemUiGlobalData::getInstance();
    const Color3B colour = ui->getFontColor();
    zemUIMessageBox* box = zemUIMessageBox::createWithOneButton("panel.png", 400, 420);
    EXPECT_EQ(box->getBtn(true)->getPosition(), Vec2(200, 105));
    box->setTitle("Saved");
    ASSERT_NE(box->getTitle(), nullptr);
    EXPECT_EQ(box->getTitle()->getPosition(), Vec2(200, 420 * 0.67f));
    // Making the title may change the shared font settings, so they have to be back at their
    // former values afterwards.
    EXPECT_EQ(ui->getFontColor(), colour);
    EXPECT_EQ(ui->getFontSize(), zemUiGlobalData::kDefaultFontSize);
    // The cast picks the overload that takes a node. The earlier title does not survive the null.
    box->setTitle(static_cast<Node*>(nullptr));
    EXPECT_EQ(box->getTitle(), nullptr);
}

} // namespace
