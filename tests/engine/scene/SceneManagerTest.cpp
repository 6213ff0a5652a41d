/*
 * Drives the scene stack through whole frames and checks when each effect shows. Pushing, popping
 * and replacing change the stack at once, but the running scene is switched in the next step(), so
 * the tests look on both sides of a frame. Scenes write their life cycle to a journal held by the
 * fixture, and the order of its lines is compared or searched. Timers, functions handed over from
 * another thread and stopped animation are measured by how many frames have passed.
 */
#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/Layer.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Records its life cycle into a shared journal.
class JournalScene : public Scene {
public:
    static JournalScene* create(std::vector<std::string>* journal, const std::string& name)
    {
        auto* scene = new JournalScene();
        // Set before the scene is handed out, because the life-cycle methods and the destructor
        // write through the pointer without a null check.
        scene->_journal = journal;
        scene->setName(name);
        scene->init();
        scene->autorelease();
        return scene;
    }
    ~JournalScene() override { _journal->push_back(getName() + ":destroyed"); }

    void onEnter() override
    {
        // On the way in the base class acts first and the line follows; on the way out the line is
        // written before the base class acts.
        Scene::onEnter();
        _journal->push_back(getName() + ":enter");
    }
    void onEnterTransitionDidFinish() override
    {
        Scene::onEnterTransitionDidFinish();
        _journal->push_back(getName() + ":entered");
    }
    void onExitTransitionDidStart() override
    {
        _journal->push_back(getName() + ":leaving");
        Scene::onExitTransitionDidStart();
    }
    void onExit() override
    {
        _journal->push_back(getName() + ":exit");
        Scene::onExit();
    }

private:
    std::vector<std::string>* _journal = nullptr;
};

class SceneManagerTest : public enginetest::EngineTest {
protected:
    // A fixture member rather than a local, so it is still there when scenes are destroyed after
    // the test body has returned.
    std::vector<std::string> journal;

    JournalScene* makeScene(const std::string& name) { return JournalScene::create(&journal, name); }
    void clearJournal() { journal.clear(); }
};

TEST_F(SceneManagerTest, PushedSceneEntersAtTheNextFrameAfterWhatTheCallerDidNext)
{
    auto* home = makeScene("home");
    manager()->runWithScene(home);
    step();
    // Drops the lines from home's own start, so that the expectation below holds the switch alone.
    clearJournal();

    auto* game = makeScene("game");
    manager()->pushScene(game);
    // The caller goes on to load what the new scene needs before it enters.
    journal.push_back("caller:loaded");
    // Between the push and the next frame the top of the stack and the running scene are two
    // different scenes.
    EXPECT_EQ(manager()->getRunningScene(), home);
    EXPECT_EQ(manager()->getTopScene(), game);
    EXPECT_FALSE(game->isRunning());

    step();
    // There is no "home:destroyed": the covered scene stays on the stack under game.
    EXPECT_EQ(journal, (std::vector<std::string>{"caller:loaded", "home:leaving", "home:exit", "game:enter",
                                                 "game:entered"}));
    EXPECT_EQ(manager()->getRunningScene(), game);
    EXPECT_FALSE(home->isRunning());
}

TEST_F(SceneManagerTest, PopThenPushInOneCallbackNeverEntersTheMiddleScene)
{
    auto* home = makeScene("home");
    manager()->runWithScene(home);
    auto* game = makeScene("game");
    manager()->pushScene(game);
    step();
    clearJournal();

    // For a moment home is on top again, but the push comes before any frame, so the switch goes
    // straight from game to results and home gets no line.
    manager()->popScene();
    manager()->pushScene(makeScene("results"));
    step();

    // The popped scene is released with the frame's release pool, after the switch.
    EXPECT_EQ(journal, (std::vector<std::string>{"game:leaving", "game:exit", "results:enter", "results:entered",
                                                 "game:destroyed"}));
    EXPECT_EQ(manager()->getSceneCount(), 2u);
    manager()->popScene();
    step();
    EXPECT_EQ(manager()->getRunningScene(), home);
    EXPECT_TRUE(home->isRunning());
}

TEST_F(SceneManagerTest, PoppedSceneStaysAliveUntilTheFrameEnds)
{
    manager()->runWithScene(makeScene("home"));
    auto* game = makeScene("game");
    manager()->pushScene(game);
    step();
    clearJournal();

    manager()->popScene();
    // Code after the pop in the scene's own callback may still use it.
    game->setTag(7);
    EXPECT_EQ(game->getTag(), 7);
    // The pop itself calls none of the scene's methods; leaving and exit come with the next step.
    EXPECT_TRUE(journal.empty());
    step();
    EXPECT_EQ(journal, (std::vector<std::string>{"game:leaving", "game:exit", "home:enter", "home:entered",
                                                 "game:destroyed"}));
}

TEST_F(SceneManagerTest, PoppedAndCoveredScenesDeliverNoMoreTimers)
{
    auto* home = makeScene("home");
    manager()->runWithScene(home);
    step();
    int homeTicks = 0;
    home->schedule([&](float) { ++homeTicks; }, "tick");
    step();
    EXPECT_EQ(homeTicks, 1);

    // Covered: from the moment of the push, even within the same frame.
    manager()->pushScene(makeScene("game"));
    step(3);
    EXPECT_EQ(homeTicks, 1);

    // Back on top: it counts again.
    manager()->popScene();
    step(2);
    // 1 tick from before and 2 from the frames after the pop: the frame that brings home back
    // already counts.
    EXPECT_EQ(homeTicks, 3);

    // A popped scene delivers nothing more, even before the switch.
    auto* game = makeScene("game");
    manager()->pushScene(game);
    step();
    int gameTicks = 0;
    game->schedule([&](float) { ++gameTicks; }, "tick");
    step();
    EXPECT_EQ(gameTicks, 1);
    manager()->popScene();
    // Runs the scheduler alone instead of a whole frame, so the scene switch has not happened yet.
    // A count still at 1 shows that the pop itself silenced the timers.
    manager()->getScheduler()->update(1.0f / 60);
    EXPECT_EQ(gameTicks, 1);
}

TEST_F(SceneManagerTest, PushAndPopInOneFrameKeepsTheSceneRunning)
{
    auto* home = makeScene("home");
    manager()->runWithScene(home);
    step();
    int ticks = 0;
    home->schedule([&](float) { ++ticks; }, "tick");
    step();
    clearJournal();

    // By the next frame home is on top again and there is nothing to switch, so it gets no exit.
    manager()->pushScene(makeScene("flash"));
    manager()->popScene();
    step(2);
    EXPECT_EQ(manager()->getRunningScene(), home);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "home:exit"), 0);
    // 1 tick before and one for each of the 2 frames after: the pop undid what the push had
    // paused, without losing a frame.
    EXPECT_EQ(ticks, 3);
}

TEST_F(SceneManagerTest, ReplaceAndPopOfTheLastSceneEnd)
{
    auto* loading = makeScene("loading");
    manager()->runWithScene(loading);
    step();
    manager()->replaceScene(makeScene("home"));
    step();
    // The new scene takes the place of the top one, so the count stays at 1 and the replaced scene
    // is released by the end of the frame.
    EXPECT_EQ(manager()->getSceneCount(), 1u);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "loading:destroyed"), journal.end());
    EXPECT_FALSE(manager()->isEnded());

    // With no scene left to return to, the manager ends within the call, before any further frame.
    manager()->popScene();
    EXPECT_TRUE(manager()->isEnded());
}

TEST_F(SceneManagerTest, PopToRootLeavesOnlyTheFirstScene)
{
    auto* root = makeScene("root");
    manager()->runWithScene(root);
    manager()->pushScene(makeScene("a"));
    manager()->pushScene(makeScene("b"));
    step();
    clearJournal();
    // Goes from b to root in one switch. Scene a, covered before it ever had a frame, leaves the
    // stack without having entered.
    manager()->popToRootScene();
    step();
    EXPECT_EQ(manager()->getRunningScene(), root);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:enter"), 0);
}

TEST_F(SceneManagerTest, FunctionsFromOtherThreadsRunAtTheStartOfTheFrameInOrder)
{
    runScene();
    std::vector<int> order;
    // The worker is joined before the check, so an empty vector means that the functions were
    // queued rather than run on the worker, and the two threads never touch the vector together.
    // Each function copies i, since the loop variable is gone when it runs.
    std::thread worker([this, &order] {
        for (int i = 0; i < 3; ++i)
            scheduler()->performFunctionInEngineThread([&order, i] { order.push_back(i); });
    });
    worker.join();
    EXPECT_TRUE(order.empty());
    step();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST_F(SceneManagerTest, StoppedAnimationRunsNothing)
{
    Scene* scene = runScene();
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, "tick");
    manager()->stopAnimation();
    step(5);
    EXPECT_EQ(ticks, 0);
    manager()->startAnimation();
    step();
    // The five stopped frames are not made up for: one frame after the restart gives one tick.
    EXPECT_EQ(ticks, 1);
}

} // namespace
