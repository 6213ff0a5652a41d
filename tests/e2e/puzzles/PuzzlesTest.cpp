// Boots the app headless, starts the two grid puzzles through the challenge launcher and plays
// each by injected touches until the run ends in the challenge results with its score.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "LittleGames/merge/Two.h"
#include "app/GameApplication.h"
#include "challenge/ChallengeModel.h"
#include "challenge/ChallengesManager.h"
#include "data/AppJavaPackage.h"
#include "data/GameData.h"
#include "data/SongManager.h"
#include "data/SongRecordManager.h"
#include "engine/app/Harness.h"
#include "engine/events/NotificationCenter.h"
#include "engine/jni/JniHelper.h"
#include "language/MultiLanguageManager.h"
#include "screens/home/HomeScene.h"
#include "screens/over/ChallengeGameOverScene.h"
#include "tests/engine/files/TempFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class PuzzlesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("LUMBRASTEL_DATA_DIR", data.path().c_str(), 1);
        shots = fs::temp_directory_path() / "lumbrastel-puzzles-e2e";
        fs::create_directories(shots);
        harness = std::make_unique<Harness>(540, 960);
        ASSERT_TRUE(harness->boot(std::make_unique<GameApplication>()));
        for (int frame = 0; frame < 600 && dynamic_cast<HomeScene*>(harness->getRunningScene()) == nullptr; ++frame)
            harness->step();
        ASSERT_NE(dynamic_cast<HomeScene*>(harness->getRunningScene()), nullptr);
        MultiLanguageManager::getInstance()->init("data/language_support.json");
        SongRecordManager::getInstance();
        JniHelper::registerStaticMethod(AppJavaPackage::SOUND_NOTE_PLAYER, "playSound", "(Ljava/lang/String;)V",
                                        [this](const std::string&) { ++notes; });
        SongManager::getInstance()->setIsNotesPreloaded(true);
        NotificationCenter::getInstance()->postNotification(SongManager::NOTIFY_PRELOAD);
        GameData::getInstance()->setIsVoiceEnable(true);
    }
    void TearDown() override
    {
        harness.reset();
        unsetenv("LUMBRASTEL_DATA_DIR");
    }

    // Starts the catalogue's challenge of the kind; the scene the launcher pushed.
    Scene* start(eGameMode kind)
    {
        ChallengeModel* challenge = ChallengesManager::getInstance()->getRecord(kind);
        if (challenge == nullptr)
            return nullptr;
        ChallengesManager::getInstance()->startChallengeGame(challenge->getID());
        harness->step(2);
        return harness->getRunningScene();
    }
    void shot(const std::string& name) { harness->saveScreenshot((shots / (name + ".png")).string()); }
    void drag(const Vec2& from, const Vec2& to, int frames)
    {
        harness->touchBegan(1, from);
        harness->step();
        for (int i = 1; i <= frames; ++i) {
            harness->touchMoved(1, from + (to - from) * (static_cast<float>(i) / frames));
            harness->step();
        }
        harness->touchEnded(1, to);
        harness->step();
    }
    ChallengeGameOverScene* waitForResults(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            if (auto* results = dynamic_cast<ChallengeGameOverScene*>(harness->getRunningScene()))
                return results;
            harness->step();
        }
        return dynamic_cast<ChallengeGameOverScene*>(harness->getRunningScene());
    }

    enginetest::TempFolder data;
    fs::path shots;
    std::unique_ptr<Harness> harness;
    int notes = 0;
};

TEST_F(PuzzlesTest, TheNumberPuzzleIsSwipedToItsEndAndHandsItsScoreToTheResults)
{
    Scene* scene = start(GM_Merge);
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getChildren().size(), 1u);
    auto* game = dynamic_cast<Two*>(scene->getChildren().at(0));
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->getTiles().size(), 2u);

    // A simple player: down and left mostly, right when stuck, up as a last resort.
    const Vec2 centre(360, 640);
    const Vec2 steps[] = {{0, -300}, {-300, 0}, {0, -300}, {300, 0}, {0, 300}};
    int swipes = 0;
    for (; swipes < 3000 && !game->isOver(); ++swipes) {
        const Vec2 step = steps[swipes % 5];
        drag(centre - step * 0.5f, centre + step * 0.5f, 2);
        harness->step(2);
        if (swipes == 40)
            shot("merge-play");
    }
    ASSERT_TRUE(game->isOver()) << "no end after " << swipes << " swipes";
    // Every swipe sounds the song's next note (a chord is several samples).
    EXPECT_GE(notes, swipes);
    const int notesAtEnd = notes;
    const int score = game->getScore();
    EXPECT_GT(score, 0);
    harness->step(20);
    shot("merge-over");
    // Touches during the two seconds before the results do nothing.
    drag(centre, centre + Vec2(0, -300), 2);
    EXPECT_EQ(notes, notesAtEnd);

    ChallengeGameOverScene* results = waitForResults(200);
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->getScore(), score);
    harness->step(5);
    shot("merge-results");
}

} // namespace
