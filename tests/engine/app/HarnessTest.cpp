/*
 * Boots a small application inside the harness and checks what goes in and what comes out: nodes
 * found by name, pixels, screenshots, touches, keys and life-cycle hooks. Input comes in two ways,
 * through the harness's own calls in design points and as raw SDL events in window units. Both are
 * queued and reach the receivers when a frame is stepped, so the tests push first, step next and
 * compare last. Most input tests replace the receivers to record the traffic; the tap test leaves
 * them alone so that touches run on to a scene listener.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/app/Application.h"
#include "engine/app/Harness.h"
#include "engine/app/InputRouter.h"
#include "engine/app/View.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Camera.h"
#include "engine/nodes/LayerColor.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

namespace {

// A small application: a 720 x 1280 design with a red block named "block" at its centre.
class TestApp : public Application {
public:
    // The position is the block's lower left corner: 310 + 50 and 590 + 50 put its centre at (360,
    // 640), the middle of the design. The holder places the block two levels below the scene, so
    // finding it by name needs a search deeper than direct children.
    bool applicationDidFinishLaunching() override
    {
        ++launches;
        getView()->setDesignResolutionSize(720, 1280, ResolutionPolicy::SHOW_ALL);
        Scene* scene = Scene::create();
        scene->setName("root");
        LayerColor* block = LayerColor::create(Color4B(255, 0, 0, 255), 100, 100);
        block->setPosition(310, 590);
        block->setName("block");
        Node* holder = Node::create();
        holder->addChild(block);
        scene->addChild(holder);
        SceneManager::getInstance()->runWithScene(scene);
        // Returned only after the scene is running, so a refused launch still leaves a scene
        // behind.
        return launchResult;
    }
    // Stops the frame loop, which also holds back input that is waiting for the next frame.
    void applicationDidEnterBackground() override
    {
        events.push_back("background");
        SceneManager::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override
    {
        events.push_back("foreground");
        SceneManager::getInstance()->startAnimation();
    }

    int launches = 0;
    bool launchResult = true;
    std::vector<std::string> events;
};

// A log of what arrived, in order. Touches are kept as text, "phase:finger@x,y", so that a whole
// run can be compared with one list.
struct Received {
    std::vector<std::string> touches;
    std::vector<std::pair<int, bool>> keys;
};

// Both receivers hold a reference to the log, so it has to exist for as long as events are being
// delivered.
void listen(Received& r)
{
    InputRouter::setTouchReceiver([&r](InputRouter::Phase phase, int id, const Vec2& p) {
        char line[64];
        // Coordinates are rounded to whole points, which keeps float noise from scaling out of the
        // comparison.
        std::snprintf(line, sizeof line, "%d:%d@%.0f,%.0f", int(phase), id, p.x, p.y);
        r.touches.push_back(line);
    });
    InputRouter::setKeyReceiver([&r](int code, bool pressed) { r.keys.emplace_back(code, pressed); });
}

void pushKey(SDL_Keycode key, bool pressed)
{
    SDL_Event e{};
    e.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    // SDL copies the event into its queue, so a local variable is enough.
    SDL_PushEvent(&e);
}

void pushWindowEvent(SDL_WindowEventID id)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    SDL_PushEvent(&e);
}

// Motion and button events are different members of the SDL_Event union, so the coordinates must
// go into the one that fits the type. The motion's button state stays zero; whether a drag is
// under way has to follow from the down and up events before it.
void pushMouse(Uint32 type, int x, int y)
{
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

// SDL gives finger positions as fractions of the window, 0 to 1 with y down, not as pixels.
void pushFinger(Uint32 type, SDL_FingerID finger, float x, float y)
{
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
}

} // namespace

TEST(HarnessTest, BootsStepsFindsAndScreenshotsTheApplication)
{
    // The window is 540 x 960 and the design 720 x 1280, so one design point is 0.75 pixels.
    Harness harness(540, 960);
    auto app = std::make_unique<TestApp>();
    // The harness takes ownership at boot; this pointer remains only for looking at the
    // application afterwards.
    TestApp* raw = app.get();
    ASSERT_TRUE(harness.boot(std::move(app)));
    EXPECT_EQ(raw->launches, 1);
    EXPECT_EQ(SceneManager::getInstance()->getWinSize(), Size(720, 1280));
    harness.step(2);
    ASSERT_TRUE(harness.getRunningScene());
    EXPECT_EQ(harness.findNode("root"), harness.getRunningScene());
    EXPECT_NE(harness.find<LayerColor>("block"), nullptr);
    EXPECT_EQ(harness.findNode("nothing"), nullptr);

    // Asked for in design points, while the screenshot below is read in window pixels: (360, 640)
    // * 0.75 = (270, 480).
    EXPECT_EQ(harness.pixelAt(Vec2(360, 640)), Color4B(255, 0, 0, 255));
    EXPECT_EQ(harness.pixelAt(Vec2(100, 100)), Color4B::BLACK);

    // One file per process: test runs of other trees may share the temporary folder.
    std::string path = testing::TempDir() + "harness_shot_" + std::to_string(::getpid()) + ".png";
    ASSERT_TRUE(harness.saveScreenshot(path));
    Image shot;
    ASSERT_TRUE(shot.initWithImageFile(path));
    EXPECT_EQ(shot.getWidth(), 540);
    EXPECT_EQ(shot.getHeight(), 960);
    EXPECT_EQ(shot.getPixelRGBA(270, 480), 0xff0000ffu);
    std::remove(path.c_str());
}

TEST(HarnessTest, FingersAndKeysArriveInDesignCoordinatesInTheNextFrame)
{
    Harness harness(540, 960);
    ASSERT_TRUE(harness.boot(std::make_unique<TestApp>()));
    Received r;
    listen(r);
    harness.touchBegan(1, Vec2(100, 200));
    harness.touchBegan(2, Vec2(600, 900));
    // Touches wait for the next frame; nothing may arrive from inside the call itself.
    EXPECT_TRUE(r.touches.empty());
    harness.step();
    harness.touchMoved(1, Vec2(110, 210));
    harness.touchEnded(2, Vec2(600, 900));
    harness.touchCancelled(1, Vec2(110, 210));
    harness.pressBack();
    harness.pressMenu();
    harness.step();
    // The phases are 0 began, 1 moved, 2 ended and 3 cancelled. The order of the calls is kept,
    // across fingers too.
    const std::vector<std::string> touches = {"0:1@100,200", "0:2@600,900", "1:1@110,210", "2:2@600,900",
                                              "3:1@110,210"};
    EXPECT_EQ(r.touches, touches);
    // Back is code 6 and menu is 15; each press call delivers a down and an up.
    const std::vector<std::pair<int, bool>> keys = {{6, true}, {6, false}, {15, true}, {15, false}};
    EXPECT_EQ(r.keys, keys);
}

TEST(HarnessTest, WindowKeysAndFocusBecomeBackMenuAndLifeCycleHooks)
{
    Harness harness(540, 960);
    auto app = std::make_unique<TestApp>();
    TestApp* raw = app.get();
    ASSERT_TRUE(harness.boot(std::move(app)));
    Received r;
    listen(r);
    // Escape and Backspace both count as back, F1 as menu. The releases sent without a press
    // before them are passed on as they are.
    pushKey(SDLK_ESCAPE, true);
    pushKey(SDLK_ESCAPE, false);
    pushKey(SDLK_BACKSPACE, false);
    pushKey(SDLK_F1, false);
    pushKey(SDLK_a, false);  // not ours
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);  // already in the background
    pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    harness.step(2);
    const std::vector<std::pair<int, bool>> keys = {{6, true}, {6, false}, {6, false}, {15, false}};
    EXPECT_EQ(r.keys, keys);
    // Losing focus and being minimized together make one move to the background, so the hook runs
    // once.
    const std::vector<std::string> events = {"background", "foreground"};
    EXPECT_EQ(raw->events, events);

    // In the background the frame loop stops and the last frame stays on show.
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    harness.step(2);
    EXPECT_FALSE(SceneManager::getInstance()->isAnimating());
    EXPECT_EQ(harness.pixelAt(Vec2(360, 640)), Color4B(255, 0, 0, 255));
}

// Window pixels (y down) become design points (y up): the frame is 540 x 960 for a 720 x 1280
// design. The mouse is finger 0, touches get fingers of their own, and losing focus cancels
// the fingers still down where they were last.
TEST(HarnessTest, MouseAndTouchesBecomeFingersInDesignPoints)
{
    Harness harness(540, 960);
    ASSERT_TRUE(harness.boot(std::make_unique<TestApp>()));
    Received r;
    listen(r);
    pushMouse(SDL_MOUSEMOTION, 1, 1);  // no button down: nothing
    // Pixel (270, 480) becomes x 270 / 0.75 = 360 and y (960 - 480) / 0.75 = 640. The bottom left
    // pixel position (0, 960) becomes the design's origin.
    pushMouse(SDL_MOUSEBUTTONDOWN, 270, 480);
    pushMouse(SDL_MOUSEMOTION, 0, 960);
    pushMouse(SDL_MOUSEBUTTONUP, 0, 960);
    // SDL's finger 77 becomes finger 1 at x 0.25 * 720 = 180 and y (1 - 0.75) * 1280 = 320. Finger
    // 78 becomes 2, in the top right corner.
    pushFinger(SDL_FINGERDOWN, 77, 0.25f, 0.75f);
    pushFinger(SDL_FINGERDOWN, 78, 1.0f, 0.0f);
    pushFinger(SDL_FINGERUP, 78, 1.0f, 0.0f);
    pushFinger(SDL_FINGERMOTION, 99, 0.5f, 0.5f);  // never went down
    pushFinger(SDL_FINGERMOTION, 77, 0.5f, 0.5f);
    harness.step(2);
    // The cancel waits in the queue while the frame loop is stopped in the background.
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    harness.step(2);
    // Three from the mouse and four from the fingers; the motions without a button or finger down
    // are not among them, and the cancel has not been delivered yet.
    EXPECT_EQ(r.touches.size(), 7u);
    // Coming back restarts the frame loop, and the waiting cancel arrives for finger 1 at its last
    // place. Finger 2 was already up and gets none.
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    harness.step(2);
    const std::vector<std::string> touches = {"0:0@360,640", "1:0@0,0", "2:0@0,0", "0:1@180,320", "0:2@720,1280",
                                              "2:2@720,1280", "1:1@360,640", "3:1@360,640"};
    EXPECT_EQ(r.touches, touches);
}

// The default route: a tap at the block's drawn place reaches the block's touch listener,
// also with the scene's camera moved.
TEST(HarnessTest, TapsReachTouchListenersThroughTheCamera)
{
    Harness harness(540, 960);
    ASSERT_TRUE(harness.boot(std::make_unique<TestApp>()));
    harness.step();
    Node* block = harness.findNode("block");
    ASSERT_TRUE(block);
    std::vector<Vec2> hits;
    auto* listener = EventListenerTouchOneByOne::create();
    // Turns the touch into the block's own coordinates and claims it only inside the block's 100 x
    // 100 area; returning false leaves the touch to others.
    listener->onTouchBegan = [&](Touch* touch, Event*) {
        Vec2 local = block->convertTouchToNodeSpace(touch);
        if (!Rect(Vec2::ZERO, block->getContentSize()).containsPoint(local))
            return false;
        hits.push_back(local);
        return true;
    };
    SceneManager::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, block);
    // The block starts at (310, 590), so this tap lies at (10, 10) inside it. The tap runs the
    // frames it needs, so the hit can be checked right away.
    harness.tap(Vec2(320, 600));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], Vec2(10, 10));

    // Camera 200 to the right: the block is drawn 200 further left, and taps follow it.
    Camera* camera = Camera::getDefaultCamera(harness.getRunningScene());
    camera->setPosition(camera->getPosition() + Vec2(200, 0));
    // Draws a frame with the moved camera before the pixel is read.
    harness.step();
    EXPECT_EQ(harness.pixelAt(Vec2(160, 640)), Color4B(255, 0, 0, 255));
    // The block's old centre on screen: it is no longer drawn there, so the count must stay at
    // one.
    harness.tap(Vec2(360, 640));
    EXPECT_EQ(hits.size(), 1u);
    // 120 + 200 = 320 in the scene, the same point of the block as with the first tap.
    harness.tap(Vec2(120, 600));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[1], Vec2(10, 10));
}

TEST(HarnessTest, AFailedLaunchIsReported)
{
    Harness harness(100, 100);
    auto app = std::make_unique<TestApp>();
    app->launchResult = false;
    // The application's own refusal must come back as the result of the boot.
    EXPECT_FALSE(harness.boot(std::move(app)));
    // A null application is refused in the same way instead of being run.
    EXPECT_FALSE(harness.boot(nullptr));
}
