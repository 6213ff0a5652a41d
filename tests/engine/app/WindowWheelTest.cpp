// The desktop window's mouse wheel, from SDL's events to the views of the running scene.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Harness.h"
#include "engine/app/InputRouter.h"
#include "engine/app/View.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/ScrollView.h"

using namespace engine;

namespace {

// A 720 x 1280 design; its scene holds a list named "list": 200 x 400 at (100, 100), content
// 1000 high, its top in view.
class ListApp : public Application {
public:
    bool applicationDidFinishLaunching() override
    {
        getView()->setDesignResolutionSize(720, 1280, ResolutionPolicy::SHOW_ALL);
        Scene* scene = Scene::create();
        ScrollView* list = ScrollView::create(Size(200, 400));
        list->setName("list");
        list->setDirection(ScrollView::Direction::VERTICAL);
        list->setPosition(100, 100);
        list->setContentSize(Size(200, 1000));
        list->setContentOffset(Vec2(0, -600));
        scene->addChild(list);
        SceneManager::getInstance()->runWithScene(scene);
        return true;
    }
};

void pushWheel(int windowX, int windowY, float x, float y, bool flipped = false, Uint32 which = 0)
{
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.which = which;
    e.wheel.mouseX = windowX;
    e.wheel.mouseY = windowY;
    e.wheel.preciseX = x;
    e.wheel.preciseY = y;
    e.wheel.x = static_cast<Sint32>(x);
    e.wheel.y = static_cast<Sint32>(y);
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&e);
}

} // namespace

TEST(WindowWheelTest, WheelEventsBecomeTurnsAtDesignPointsTheWayTheWheelWent)
{
    Harness harness(540, 960);
    ASSERT_TRUE(harness.boot(std::make_unique<ListApp>()));
    std::vector<std::pair<Vec2, Vec2>> turns;
    InputRouter::setWheelReceiver([&turns](const Vec2& at, const Vec2& notches) { turns.emplace_back(at, notches); });
    pushWheel(270, 480, 0, 1);
    pushWheel(0, 960, 0, -1, true);  // reported the other way round: a notch away from the user
    pushWheel(540, 0, 0.25f, 0);
    pushWheel(270, 480, 0, 0);
    pushWheel(270, 480, 0, 1, false, SDL_TOUCH_MOUSEID);  // a touch screen's, which comes as fingers
    harness.step(2);
    InputRouter::setWheelReceiver(nullptr);
    const std::vector<std::pair<Vec2, Vec2>> expected = {
        {Vec2(360, 640), Vec2(0, 1)}, {Vec2(0, 0), Vec2(0, 1)}, {Vec2(720, 1280), Vec2(0.25f, 0)}};
    EXPECT_EQ(turns, expected);
}

TEST(WindowWheelTest, TheWheelOverAListScrollsItAndElsewhereNothing)
{
    Harness harness(540, 960);
    ASSERT_TRUE(harness.boot(std::make_unique<ListApp>()));
    harness.step();
    auto* list = harness.find<ScrollView>("list");
    ASSERT_NE(list, nullptr);
    const float notch = 400 * ScrollView::WHEEL_STEP_SHARE;
    // Design (200, 300) is window (150, 735) at this scale: inside the list.
    pushWheel(150, 735, 0, -2);
    harness.step();
    EXPECT_EQ(list->getContentOffset(), Vec2(0, -600 + 2 * notch));
    pushWheel(450, 735, 0, -2);  // beside it
    pushWheel(150, 100, 0, -2);  // above it
    harness.step();
    EXPECT_EQ(list->getContentOffset(), Vec2(0, -600 + 2 * notch));
}
