/*
 * Sends made-up touches through the event dispatcher to check when image buttons and check boxes
 * run their end callbacks. A button reports itself as the target when the finger lifts inside it,
 * and a check box changes its state before it reports.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/ui/ControlButton.h"
#include "gui/zemUIButton.h"
#include "gui/zemUICheckBox.h"
#include "gui/zemUISpriteEx.h"
#include "tests/Classes/common/WidgetFixture.h"

using namespace engine;

namespace {

class zemUIButtonTest : public widgettest::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        addFrame("btn.png", 100, 60);
        addFrame("btn_down.png", 100, 60);
        addFrame("box_off.png", 40, 40);
        addFrame("box_on.png", 40, 40);
        scene = runScene();
    }
    // Plays one whole gesture with touch id 1. The move goes out as a single event, so its full
    // length counts as one step.
    void tap(const Vec2& from, const Vec2& to)
    {
        manager()->getEventDispatcher()->handleTouchBegan(1, from);
        manager()->getEventDispatcher()->handleTouchMoved(1, to);
        manager()->getEventDispatcher()->handleTouchEnded(1, to);
    }
    Scene* scene = nullptr;
};

TEST_F(zemUIButtonTest, ReleaseInsideRunsTheEndCallbackWithTheButton)
{
    zemUIButton* button = zemUIButton::create("btn.png", "btn_down.png");
    EXPECT_EQ(button->getNormalTitle(), nullptr);
    EXPECT_EQ(button->getContentSize(), Size(100, 60));
    button->setPosition(300, 300);
    std::vector<Node*> targets;
    button->setEndTouchCallback(CallFuncN::create([&targets](Node* node) { targets.push_back(node); }));
    scene->addChild(button);
    step();

    tap(Vec2(300, 300), Vec2(310, 305));
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0], button);
    tap(Vec2(300, 300), Vec2(600, 600)); // lifted outside
    EXPECT_EQ(targets.size(), 1u);

    // Removal from the scene drops the scene's reference, so this one keeps the button alive for
    // the check after it.
    RefPtr<zemUIButton> keep(button);
    button->getControlButton()->setHighlighted(true);
    button->removeFromParentAndCleanup(false); // leaving resets the look
    EXPECT_FALSE(button->getControlButton()->isHighlighted());
}

TEST_F(zemUIButtonTest, TitleImagesSitOnTheirImages)
{
    // A null name creates no title node. The title that exists is centred on the 100 x 60 image,
    // at (50, 30).
    zemUIButton* button = zemUIButton::create("btn.png", nullptr, "box_on.png", nullptr);
    ASSERT_NE(button->getNormalTitle(), nullptr);
    EXPECT_EQ(button->getNormalTitle()->getPosition(), Vec2(50, 30));
    EXPECT_EQ(button->getDownTitle(), nullptr);
}

TEST_F(zemUIButtonTest, CheckBoxSwitchesBeforeItsCallbackAndIgnoresDrags)
{
    zemUICheckBox* box = zemUICheckBox::create("box_off.png", "box_on.png");
    box->setPosition(200, 200);
    std::vector<bool> seen;
    // The state is read while the callback runs, so recording true and then false proves that the
    // switch comes first.
    box->setEndTouchCallback(CallFunc::create([&seen, box] { seen.push_back(box->isChecked()); }));
    scene->addChild(box);
    step();
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(box->getUncheckedImage()->isVisible());
    EXPECT_FALSE(box->getCheckedImage()->isVisible());

    tap(Vec2(200, 200), Vec2(200, 200));
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(box->getCheckedImage()->isVisible());
    tap(Vec2(200, 200), Vec2(200, 200));
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));

    // Both ends lie within the 40 x 40 box around (200, 200), so only the 33-point jump can keep
    // the box from switching.
    tap(Vec2(185, 200), Vec2(218, 200)); // a drag across the box
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(seen.size(), 2u);
}

} // namespace
