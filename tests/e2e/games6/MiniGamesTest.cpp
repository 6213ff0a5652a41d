// Boots the app headless, starts the pin shooter, the stair climber and the stick bridge
// through the challenge launcher, plays each as a player would and follows the score into the
// challenge results.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "LittleGames/dian/Dian.h"
#include "LittleGames/jieti/jieti.h"
#include "LittleGames/jingubang/CJinGuBang.h"
#include "LittleGames/LittleGames_GameData.h"
#include "LittleGames/colorrow/CColorMoveView.h"
#include "LittleGames/colorrow/CColorSelectView.h"
#include "LittleGames/colorrow/CGameBaseMode.h"
#include "LittleGames/colorrow/CGameDataMgr.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "gui/zemUITableView.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "tests/support/AppTest.h"

using namespace engine;

namespace {

class MiniGamesTest : public enginetest::AppTest {
protected:
    MiniGamesTest() : AppTest(enginetest::AppOptions::miniGame("games6")) {}

    template <class T>
    T* start(eGameMode kind)
    {
        T* game = launchAndWaitFor<T>(kind, 120);
        notes = 0;
        return game;
    }
};

using enginetest::centreOf;

// True when no head will be near the lowest point of the disc as a pin shot now arrives there.
bool clearShot(Dian* game)
{
    const Vec2 target = game->slotPosition(1) + Vec2(0, game->shotRise());
    const Vec2 disc = game->discCentre();
    const float turn = -(360.0f / game->getPeriod()) * (Dian::kShotTime + 1.0f / 60.0f) * 3.14159265f / 180.0f;
    for (size_t i = 0; i < game->getHeads().size(); ++i) {
        const Vec2 v = centreOf(game->getHeads().at(i)) - disc;
        const Vec2 later(v.x * std::cos(turn) - v.y * std::sin(turn), v.x * std::sin(turn) + v.y * std::cos(turn));
        if ((disc + later).distance(target) < 80)
            return false;
    }
    return true;
}

TEST_F(MiniGamesTest, PinShooterRunsTimedAndHandsItsPinsToTheResults)
{
    Dian* game = start<Dian>(GM_PinIt);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getTimeMode(), Dian::kModeTimed);
    EXPECT_EQ(game->getModeString(), "gaoji");
    EXPECT_EQ(playTimes(GM_PinIt), 1);
    int stuck = 0;
    for (int shotCount = 0; shotCount < 3; ++shotCount) {
        // A player waits for a gap at the bottom of the disc.
        for (int frame = 0; frame < 600 && !clearShot(game); ++frame)
            harness->step();
        harness->tap(Vec2(360, 800)); // clear of the banner at the bottom
        harness->step(10);

        ASSERT_FALSE(game->getIsOver()) << "shot " << shotCount << " score " << game->getScore();
        stuck = game->getScore();
    }
    EXPECT_EQ(stuck, 3);
    EXPECT_GE(notes.load(), 3);
    shot("pin_shooter");
    // Left alone, the clock runs out.
    ChallengeGameOverScene* results = waitForResults(8 * 60);
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->getScore(), 3);
}

TEST_F(MiniGamesTest, StairClimberIsPlayedWithItsButtonsUntilAJumpIntoTheAir)
{
    jieti* game = start<jieti>(GM_JieTi);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getModeString(), "jgaoji");
    EXPECT_EQ(KeyValueStore::getInstance()->getIntegerForKey(ChallengesManager::KEY_JIETI_MOSHI), 1);
    EXPECT_EQ(playTimes(GM_JieTi), 1);
    // Each press sounds the song's next note (a note may be a chord of several samples).
    auto press = [&](const char* button) {
        const int before = notes.load();
        harness->tap(centreOf(game->getBoard()->getChildByName(button)));
        harness->step(4); // a button fires just after its release
        EXPECT_GT(notes.load(), before) << button;
    };
    auto buttonFor = [&](int d) { return d < 0 ? "leftBtn" : d == 0 ? "upBtn" : "rightBtn"; };
    for (int i = 0; i < 6; ++i) {
        for (int wait = 0; wait < 120 && game->getSteps().size() <= 2; ++wait)
            harness->step();
        press(buttonFor(game->getNextColumn() - game->getBallColumn()));
        if (i == 3)
            shot("stair_climber");
    }
    ASSERT_TRUE(game->getIsRunning());
    EXPECT_EQ(game->getScore(), 6);
    // A jump where there is no step.
    press(game->getNextColumn() == game->getBallColumn() ? "rightBtn" : "upBtn");
    EXPECT_FALSE(game->getIsRunning());
    ChallengeGameOverScene* results = waitForResults(4 * 60);
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->getScore(), 6);
}

TEST_F(MiniGamesTest, StickBridgeIsPlayedByHoldingAndCountsEveryRestart)
{
    CJinGuBang* game = start<CJinGuBang>(GM_JinGuBang);
    ASSERT_NE(game, nullptr);
    harness->step(2);
    EXPECT_EQ(LittleGames_GameData::getInstance()->getPopMenuNumber(), 2);
    EXPECT_EQ(playTimes(GM_JinGuBang), 1);
    // Holds until the stick reaches the middle of the next platform (or only half the gap).
    auto attempt = [&](bool reach) {
        const float gap = game->getNextPlatform()->getPositionX() - CJinGuBang::rightOf(game->getPlatform());
        const float length = reach ? gap + game->getNextPlatform()->getContentSize().width / 2 : gap / 2;
        const int frames = static_cast<int>((length - 1) / (CJinGuBang::kGrowSpeed / 60.0f));
        harness->touchBegan(0, Vec2(360, 900));
        harness->step(frames);
        if (reach)
            shot("stick_bridge");
        harness->touchEnded(0, Vec2(360, 900));
        harness->step(75); // fall, cross, slide and the next platform's entry
    };
    for (int round = 1; round <= 2; ++round) {
        const int before = notes.load();
        attempt(true);
        ASSERT_EQ(game->getScore(), round);
        EXPECT_GT(notes.load(), before) << "the next note sounds when the ball arrives";
        ASSERT_TRUE(game->getCanTouch());
    }
    attempt(false);
    ChallengeGameOverScene* results = waitForResults(2 * 60);
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->getScore(), 2);
}

// Nothing in a run opens these two; they are shown here as a player would see them.
TEST_F(MiniGamesTest, ColourChoiceAndColourRowModeShowOnTheWindow)
{
    SceneManager* scenes = SceneManager::getInstance();
    CColorSelectView* choice = CColorSelectView::create();
    ASSERT_NE(choice, nullptr);
    scenes->pushScene(choice);
    harness->step(30);
    // A finger on the fifth colour of the top strip.
    TableViewCell* cell = choice->getTopList()->getTableView()->cellAtIndex(4);
    ASSERT_NE(cell, nullptr);
    harness->tap(centreOf(cell));
    harness->step(20);
    EXPECT_EQ(choice->getSelectedId(), 1004);
    EXPECT_TRUE(CGameDataMgr::getInstance()->getIsChangeBlockColor());
    shot("colour_choice");
    harness->pressBack();
    harness->step(3);
    EXPECT_NE(harness->getRunningScene(), choice);

    CGameBaseMode* mode = CGameBaseMode::create();
    ASSERT_NE(mode, nullptr);
    scenes->pushScene(mode);
    harness->step(2);
    mode->getMoveView()->starGame();
    harness->step(20);
    shot("colour_rows");
    harness->step(90);
    EXPECT_TRUE(mode->getIsGameOver()) << "no row was touched";
}

} // namespace
