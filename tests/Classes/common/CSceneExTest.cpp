/*
 * Runs scenes derived from CSceneEx on the manager and sends them keys and touches to check when
 * they listen and what they do with the input. ProbeScene counts the calls that reach its hooks
 * and can claim a touch or leave it. Pushing and popping scenes makes the probe leave and enter
 * again, which is when its listeners come and go. A step follows such a change before the tests
 * look at the running scene.
 */
#include <gtest/gtest.h>

#include "common/CSceneEx.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/nodes/LayerColor.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Records what reaches the hooks; the key defaults stay as the base has them.
class ProbeScene : public CSceneEx {
public:
    CREATE_FUNC(ProbeScene)
    bool init() override { return CSceneEx::init(); }

    // The return value decides the rest of the touch: with claim false, neither the move nor the
    // end is delivered here.
    bool TouchBegin(Touch*, Event*) override { ++began; return claim; }
    void TouchMoved(Touch*, Event*) override { ++moved; }
    void TouchEnded(Touch*, Event*) override { ++ended; }
    // Counts the key and still runs the base handling, so the test sees the default effect too.
    void onKeyMenu() override { ++menus; CSceneEx::onKeyMenu(); }

    bool claim = false;
    int began = 0, moved = 0, ended = 0, menus = 0;
};

class CSceneExTest : public enginetest::EngineTest {
protected:
    EventDispatcher* dispatcher() { return manager()->getEventDispatcher(); }
    // Sends a press and its release, as one full keystroke; the hooks answer to the release.
    void key(KeyCode code) { dispatcher()->handleKey(code, true); dispatcher()->handleKey(code, false); }
    void tap(const Vec2& at)
    {
        dispatcher()->handleTouchBegan(1, at);
        dispatcher()->handleTouchMoved(1, at + Vec2(1, 1));
        dispatcher()->handleTouchEnded(1, at + Vec2(1, 1));
    }
};

TEST_F(CSceneExTest, OnlyTheRunningSceneHearsTheBackKey)
{
    ProbeScene* lower = ProbeScene::create();
    manager()->runWithScene(lower);
    step();
    ProbeScene* upper = ProbeScene::create();
    RefPtr<ProbeScene> keepUpper(upper); // to look at it after it is popped
    manager()->pushScene(upper);
    step();
    EXPECT_TRUE(upper->getIsActive());
    EXPECT_FALSE(lower->getIsActive());

    key(KeyCode::KEY_BACK);
    // The count drops as soon as the key is handled, while the change of running scene is checked
    // after the next frame.
    EXPECT_EQ(manager()->getSceneCount(), 1u);
    step();
    EXPECT_EQ(manager()->getRunningScene(), lower);
    EXPECT_TRUE(lower->getIsActive());
    EXPECT_FALSE(upper->getIsActive());

    key(KeyCode::KEY_MENU);
    // The scene that was uncovered hears keys again, and the menu key leaves the scene stack as it
    // is.
    EXPECT_EQ(lower->menus, 1);
    EXPECT_EQ(manager()->getSceneCount(), 1u);
    dispatcher()->handleKey(KeyCode::KEY_BACK, true); // presses are not handled
    EXPECT_FALSE(manager()->isEnded());
    dispatcher()->handleKey(KeyCode::KEY_BACK, false); // popping the last scene ends the program
    EXPECT_TRUE(manager()->isEnded());
}

TEST_F(CSceneExTest, AnUnclaimedTouchGoesOnToOtherListeners)
{
    ProbeScene* scene = ProbeScene::create();
    // Touch is enabled before the scene runs, because the setting is taken up on entry.
    scene->setEnableTouch(true);
    manager()->runWithScene(scene);
    step();
    int below = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&below](Touch*, Event*) { ++below; return true; };
    // This listener gets its turn after the scene, so its count tells whether the scene let the
    // touch pass.
    dispatcher()->addEventListenerWithFixedPriority(listener, 1);

    tap(Vec2(10, 10));
    EXPECT_EQ(scene->began, 1);
    EXPECT_EQ(scene->moved + scene->ended, 0);
    EXPECT_EQ(below, 1);

    scene->claim = true; // a claimed touch is swallowed
    tap(Vec2(10, 10));
    // The counters run on from the first tap: began goes from 1 to 2, while below stays at 1.
    EXPECT_EQ(scene->began, 2);
    EXPECT_EQ(scene->moved, 1);
    EXPECT_EQ(scene->ended, 1);
    EXPECT_EQ(below, 1);
}

TEST_F(CSceneExTest, EnablingTouchWaitsForTheNextEntry)
{
    ProbeScene* scene = ProbeScene::create();
    manager()->runWithScene(scene);
    step();
    scene->setEnableTouch(true);
    tap(Vec2(5, 5));
    EXPECT_EQ(scene->began, 0);

    // Covering the scene and popping the cover makes it enter a second time, now with touch
    // enabled.
    manager()->pushScene(Scene::create());
    step();
    manager()->popScene();
    step();
    tap(Vec2(5, 5));
    EXPECT_EQ(scene->began, 1);
}

TEST_F(CSceneExTest, EnteringAndLeavingManyTimesLeavesNoListenerBehind)
{
    ProbeScene* scene = ProbeScene::create();
    manager()->runWithScene(scene);
    step();
    // With the first run this makes four entries; a keyboard listener left over from each would
    // raise menus to 4.
    for (int i = 0; i < 3; ++i) {
        manager()->pushScene(Scene::create());
        step();
        manager()->popScene();
        step();
    }
    key(KeyCode::KEY_MENU);
    EXPECT_EQ(scene->menus, 1); // one keyboard listener, not four
}

TEST_F(CSceneExTest, BackgroundColourKeepsTheFirstOpacity)
{
    ProbeScene* scene = ProbeScene::create();
    scene->setSceneBgColor(Color4B(0, 0, 0, 128));
    // The second call recolours the existing layer: the colour becomes (255, 0, 0), but its alpha
    // of 255 is not taken over and no second child appears.
    scene->setSceneBgColor(Color4B(255, 0, 0, 255));
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    Node* layer = scene->getChildren().at(0);
    EXPECT_EQ(layer->getLocalZOrder(), CSceneEx::kBgColorZOrder);
    EXPECT_EQ(layer->getColor(), Color3B(255, 0, 0));
    EXPECT_EQ(layer->getOpacity(), 128);
    scene->removeBgColor();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

} // namespace
