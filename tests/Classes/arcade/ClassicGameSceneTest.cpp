/*
 * Plays the five classic modes as whole scenes and checks their clocks, bars, score labels and the
 * result each hands on. A test starts a scene, taps the start tile, plays rows at a fixed number
 * of frames each and then compares the clock with the frames spent. The race ends at its fiftieth
 * tile, relay and timed runs when their time is up, and a wrong tap ends a run early. The result
 * is caught by recordResults, which SetUp calls before any scene exists, and read from lastResult.
 */
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressTimer.h"
#include "gui/zemUIProgressBar.h"
#include "tests/Classes/arcade/ArcadeFixture.h"

namespace {

using engine::Color3B;

class ClassicGameSceneTest : public arcadetest::ArcadeFixture {
protected:
    void SetUp() override
    {
        ArcadeFixture::SetUp();
        recordResults();
    }
    // Pushes the scene and steps one frame. Scenes pile up on the manager, so a test that starts
    // several pops between them.
    ClassicGameScene* start(eGameMode mode)
    {
        ClassicGameScene* game = ClassicGameScene::create(mode);
        manager()->pushScene(game);
        step();
        return game;
    }
    std::string label(ClassicGameScene* game) const { return game->getScoreLabel()->getString(); }
    // True once a result was recorded and its scene is the one running; a recorded result alone is
    // not enough.
    bool left(ClassicGameScene*) const { return results != nullptr && manager()->getRunningScene() == results; }

};

TEST_F(ClassicGameSceneTest, EachKindSetsItsSpeedAndBar)
{
    struct Case {
        eGameMode mode;
        float speed;
        bool bar;
        const char* text;
    };
    // The relay shows "0" until its start tile is tapped and only then its clock, while the timed
    // run shows its 30 seconds from the beginning.
    const Case cases[] = {{GM_JingDian, 8, true, "0"}, {GM_Relay, 8, true, "0"}, {GM_Timed, 8, true, "30.0-"},
                          {GM_Hidden, 3.333f, false, "0"}, {GM_Frozen, 2.7f, false, "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ClassicGameScene* game = ClassicGameScene::create(c.mode);
        ASSERT_NE(game, nullptr);
        // The speed lives in the shared GameData, so it is read before the next case's scene sets
        // its own.
        EXPECT_FLOAT_EQ(GameData::getInstance()->getArcadeTilesSpeed(), c.speed);
        EXPECT_EQ(game->getProgressBar() != nullptr, c.bar);
        EXPECT_EQ(label(game), c.text);
        EXPECT_EQ(game->getField()->getGameMode(), c.mode); // the frozen field stays frozen
    }
    EXPECT_NE(ClassicGameScene::create(GM_Relay)->getChildByName("tipBg"), nullptr);
}

TEST_F(ClassicGameSceneTest, BarColoursGoByQuarter)
{
    // Each quarter includes its lower bound: 75 is still the top colour and 74.9 already the next
    // one.
    const std::pair<float, Color3B> cases[] = {
        {100, Color3B(24, 236, 60)}, {75, Color3B(24, 236, 60)},  {74.9f, Color3B(250, 248, 10)},
        {50, Color3B(250, 248, 10)}, {49.9f, Color3B(240, 180, 10)}, {25, Color3B(240, 180, 10)},
        {24.9f, Color3B(250, 31, 2)}, {0, Color3B(250, 31, 2)}};
    for (const auto& [percentage, colour] : cases)
        EXPECT_EQ(ClassicGameScene::barColorFor(percentage), colour) << percentage;
}

TEST_F(ClassicGameSceneTest, TheRaceHandsOnItsTimeAtTheFiftiethTileAtOnce)
{
    ClassicGameScene* game = start(GM_JingDian);
    tap(centreOf(startOf(game->getField())));
    // Six frames at 60 a second are 0.10 s.
    step(6);
    EXPECT_EQ(label(game), "0.10"); // two decimals
    playRows(game->getField(), 49);
    EXPECT_FALSE(left(game));
    // The race's bar shows tiles, not time: 49 of 50 are 98 percent.
    EXPECT_NEAR(game->getProgressBar()->getPercentage(), 98, 0.01);
    const float time = game->getRaceTime();
    playNext(game->getField());
    step();
    ASSERT_TRUE(left(game));
    const ArcadeResults::Result& r = lastResult;
    EXPECT_TRUE(r.hasTime);
    // The tolerance is far below one frame (about 0.0167 s), so the time handed on must not
    // include the frame stepped after the last tile.
    EXPECT_NEAR(r.timeCost, time, 1e-4);
    EXPECT_FALSE(r.hasScore);
    EXPECT_FALSE(r.isFail);
}

TEST_F(ClassicGameSceneTest, AFailedRaceHandsOnTheTilesPlayedAndTheFailFlag)
{
    ClassicGameScene* game = start(GM_JingDian);
    tap(centreOf(startOf(game->getField())));
    playRows(game->getField(), 7);
    tap(emptyColumnOf(game->getField()->getNextBlockForPlay()));
    step(59);
    EXPECT_FALSE(left(game));
    // 62 frames after the wrong tap: unlike a finished race, a failed one waits a second before
    // its results.
    step(3);
    ASSERT_TRUE(left(game));
    const ArcadeResults::Result& r = lastResult;
    EXPECT_TRUE(r.isFail);
    EXPECT_TRUE(r.hasScore);
    EXPECT_EQ(r.score, 7);
    EXPECT_FALSE(r.hasTime);
}

TEST_F(ClassicGameSceneTest, TheRelayGainsTenSecondsEveryFiftyTilesAndEndsWhenTheBarRunsOut)
{
    ClassicGameScene* game = start(GM_Relay);
    tap(centreOf(startOf(game->getField())));
    EXPECT_EQ(game->getChildByName("tipBg"), nullptr);
    EXPECT_EQ(label(game), "10.0-");
    // Fifty tiles at one per 8 frames take 6.7 s of the 10.
    playRows(game->getField(), 50);
    const float afterBonus = game->getRelayTime();
    // Ten seconds plus the bonus of ten, less 50 * 8 / 60 = 6.67 s of play, leaves about 13.33 s.
    EXPECT_NEAR(afterBonus, 20 - 50 * 8 / 60.0f, 0.05f);
    EXPECT_EQ(game->getRelayTiles(), 0);
    EXPECT_FLOAT_EQ(game->getProgressBar()->getPercentage(), 100); // full above ten seconds
    step(1);
    EXPECT_EQ(game->getProgressBar()->getBar()->getColor(), Color3B(24, 236, 60));
    playRows(game->getField(), 49);
    EXPECT_EQ(game->getRelayTiles(), 49); // counted since the bonus, not since the start
    // Then the time runs out without a miss.
    step(static_cast<int>(game->getRelayTime() * 60) + 2);
    EXPECT_NE(game->getChildByName("timeOutSp"), nullptr);
    EXPECT_FALSE(game->getField()->getIsStarted());
    // Running out of time stops the field without marking it as failed, which is why isFail is
    // false below.
    EXPECT_FALSE(game->getField()->getIsGameOver());
    step(61);
    ASSERT_TRUE(left(game));
    // The score counts all 50 + 49 tiles, although the relay's own count went back to 0 at the
    // bonus.
    EXPECT_EQ(lastResult.score, 99);
    EXPECT_FALSE(lastResult.isFail);
}

TEST_F(ClassicGameSceneTest, TheTimedRunCountsDownThirtySeconds)
{
    ClassicGameScene* game = start(GM_Timed);
    tap(centreOf(startOf(game->getField())));
    playRows(game->getField(), 3);
    // The three rows took 8 frames each, 24 in all, so this completes 600 frames, ten seconds, and
    // leaves 20 of 30, or 66.67 percent.
    step(60 * 10 - 24);
    EXPECT_EQ(label(game), "20.0-");
    EXPECT_NEAR(game->getProgressBar()->getPercentage(), 66.67f, 0.1f);
    EXPECT_EQ(game->getProgressBar()->getBar()->getColor(), Color3B(250, 248, 10));
    step(60 * 20 + 2);
    // The clock stops at exactly 0 although the frames run slightly past it.
    EXPECT_FLOAT_EQ(game->getTimedTime(), 0);
    EXPECT_NE(game->getChildByName("timeOutSp"), nullptr);
    step(61);
    ASSERT_TRUE(left(game));
    EXPECT_EQ(lastResult.score, 3);
}

TEST_F(ClassicGameSceneTest, AMissStopsTheClockSoThatTheTimeUpCannotEndTheRunAgain)
{
    struct Case {
        eGameMode mode;
        float start; // seconds on the clock
        // Points to the getter of the mode's own clock, so one loop body serves both modes.
        float (ClassicGameScene::*left)() const;
    };
    for (const Case& c : {Case{GM_Relay, 10, &ClassicGameScene::getRelayTime},
                          Case{GM_Timed, 30, &ClassicGameScene::getTimedTime}}) {
        SCOPED_TRACE(c.mode);
        // Cleared for each mode, so that the single result expected below belongs to this run.
        results = nullptr;
        resultCount = 0;
        ClassicGameScene* game = start(c.mode);
        tap(centreOf(startOf(game->getField())));
        playRows(game->getField(), 2);
        // Nothing moves in these modes until a tile is played: wait until half a second is left.
        while ((game->*c.left)() > 0.5f)
            step();
        tap(emptyColumnOf(game->getField()->getNextBlockForPlay()));
        ASSERT_TRUE(game->getField()->getIsGameOver());
        step();
        const float atMiss = (game->*c.left)();
        // 40 frames are 0.67 s, longer than the half second left on the clock but shorter than the
        // one-second wait for the results.
        step(40); // past the end of the clock, before the results
        EXPECT_FLOAT_EQ((game->*c.left)(), atMiss) << "the clock stops at the miss";
        EXPECT_EQ(game->getChildByName("timeOutSp"), nullptr) << "a missed run does not run out of time";
        // Runs well past the results, so that a second ending would show up in resultCount.
        step(120);
        ASSERT_TRUE(left(game));
        EXPECT_EQ(resultCount, 1);
        EXPECT_EQ(lastResult.score, 2);
        manager()->popScene();
        step();
    }
}

TEST_F(ClassicGameSceneTest, HiddenAndFrozenCountTilesAndOnlyTheHiddenFieldHides)
{
    for (eGameMode mode : {GM_Hidden, GM_Frozen}) {
        SCOPED_TRACE(mode);
        ClassicGameScene* game = start(mode);
        tap(centreOf(startOf(game->getField())));
        playRows(game->getField(), 3, 4);
        EXPECT_EQ(label(game), "3");
        EXPECT_FALSE(game->getField()->getIsHiddenStarted());
        // The fourth tile is what starts the hiding, and only in the hidden mode; after three the
        // rows still show in both.
        playRows(game->getField(), 1, 4);
        EXPECT_EQ(label(game), "4");
        EXPECT_EQ(game->getField()->getIsHiddenStarted(), mode == GM_Hidden);
        manager()->popScene();
        step();
    }
}

} // namespace
