// Boots the app headless and walks the menus as a player would: the interface language through
// Arabic and Japanese and back to English from the settings tab, and an instrument chosen on the
// instrument screen that the next song then sounds through.
#include <gtest/gtest.h>

#include <string>

#include "common/BackButton.h"
#include "common/CStrinCfg.h"
#include "desktop/stand-ins/SoundNotePlayer.h"
#include "engine/nodes/Label.h"
#include "gui/zemUITableView.h"
#include "engine/scene/SceneManager.h"
#include "game/GameScene.h"
#include "menus/InstrumentListItem.h"
#include "menus/InstrumentSetScene.h"
#include "menus/LanguageListItem.h"
#include "menus/LanguageSetScene.h"
#include "menus/PersonLayer.h"
#include "menus/SettingItem.h"
#include "midi/MIDIDriver.h"
#include "model/MusicInstrumentModel.h"
#include "screens/home/HomePageLayer.h"
#include "screens/home/HomeSelectItem.h"
#include "screens/home/TabUiControl.h"
#include "tests/support/AppTest.h"
#include "tiles/BlockNode.h"
#include "tiles/BlocksLayer.h"
#include "tiles/BlockRow.h"

using namespace engine;

namespace {

// Each test starts at home and returns there with the back button before its next step, so
// chooseLanguage can be called several times in a row.
class MenusJourneyTest : public enginetest::AppTest {
protected:
    MenusJourneyTest() : AppTest(enginetest::AppOptions().withDesktopStandIns()) {}

    void openSettings() { openTab(2); }
    // Starts from home and ends there with the settings tab's texts in the new language; `shot`
    // only names the two screenshots. A failed ASSERT leaves this helper alone, not the test that
    // called it, so the caller's own checks still run.
    void chooseLanguage(int language, const char* shot)
    {
        openSettings();
        harness->tap(centreOf(home()->getPersonLayer()->getLanguageItem()));
        harness->step(10);
        auto* scene = dynamic_cast<LanguageSetScene*>(harness->getRunningScene());
        ASSERT_NE(scene, nullptr);
        // The row's centre must lie between 250 and this height, which keeps the tap off rows at
        // the edges of the list or scrolled out of it.
        const float top = scene->getTableView()->getPositionY() - 50;
        LanguageListItem* row = nullptr;
        // Looks once, drags, and looks once more, so a language has to be within one drag of the
        // list's first position.
        for (int attempt = 0; attempt < 2 && row == nullptr; ++attempt) {
            row = find<LanguageListItem>(scene, [&](LanguageListItem* r) {
                const float y = centreOf(r).y;
                return r->getLanguageType() == language && y > 250 && y < top;
            });
            if (row == nullptr) {
                // Scroll the list up by a drag, as the player would.
                dragUp(Vec2(360, 300), 600);
            }
        }
        ASSERT_NE(row, nullptr) << "no visible row for language " << language;
        harness->tap(centreOf(row));
        harness->step(5);
        harness->saveScreenshot(std::string("build/menus-e2e-languages-") + shot + ".png");
        harness->pressBack();
        harness->step(5);
        ASSERT_NE(home(), nullptr);
        harness->saveScreenshot(std::string("build/menus-e2e-settings-") + shot + ".png");
    }

};

TEST_F(MenusJourneyTest, LanguageGoesToArabicAndJapaneseAndBackWithEveryScreenRelabelled)
{
    // Read before any change, so the run has to begin in English for the last check to hold.
    const std::string english = getLocalString("language");
    chooseLanguage(LANGUAGE_ARABIC, "ar");
    EXPECT_EQ(MultiLanguageManager::getInstance()->getCurLanguageType(), LANGUAGE_ARABIC);
    const std::string arabic = home()->getPersonLayer()->getLanguageItem()->getTitleTTF()->getString();
    // Without this check the next one would also pass if neither the label nor the string table
    // had left English.
    EXPECT_NE(arabic, english);
    EXPECT_EQ(arabic, getLocalString("language"));

    chooseLanguage(LANGUAGE_JAPANESE, "ja");
    const std::string japanese = home()->getPersonLayer()->getLanguageItem()->getTitleTTF()->getString();
    // Compared with both earlier texts, to catch a label stuck in Arabic as well as one fallen
    // back to English.
    EXPECT_NE(japanese, arabic);
    EXPECT_NE(japanese, english);

    chooseLanguage(LANGUAGE_ENGLISH, "en");
    EXPECT_EQ(home()->getPersonLayer()->getLanguageItem()->getTitleTTF()->getString(), english);
}

TEST_F(MenusJourneyTest, AnInstrumentChosenOnItsScreenSoundsTheNextSong)
{
    GameData::getInstance()->setIsVoiceEnable(true);
    // Set before the instrument screen is opened, so the screen meets a profile that already has
    // the level.
    GameData::getInstance()->setLevel(3);  // the bright piano unlocks at level 3
    harness->tap(centreOf(home()->getHomePageLayer()->getInstrumentsEntry()));
    harness->step(10);
    auto* scene = dynamic_cast<InstrumentSetScene*>(harness->getRunningScene());
    ASSERT_NE(scene, nullptr);
    InstrumentListItem* bright = find<InstrumentListItem>(
        scene, [](InstrumentListItem* r) { return r->getInstrumentType()->getType() == MUSIC_INSTRUMENTS_PIANO_BRIGHT; });
    ASSERT_NE(bright, nullptr);
    harness->tap(centreOf(bright));
    harness->step(5);
    EXPECT_EQ(SongManager::getInstance()->getInstrumentsType(), MUSIC_INSTRUMENTS_PIANO_BRIGHT);
    harness->saveScreenshot("build/menus-e2e-instruments.png");
    harness->pressBack();
    harness->step(5);
    ASSERT_NE(home(), nullptr);

    ChallengeModel* songMode = ChallengesManager::getInstance()->getRecord(static_cast<eGameMode>(0));
    ASSERT_NE(songMode, nullptr);
    // The samples are not needed for the synthesizer; the start tile waits for them all the same.
    SongManager::getInstance()->setIsNotesPreloaded(true);
    // Posted after the flag is set, so a listener that reads the flag on this notice finds it
    // true.
    NotificationCenter::getInstance()->postNotification(SongManager::NOTIFY_PRELOAD);
    ChallengesManager::getInstance()->startChallengeGame(songMode->getID());
    harness->step(3);
    auto* game = dynamic_cast<GameScene*>(harness->getRunningScene());
    ASSERT_NE(game, nullptr) << "the song mode did not start";
    // The start tile sits in a row of block type 3; columns without a tile give null and are
    // passed over.
    for (BlockRow* row : game->getField()->getRows())
        if (row->getBlockType() == 3)
            for (int column = 0; column < 4; ++column)
                if (BlockNode* start = row->getBlock(column))
                    harness->tap(centreOf(start));
    harness->step(2);

    // Tap the start tile, then the first note tile once it is on the field.
    const std::string samplesBefore = SoundNotePlayer::getInstance()->getLastRequest();
    bool sawMidi = false;
    bool tappedNote = false;
    // Ends with the first tap on a note tile, or after 240 passes if none comes within reach.
    for (int frame = 0; frame < 240 && !tappedNote; ++frame) {
        BlockRow* row = game->getField()->getNextBlockForPlay();
        if (row != nullptr) {
            for (int column = 0; column < 4; ++column) {
                BlockNode* tile = row->getBlock(column);
                if (tile == nullptr)
                    continue;
                const Vec2 at = centreOf(tile);
                // A tile whose centre is still outside the 1280 high window cannot be tapped; a
                // later pass tries again once the field has moved.
                if (at.y < 0 || at.y > 1280)
                    continue;
                // A row of type 3 leaves this false and the search goes on; a row of another type
                // makes this pass the last.
                tappedNote = row->getBlockType() != 3;
                // Read right before the tap and compared right after it, because notes leave the
                // queue as they are played and a later look could miss the rise.
                const size_t pending = MIDIDriver::getInstance()->getPendingNoteCount();
                // The second argument cycles from 1 to 5: frame 0 gives 1, frame 4 gives 5 and
                // frame 5 gives 1 again, so taps in neighbouring passes differ in it.
                harness->tap(at, 1 + frame % 5);
                sawMidi = sawMidi || MIDIDriver::getInstance()->getPendingNoteCount() > pending;
                // One tap per pass; the next pass asks the field again which row is due.
                break;
            }
        }
        harness->step();
    }
    // Checked apart from the synthesizer, to tell a song that brought no tile within reach from a
    // tap that queued no note.
    EXPECT_TRUE(tappedNote);
    EXPECT_TRUE(sawMidi) << "notes go to the synthesizer";
    // The earlier request was read after the start tile's first tap, so this covers the taps made
    // in the loop.
    EXPECT_EQ(SoundNotePlayer::getInstance()->getLastRequest(), samplesBefore) << "and not to the piano samples";
    harness->saveScreenshot("build/menus-e2e-song.png");
}

} // namespace
