/*
 * Checks the song records: one per catalogue song, holding catalogue data together with progress
 * kept in the store under "song_record_" plus the id. The fixture writes the catalogue first,
 * since the record manager builds its records from it when created. A save that changes something
 * writes the record whole, as six fields divided by semicolons. Tests read that string directly,
 * or reload the manager to see what the stored text gives.
 */
#include <set>

#include "language/MultiLanguageManager.h"
#include "data/LocalTime.h"
#include "data/SongRecordModel.h"
#include "engine/platform/Random.h"
#include "tests/Classes/data/SongFixture.h"

namespace {

using songstest::songEntry;
using SongRecordTest = songstest::SongFixture;

class SongRecords : public SongRecordTest {
protected:
    void SetUp() override
    {
        SongRecordTest::SetUp();
        // Songs 1 free, 2 gold 300, 3 level 4, 4 level 0 (which the random draw counts as free).
        writeSongList("{\"song_list\":[" + songEntry(0, 1, "free") + "," + songEntry(1, 2, "gold", 1, 300) + "," +
                      songEntry(2, 3, "level", 2, 4) + "," + songEntry(3, 4, "zero", 2, 0, ",\"score\":50,\"new\":true") +
                      "]}");
    }
    engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }
    // Dropping the manager loses what it held in memory, so the values seen afterwards come from
    // the store.
    SongRecordManager* reload()
    {
        SongRecordManager::destroyInstance();
        return SongRecordManager::getInstance();
    }
};

TEST_F(SongRecords, BuildsOneRecordPerSongWithItsCatalogueData)
{
    SongRecordManager* records = SongRecordManager::getInstance();
    ASSERT_EQ(records->getRecordCount(), 4);
    SongRecordModel* zero = records->getRecord(4);
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->getIndex(), 3);
    EXPECT_EQ(zero->getUnlockType(), SONG_UNLOCK_LEVEL);
    EXPECT_EQ(zero->getMaxScore(), 50);
    EXPECT_TRUE(zero->getIsNew());
    EXPECT_EQ(records->getRecords()[1]->getID(), 2);
    // Nothing stored: every stored field at its default.
    EXPECT_EQ(zero->getBestScore(), 0);
    EXPECT_FALSE(zero->getIsPlayStart());
    EXPECT_FALSE(zero->getIsUnlcoked());
    EXPECT_EQ(records->getRecord(99), nullptr);
}

// The fields stand in the order bought, best score, liked, played, started, crowns. Missing fields
// keep their defaults and surplus ones are ignored. A flag is set by "1" alone, so "2" and "true"
// count as false, and a number that cannot be read becomes 0.
TEST_F(SongRecords, ReadsStoredRecordsFieldByField)
{
    const struct {
        const char* stored;
        bool bought;
        int best;
        bool liked;
        bool played;
        bool started;
        int crowns;
    } cases[] = {
        {"1;250;0;1;1;2", true, 250, false, true, true, 2},
        {"0;10;0;1;0;0", false, 10, false, true, true, 0},  // played implies started
        {"1;250", true, 250, false, false, false, 0},
        {"1;250;0;0;0;2;9;9", true, 250, false, false, false, 2},
        {"2;abc;true;0;1;x", false, 0, false, false, true, 0},
        {";;;;;", false, 0, false, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        store()->setStringForKey("song_record_1", c.stored);
        SongRecordModel* record = reload()->getRecord(1);
        EXPECT_EQ(record->getIsUnlcoked(), c.bought);
        EXPECT_EQ(record->getBestScore(), c.best);
        EXPECT_EQ(record->getIsLiked(), c.liked);
        EXPECT_EQ(record->getIsPlayed(), c.played);
        EXPECT_EQ(record->getIsPlayStart(), c.started);
        EXPECT_EQ(record->getCrownsCount(), c.crowns);
    }
}

TEST_F(SongRecords, SavesWriteTheWholeRecordOnlyWhenSomethingImproves)
{
    SongRecordManager* records = SongRecordManager::getInstance();
    EXPECT_TRUE(records->saveBestScore(2, 250));
    EXPECT_EQ(store()->getStringForKey("song_record_2"), "0;250;0;0;0;0");
    // Removing the key shows whether a save writes: the manager still holds 250 in memory, so an
    // equal or lower score leaves the key absent.
    store()->deleteValueForKey("song_record_2");
    EXPECT_FALSE(records->saveBestScore(2, 250));  // equal: nothing written
    EXPECT_FALSE(records->saveBestScore(2, 100));
    EXPECT_FALSE(store()->hasKey("song_record_2"));

    EXPECT_TRUE(records->saveUnlock(2, true));
    EXPECT_TRUE(records->saveCrownsNum(2, 2));
    EXPECT_FALSE(records->saveCrownsNum(2, 2));
    EXPECT_TRUE(records->saveIsPlayed(2, true));
    EXPECT_TRUE(records->saveIsPlayStarted(2, true));
    // The 250 is back although its key was deleted, because a save writes the record as held in
    // memory.
    EXPECT_EQ(store()->getStringForKey("song_record_2"), "1;250;0;1;1;2");

    // A flag already set is kept and nothing is written, but the answer is true.
    store()->deleteValueForKey("song_record_2");
    EXPECT_TRUE(records->saveIsPlayStarted(2, true));
    EXPECT_TRUE(records->saveIsLike(2, true));
    EXPECT_EQ(store()->getStringForKey("song_record_2"), "1;250;1;1;1;2");
    EXPECT_TRUE(records->saveIsLike(2, false));  // a liked song stays liked
    EXPECT_TRUE(records->getRecord(2)->getIsLiked());
    EXPECT_TRUE(records->getIsPlayed(2));

    // The calls run while the list is built, before the loop checks their answers. Id 99 has no
    // record, so there is nothing to save or read.
    for (bool result : {records->saveBestScore(99, 1), records->saveUnlock(99, true), records->saveIsLike(99, true),
                        records->saveIsPlayed(99, true), records->saveIsPlayStarted(99, true),
                        records->saveCrownsNum(99, 3), records->getIsPlayed(99)})
        EXPECT_FALSE(result);
    records->saveRecord(nullptr);
    EXPECT_EQ(reload()->getRecord(2)->getBestScore(), 250);
}

// A free song is open at once, a gold song once it is bought, and a level song from its level on:
// song 3 needs level 4, so it is closed at 3 and open at 4.
TEST_F(SongRecords, UnlockRuleAndTitles)
{
    SongRecordManager* records = SongRecordManager::getInstance();
    GameData::getInstance()->setLevel(3);
    EXPECT_TRUE(records->getRecord(1)->checkIsUnlocked());
    EXPECT_FALSE(records->getRecord(2)->checkIsUnlocked());
    EXPECT_FALSE(records->getRecord(3)->checkIsUnlocked());
    GameData::getInstance()->setLevel(4);
    EXPECT_TRUE(records->getRecord(3)->checkIsUnlocked());
    records->saveUnlock(2, true);
    EXPECT_TRUE(records->getRecord(2)->checkIsUnlocked());

    MultiLanguageManager* language = MultiLanguageManager::getInstance();
    // Types 3 and 16 get the English title, the same as type 0.
    const struct {
        int language;
        const char* title;
    } titles[] = {{0, "free en"}, {1, "free cn"}, {2, "free tw"}, {3, "free en"}, {8, "free ru"}, {13, "free ar"}, {16, "free en"}};
    for (const auto& t : titles) {
        language->setCurLanguageType(static_cast<LanguageType>(t.language));
        EXPECT_EQ(records->getRecord(1)->getTitle(), t.title) << t.language;
    }
    MultiLanguageManager::destroyInstance();
    records->getRecord(1)->setSongLanguage(nullptr);
    EXPECT_EQ(records->getRecord(1)->getTitle(), "");

    // The level must match exactly: 4 finds song 3 but not song 4, whose level is 0. The price 300
    // of the gold song is not taken for a level, so 300 finds nothing.
    EXPECT_EQ(records->getUnlockSongsForLevel(4).size(), 1u);
    EXPECT_EQ(records->getUnlockSongsForLevel(0).front()->getID(), 4);
    EXPECT_TRUE(records->getUnlockSongsForLevel(300).empty());
}

// The candidates are bought songs and songs that cost nothing, so the gold song 2 appears after
// its purchase and the level song 3 stays out. The fixed seed makes the draws repeatable, and 200
// of them leave room for every candidate to turn up.
TEST_F(SongRecords, RandomSongAmongBoughtAndCostFreeSongs)
{
    SongRecordManager* records = SongRecordManager::getInstance();
    std::set<int> drawn;
    engine::Random::seed(7);
    for (int i = 0; i < 200; ++i)
        drawn.insert(records->getRadomUnlockSong());
    EXPECT_EQ(drawn, (std::set<int>{1, 4}));
    records->saveUnlock(2, true);
    for (int i = 0; i < 200; ++i)
        drawn.insert(records->getRadomUnlockSong());
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 4}));

    // No song at all: -1.
    SongRecordManager::destroyInstance();
    // Both managers must go, as the records are built from the song manager's catalogue. The one
    // song of the new list is gold and not bought, so the draw has no candidate.
    SongManager::destroyInstance();
    writeSongList("{\"song_list\":[" + songEntry(0, 8, "gold", 1, 300) + "]}");
    EXPECT_EQ(SongRecordManager::getInstance()->getRadomUnlockSong(), -1);
}

// Times are seconds since midnight: 23:53:20 is 23*3600 + 53*60 + 20 = 86000 and 00:01:40 is 100.
// The end is smaller than the start, so a day is added: 100 + 86400 - 86000 = 500.
TEST_F(SongRecords, PlayTimeAcrossMidnight)
{
    SongRecordManager* records = SongRecordManager::getInstance();
    EXPECT_EQ(records->finishGamePlay(1), 0);  // nothing timed yet
    engine::Clock::setFixedLocalTime(126, 5, 1, 23, 53, 20, 500000);
    EXPECT_EQ(getCurrentSeconds(), 86000);
    EXPECT_EQ(getCurrentMilliSeconds(), 86000500);
    records->startGamePlay(1);
    EXPECT_EQ(records->getGameStartTimeSeconds(), 86000);
    engine::Clock::setFixedLocalTime(126, 5, 2, 0, 1, 40);
    EXPECT_EQ(records->finishGamePlay(1), 500);
    EXPECT_EQ(records->finishGamePlay(1), 500);  // measured from the same start
    records->startGamePlay(0);
    EXPECT_EQ(records->finishGamePlay(0), 0);
}

TEST_F(SongRecords, SortsByIndexAndLikes)
{
    SongManager::destroyInstance();
    writeSongList("{\"song_list\":[" + songEntry(5, 1, "a") + "," + songEntry(2, 2, "b") + "," + songEntry(9, 3, "c") + "," +
                  songEntry(1, 4, "d") + "," + songEntry(2, 5, "e") + "]}");
    // The stored texts must be there before the record manager is created, since it reads them
    // then.
    store()->setStringForKey("song_record_3", "0;0;1;0;0;0");
    store()->setStringForKey("song_record_5", "0;0;1;1;0;0");
    store()->setStringForKey("song_record_4", "0;80;0;0;1;0");
    SongRecordManager* records = SongRecordManager::getInstance();
    // A song counts here once it is started: song 4 has just that flag, and song 5 is played,
    // which implies it.
    EXPECT_EQ(records->getPlayedSongCount(), 2);
    EXPECT_EQ(records->getBestScore(), 80);
    records->sortByIndex();
    std::vector<int> order;
    for (int i = 0; i < records->getRecordCount(); ++i)
        order.push_back(records->getRecords()[i]->getIndex());
    // Songs 2 and 5 share index 2; both stay, and their order between them is not checked.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 2, 5, 9}));
    records->sortByLike();
    EXPECT_TRUE(records->getRecords()[0]->getIsLiked());
    EXPECT_TRUE(records->getRecords()[1]->getIsLiked());
    EXPECT_FALSE(records->getRecords()[2]->getIsLiked());
}

} // namespace
