// Boots the app headless on a short fixture song and plays it from a fresh profile until the
// level rises: the results open the level-up dialog, its instrument row leads to the instrument
// screen, and the instrument chosen there sounds the next song through the synthesizer.
#include <gtest/gtest.h>

#include <string>

#include "desktop/stand-ins/SoundNotePlayer.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/scene/SceneManager.h"
#include "game/GameScene.h"
#include "menus/InstrumentListItem.h"
#include "menus/InstrumentSetScene.h"
#include "menus/LevelUpDialog.h"
#include "midi/MIDIDriver.h"
#include "model/MusicInstrumentModel.h"
#include "screens/over/GameOverScene.h"
#include "tests/support/AppTest.h"
#include "tests/support/TilePlayer.h"
#include "tiles/BlockNode.h"
#include "tiles/BlockRow.h"
#include "tiles/BlocksLayer.h"

using namespace engine;

namespace {

class LevelUpByPlayingTest : public enginetest::AppTest {
protected:
    // The short song's catalogue, then an instrument catalogue in which level 2 unlocks the
    // bright piano, both ahead of the game's own files.
    LevelUpByPlayingTest()
        : AppTest(enginetest::AppOptions()
                      .searchPath("tests/fixtures/tiles/e2e")
                      .searchPath("tests/fixtures/menus/levelup")
                      .withDesktopStandIns())
    {
    }
    void afterBoot() override { GameData::getInstance()->setIsVoiceEnable(true); }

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
        const LevelUpDialog* dialog = find<LevelUpDialog>(results);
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

    LevelUpDialog* dialog = find<LevelUpDialog>(results);
    ASSERT_NE(dialog, nullptr) << "the results did not open the level-up dialog";
    ASSERT_NE(dialog->getUnlockedInstrument(), nullptr);
    EXPECT_EQ(dialog->getUnlockedInstrument()->getType(), MUSIC_INSTRUMENTS_PIANO_BRIGHT);
    ASSERT_NE(dialog->getInstrumentRow(), nullptr);
    harness->step(30); // the row slides in under the panel
    harness->saveScreenshot("build/levelup-e2e-dialog.png");
    harness->tap(centreOf(dialog->getInstrumentRow()));
    harness->step(10);

    auto* instruments = dynamic_cast<InstrumentSetScene*>(harness->getRunningScene());
    ASSERT_NE(instruments, nullptr) << "the instrument row did not open the instrument screen";
    InstrumentListItem* bright = find<InstrumentListItem>(instruments, [](InstrumentListItem* r) {
        return r->getInstrumentType()->getType() == MUSIC_INSTRUMENTS_PIANO_BRIGHT;
    });
    ASSERT_NE(bright, nullptr);
    harness->tap(centreOf(bright));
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
