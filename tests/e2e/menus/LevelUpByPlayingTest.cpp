// Boots the app headless on a short fixture song and plays it from a fresh profile until the
// level rises: the results open the level-up dialog, its instrument row leads to the instrument
// screen, and the instrument chosen there sounds the next song through the synthesizer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/GameApplication.h"
#include "challenge/ChallengeModel.h"
#include "challenge/ChallengesManager.h"
#include "data/GameData.h"
#include "data/SongManager.h"
#include "data/SongRecordManager.h"
#include "desktop/stand-ins/SongStandIns.h"
#include "desktop/stand-ins/SoundNotePlayer.h"
#include "desktop/toolkit/ToolkitStandIns.h"
#include "engine/app/Harness.h"
#include "engine/events/NotificationCenter.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/nodes/Scale9Sprite.h"
#include "game/GameScene.h"
#include "language/MultiLanguageManager.h"
#include "menus/InstrumentListItem.h"
#include "menus/InstrumentSetScene.h"
#include "menus/LevelUpDialog.h"
#include "midi/MIDIDriver.h"
#include "model/MusicInstrumentModel.h"
#include "screens/home/HomeScene.h"
#include "screens/over/GameOverScene.h"
#include "signin/SignInManager.h"
#include "tests/engine/files/TempFolder.h"
#include "tests/support/TilePlayer.h"
#include "tiles/BlockNode.h"
#include "tiles/BlockRow.h"
#include "tiles/BlocksLayer.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class LevelUpByPlayingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("LUMBRASTEL_DATA_DIR", data.path().c_str(), 1);
        // The short song's catalogue, then an instrument catalogue in which level 2 unlocks the
        // bright piano, both ahead of the game's own files.
        FileUtils::getInstance()->addSearchPath((fs::current_path() / "tests/fixtures/tiles/e2e").string(), true);
        FileUtils::getInstance()->addSearchPath((fs::current_path() / "tests/fixtures/menus/levelup").string(), true);
        harness = std::make_unique<Harness>(720, 1280);
        ToolkitStandIns::registerAll();
        SongStandIns::registerAll();
        ASSERT_TRUE(harness->boot(std::make_unique<GameApplication>()));
        for (int i = 0; i < 600 && home() == nullptr; ++i)
            harness->step();
        ASSERT_NE(home(), nullptr);
        GameData::getInstance()->setIsVoiceEnable(true);
    }
    void TearDown() override
    {
        harness.reset();
        SignInManager::destroyInstance();
        SongRecordManager::destroyInstance();
        ChallengesManager::destroyInstance();
        GameData::destroyInstance();
        MultiLanguageManager::destroyInstance();
        SongManager::destroyInstance();
        KeyValueStore::destroyInstance();
        FileUtils::destroyInstance();
        ::unsetenv("LUMBRASTEL_DATA_DIR");
    }
    HomeScene* home() const { return dynamic_cast<HomeScene*>(harness->getRunningScene()); }
    static Vec2 centre(Node* node)
    {
        const Size& size = node->getContentSize();
        return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    }
    template <class T>
    static T* find(Node* node, const std::function<bool(T*)>& match)
    {
        for (Node* child : node->getChildren()) {
            if (auto* hit = dynamic_cast<T*>(child); hit != nullptr && match(hit))
                return hit;
            if (T* deeper = find<T>(child, match))
                return deeper;
        }
        return nullptr;
    }

    GameScene* startSong()
    {
        ChallengeModel* songMode = ChallengesManager::getInstance()->getRecord(GM_Vellico);
        if (songMode == nullptr)
            return nullptr;
        // The start tile waits for the samples, which the stand-ins never load.
        SongManager::getInstance()->setIsNotesPreloaded(true);
        NotificationCenter::getInstance()->postNotification(SongManager::NOTIFY_PRELOAD);
        ChallengesManager::getInstance()->startChallengeGame(songMode->getID());
        harness->step(3);
        return dynamic_cast<GameScene*>(harness->getRunningScene());
    }

    // Plays with the test player from the start tile to the end. Counts the frames that queued
    // synthesizer notes: touches are handled in the next frame, so a note shows as a rise of the
    // count over the frame.
    int playToTheEnd(GameScene* game)
    {
        enginetest::TilePlayer player(*harness, game, 1280);
        player.tapStart();
        int synthFrames = 0;
        size_t pending = MIDIDriver::getInstance()->getPendingNoteCount();
        player.play(1200, [&](int) {
            const size_t now = MIDIDriver::getInstance()->getPendingNoteCount();
            if (now > pending)
                ++synthFrames;
            pending = now;
        });
        return synthFrames;
    }

    enginetest::TempFolder data;
    std::unique_ptr<Harness> harness;
};

TEST_F(LevelUpByPlayingTest, PlayingToLevelTwoOffersItsInstrumentWhichThenSoundsTheNextSong)
{
    GameData* profile = GameData::getInstance();
    ASSERT_EQ(profile->getLevel(), 1);
    const int needed = profile->getLevelUpNeedTimes();
    ASSERT_GT(needed, 0);

    GameOverScene* results = nullptr;
    for (int play = 1; play <= needed; ++play) {
        GameScene* game = startSong();
        ASSERT_NE(game, nullptr) << "play " << play << " did not start";
        playToTheEnd(game);
        results = dynamic_cast<GameOverScene*>(harness->getRunningScene());
        ASSERT_NE(results, nullptr) << "play " << play << " did not reach the results";
        harness->step(45); // past the moment the results open a dialog
        const LevelUpDialog* dialog = find<LevelUpDialog>(results, [](LevelUpDialog*) { return true; });
        if (play < needed) {
            EXPECT_EQ(dialog, nullptr) << "level-up dialog after play " << play;
            EXPECT_EQ(profile->getLevel(), 1);
            SceneManager::getInstance()->popScene();
            harness->step(3);
            ASSERT_NE(home(), nullptr);
        }
    }
    EXPECT_EQ(profile->getLevel(), 2);
    EXPECT_EQ(profile->getCurrentLevelPlayedTimes(), 0);

    LevelUpDialog* dialog = find<LevelUpDialog>(results, [](LevelUpDialog*) { return true; });
    ASSERT_NE(dialog, nullptr) << "the results did not open the level-up dialog";
    ASSERT_NE(dialog->getUnlockedInstrument(), nullptr);
    EXPECT_EQ(dialog->getUnlockedInstrument()->getType(), MUSIC_INSTRUMENTS_PIANO_BRIGHT);
    ASSERT_NE(dialog->getInstrumentRow(), nullptr);
    harness->step(30); // the row slides in under the panel
    harness->saveScreenshot("build/levelup-e2e-dialog.png");
    harness->tap(centre(dialog->getInstrumentRow()));
    harness->step(10);

    auto* instruments = dynamic_cast<InstrumentSetScene*>(harness->getRunningScene());
    ASSERT_NE(instruments, nullptr) << "the instrument row did not open the instrument screen";
    InstrumentListItem* bright = find<InstrumentListItem>(instruments, [](InstrumentListItem* r) {
        return r->getInstrumentType()->getType() == MUSIC_INSTRUMENTS_PIANO_BRIGHT;
    });
    ASSERT_NE(bright, nullptr);
    harness->tap(centre(bright));
    harness->step(5);
    EXPECT_EQ(SongManager::getInstance()->getInstrumentsType(), MUSIC_INSTRUMENTS_PIANO_BRIGHT);
    harness->pressBack();
    harness->step(5);
    ASSERT_NE(home(), nullptr) << "the instrument screen did not go back to home";

    GameScene* game = startSong();
    ASSERT_NE(game, nullptr);
    const std::string samplesBefore = SoundNotePlayer::getInstance()->getLastRequest();
    EXPECT_GT(playToTheEnd(game), 0) << "notes go to the synthesizer";
    EXPECT_EQ(SoundNotePlayer::getInstance()->getLastRequest(), samplesBefore) << "and not to the piano samples";
    EXPECT_NE(dynamic_cast<GameOverScene*>(harness->getRunningScene()), nullptr);
}

} // namespace
