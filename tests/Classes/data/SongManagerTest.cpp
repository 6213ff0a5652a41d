/*
 * Tests the song catalogue from reading the list to handing out tiles. The catalogue tests write
 * lists and song files, good and damaged, and check what the manager keeps, what it leaves out and
 * when it reads a file again. The tile tests load a small song and walk through it with next or
 * nextTile, which move a position kept in the manager and its periods, so the order of the calls
 * matters and reset starts the walk over. In the note texts L stands for 8 beats, K for 16 and J
 * for 32, letters add up, and one row is half of baseBeats.
 */
#include <fstream>
#include <sstream>
#include <tuple>

#include "model/SongChapterModel.h"
#include "model/SongModel.h"
#include "model/SongName.h"
#include "model/SongNoteModel.h"
#include "model/SongPeriodModel.h"
#include "tests/Classes/data/SongFixture.h"

namespace {

using songstest::chapterJson;
using songstest::songEntry;
using songstest::songJson;
using SongCatalogueTest = songstest::SongFixture;
using SongTilesTest = songstest::SongFixture;

SongPeriodModel* periodOf(SongManager* manager, int chapter, int period)
{
    // Nothing is checked on the way, so a song must be loaded and both positions must exist.
    return manager->getSong()->getChapter(chapter)->getPeriod(period);
}

// The tiles of the current song, until the end, each as "main names|beats|half tile names|seconds".
std::vector<std::string> allTiles(SongManager* manager, int limit = 100)
{
    std::vector<std::string> tiles;
    // The limit ends the walk even if nextTile never answers null.
    for (int i = 0; i < limit; ++i) {
        std::vector<SongNoteModel*> seconds;
        // A new half tile for each call, because nextTile writes to it only when two short notes
        // share a row. A reused one would show the half of an earlier tile.
        SongNoteModel halfTile;
        SongNoteModel* main = manager->nextTile(seconds, halfTile);
        if (main == nullptr)
            break;
        // A tile without a half has nothing between the bars, and each second note is followed by
        // a space: "c1[K]||e1[L] f1[L] ".
        std::string tile = main->getNoteStr() + "|" + halfTile.getNoteStr() + "|";
        for (const SongNoteModel* second : seconds)
            tile += second->getNoteStr() + " ";
        tiles.push_back(tile);
    }
    return tiles;
}

TEST_F(SongCatalogueTest, ReadsTheSongList)
{
    writeSongList("{\"version\":7,\"song_list\":[" + songEntry(2, 11, "ode", 0, 0, ",\"score\":90,\"tiles\":40,\"new\":true") +
                  "," + songEntry(1, 12, "march", 1, 200) +
                  ",{\"index\":3,\"id\":13,\"name\":\"no titles\"}," + // lacks required members: left out
                  songEntry(4, 14, "level", 2, 5) + "," +
                  songEntry(5, 15, "lock 8", 8, 0) + "," + songEntry(6, 16, "lock -1", -1, 0) + // no such lock: left out
                  "]}\n");                                             // a line break after the Base64
    SongManager* manager = SongManager::getInstance();
    EXPECT_EQ(manager->getVersion(), 7);
    // Of the six entries three stay. One bad entry costs only itself, not the ones behind it.
    ASSERT_EQ(manager->getSongCount(), 3);
    SongModel* ode = manager->getSongByID(11);
    ASSERT_NE(ode, nullptr);
    EXPECT_EQ(ode->getIndex(), 2);
    EXPECT_EQ(ode->getFileName(), "ode");
    EXPECT_EQ(ode->getMaxScore(), 90);
    EXPECT_EQ(ode->getMaxTiles(), 40);
    EXPECT_TRUE(ode->getIsNew());
    EXPECT_EQ(ode->getSongLanguage()->getTID(), "ode");
    EXPECT_EQ(ode->getSongLanguage()->getNameTW(), "ode tw");
    SongModel* march = manager->getSongByID(12);
    EXPECT_EQ(march->getUnlockType(), SONG_UNLOCK_GOLD);
    EXPECT_EQ(march->getUnlockVal(), 200);
    // The score, tile count and new mark may be left out of an entry and then read as 0 and false.
    EXPECT_EQ(march->getMaxScore(), 0);
    EXPECT_FALSE(march->getIsNew());
    // A position counts the songs that were kept and has nothing to do with their index: song 14
    // has index 4 but stands at position 2, because the entry before it was left out.
    EXPECT_EQ(manager->getSongByPosition(2)->getID(), 14);
    EXPECT_EQ(manager->getSongByPosition(3), nullptr);
    EXPECT_EQ(manager->getSongByID(13), nullptr);
    EXPECT_EQ(manager->getSongByID(15), nullptr);
    EXPECT_EQ(manager->getSongByID(16), nullptr);
}

TEST_F(SongCatalogueTest, KeepsTheFirstHundredSongs)
{
    std::string list = "{\"song_list\":[";
    for (int i = 0; i < 120; ++i)
        list += (i > 0 ? "," : "") + songEntry(i, 1000 + i, "s" + std::to_string(i));
    writeSongList(list + "]}");
    SongManager* manager = SongManager::getInstance();
    // The list has no version, which reads as 0.
    EXPECT_EQ(manager->getVersion(), 0);
    EXPECT_EQ(manager->getSongCount(), SongManager::MAX_SONGS);
    // Ids start at 1000, so 1099 is the hundredth song and 1100 the first one dropped.
    EXPECT_NE(manager->getSongByID(1099), nullptr);
    EXPECT_EQ(manager->getSongByID(1100), nullptr);
}

TEST_F(SongCatalogueTest, ReadsTheInstrumentList)
{
    writeSongList("{\"song_list\":[]}");
    // Unlike the song list, this one is plain JSON, so it is written without the encoding.
    writeResource(SongManager::INSTRUMENT_LIST_FILE,
                  "[{\"type\":\"guitar\",\"level\":5},{\"type\":\"bass\",\"level\":8,\"color\":[10,20,30]},"
                  "{\"type\":\"taiko\",\"level\":9,\"color\":[10,20]},{\"type\":\"kazoo\",\"level\":1},"
                  "{\"level\":3},{\"type\":\"musicbox\",\"level\":\"high\"}]");
    std::vector<MusicInstrumentModel*> instruments = SongManager::getInstance()->getSupportInstruments();
    // Two of the six are left out: the one without a type and the one whose level is a text.
    ASSERT_EQ(instruments.size(), 4u);
    EXPECT_EQ(instruments[0]->getType(), MUSIC_INSTRUMENTS_GUITAR);
    EXPECT_EQ(instruments[0]->getLevel(), 5);
    EXPECT_EQ(instruments[0]->getIcon(), "instruments/guitar.png");
    EXPECT_EQ(instruments[0]->getColor(), engine::Color3B(0, 0, 0));
    EXPECT_EQ(instruments[1]->getColor(), engine::Color3B(10, 20, 30));
    // A color needs three parts. With two it is ignored as a whole and stays black, as if none
    // were given.
    EXPECT_EQ(instruments[2]->getColor(), engine::Color3B(0, 0, 0));
    // An unknown type is kept and treated as a piano, but its icon path is still built from the
    // name in the list.
    EXPECT_EQ(instruments[3]->getType(), MUSIC_INSTRUMENTS_PIANO);
    EXPECT_EQ(instruments[3]->getIcon(), "instruments/kazoo.png");
}

TEST_F(SongCatalogueTest, BadOrMissingListsLeaveTheCatalogueEmpty)
{
    const std::string instruments = "[{\"type\":\"guitar\",\"level\":5}]";
    writeResource(SongManager::INSTRUMENT_LIST_FILE, instruments);
    // No song list at all: the instruments are still read.
    EXPECT_EQ(SongManager::getInstance()->getSongCount(), 0);
    // A song list that is absent does not stop the instruments from being read, but one that is
    // there and unusable does, as the loop below shows.
    EXPECT_EQ(SongManager::getInstance()->getSupportInstruments().size(), 1u);

    for (const std::string& list : {std::string("not json"), std::string("[1,2]"), std::string("{\"song_list\":{}}"),
                                    std::string("{\"version\":2}")}) {
        SCOPED_TRACE(list);
        // The lists are read when the manager is created, so each case needs a new one.
        SongManager::destroyInstance();
        writeSongList(list);
        SongManager* manager = SongManager::getInstance();
        EXPECT_EQ(manager->getSongCount(), 0);
        // In the last case the version itself is readable, but without a song list it is not taken
        // over.
        EXPECT_EQ(manager->getVersion(), 0);
        EXPECT_TRUE(manager->getSupportInstruments().empty());
    }
    SongManager::destroyInstance();
    // The song list has to be a valid one here, or the instruments would be skipped for its sake
    // and the test would prove nothing about their own file.
    writeSongList("{\"song_list\":[]}");
    writeResource(SongManager::INSTRUMENT_LIST_FILE, "{\"type\":\"guitar\"}");
    EXPECT_TRUE(SongManager::getInstance()->getSupportInstruments().empty());
}

TEST_F(SongCatalogueTest, LoadsASongWithItsTiming)
{
    // The doubled comma leaves an empty piece between two notes. The second period has neither
    // voice.
    SongManager* manager = catalogueOf({{5, "ode", songJson({chapterJson(120, 32, {{"c1[L],,e1[K]", "(c1&e1)[K],O[J]"}, {"", ""}})})}});
    manager->loadSong(5);
    ASSERT_EQ(manager->getCurSongID(), 5);
    SongModel* song = manager->getSong();
    EXPECT_TRUE(song->getIsSongLoaded());
    ASSERT_EQ(song->getChapterLength(), 1);
    SongChapterModel* chapter = song->getChapter(0);
    EXPECT_EQ(chapter->getBPM(), 120);
    EXPECT_EQ(chapter->getBaseBeats(), 32.0f);
    EXPECT_EQ(chapter->getSong(), song);
    ASSERT_EQ(chapter->getPeriodLength(), 2);
    SongPeriodModel* period = chapter->getPeriod(0);
    EXPECT_EQ(period->getChapterModel(), chapter);
    // The empty piece makes no note and takes no tile index, so e1 below is tile 1 and not 2. The
    // chord in brackets is a single note.
    ASSERT_EQ(period->getMainLength(), 2);
    ASSERT_EQ(period->getSecondLength(), 2);
    EXPECT_EQ(chapter->getPeriod(1)->getMainLength(), 0);

    const SongNoteModel* first = period->getMainNote(0);
    const SongNoteModel* second = period->getMainNote(1);
    EXPECT_EQ(first->getTileIndex(), 0);
    EXPECT_EQ(second->getTileIndex(), 1);
    EXPECT_EQ(first->getPeriodModel(), period);
    EXPECT_FLOAT_EQ(first->getPlayTime(), 0.125f);  // 8 × 60 / (120 × 32)
    // The length is counted in rows. A row is half of baseBeats, here 16 beats, so 8 beats give
    // 0.5, 16 give 1 and 32 give 2.
    EXPECT_FLOAT_EQ(first->getTileLength(), 0.5f);
    EXPECT_FLOAT_EQ(second->getPlayTime(), 0.25f);
    EXPECT_FLOAT_EQ(second->getTileLength(), 1.0f);
    const SongNoteModel* chord = period->getSecondNote(0);
    EXPECT_FLOAT_EQ(chord->getPlayTime(), 0.25f);
    EXPECT_FLOAT_EQ(chord->getTileLength(), 1.0f);
    // Each voice counts its own tiles from 0.
    EXPECT_EQ(chord->getTileIndex(), 0);
    EXPECT_FLOAT_EQ(period->getSecondNote(1)->getPlayTime(), 0.5f);
    EXPECT_FLOAT_EQ(period->getSecondNote(1)->getTileLength(), 2.0f);
}

TEST_F(SongCatalogueTest, LoadsEachFileOnceAndUnknownIdsClearTheSong)
{
    SongManager* manager = catalogueOf({{5, "ode", songJson({chapterJson(120, 32, {{"c1[K],d1[K]", ""}})})}});
    manager->loadSong(5);
    std::vector<SongNoteModel*> seconds;
    // Moves the position off the first note, so that the same answer after the second load shows
    // it went back to the start.
    EXPECT_EQ(manager->next(seconds)->getNoteStr(), "c1[K]");

    // The second load reads nothing (the file is gone by now) and starts the song over.
    removeResource("song/ode");
    manager->loadSong(5);
    EXPECT_TRUE(manager->getSong()->getIsSongLoaded());
    EXPECT_EQ(manager->next(seconds)->getNoteStr(), "c1[K]");

    manager->loadSong(404);
    // The song that was loaded does not stay current when an unknown id is asked for. The id falls
    // back to 0 and next has nothing to give.
    EXPECT_EQ(manager->getSong(), nullptr);
    EXPECT_EQ(manager->getCurSongID(), 0);
    EXPECT_EQ(manager->next(seconds), nullptr);

    // A position outside the table loads the first song.
    manager->loadSongByIndex(-3);
    EXPECT_EQ(manager->getCurSongID(), 5);
    // Clears the current song first, or the check below would pass without any load. With one
    // song, position 1 is just past the end.
    manager->loadSong(404);
    manager->loadSongByIndex(1);
    EXPECT_EQ(manager->getCurSongID(), 5);
}

TEST_F(SongCatalogueTest, UnreadableFilesStayUnloadedAndAreTriedAgain)
{
    SongManager* manager = catalogueOf({{1, "bad", "{\"chapters\":"}, {2, "nochapters", "{\"title\":1}"}});
    removeResource("song/missing");
    manager->loadSong(1);
    // The song becomes current although its file could not be read, so callers have to ask
    // getIsSongLoaded and not only look at the id.
    EXPECT_EQ(manager->getCurSongID(), 1);
    EXPECT_FALSE(manager->getSong()->getIsSongLoaded());
    writeSongFile("bad", songJson({chapterJson(100, 16, {{"c1[K]", ""}})}));
    // A failed load is not remembered: the same call reads the file again and now succeeds.
    manager->loadSong(1);
    EXPECT_TRUE(manager->getSong()->getIsSongLoaded());
    EXPECT_EQ(manager->getSong()->getChapterLength(), 1);

    // A file without "chapters" still counts as loaded, with no chapter.
    manager->loadSong(2);
    EXPECT_TRUE(manager->getSong()->getIsSongLoaded());
    EXPECT_EQ(manager->getSong()->getChapterLength(), 0);
    std::vector<SongNoteModel*> seconds;
    SongNoteModel half;
    // With no chapter there is no period to take a tile from, and nextTile answers null from the
    // first call.
    EXPECT_EQ(manager->nextTile(seconds, half), nullptr);
}

TEST_F(SongCatalogueTest, RefusesChaptersWithoutTempoOrBaseBeat)
{
    // Five of the six chapters have a tempo or base beat that is zero, negative or not a number.
    // Both are divisors in the play time of a note, so such a chapter cannot be timed.
    SongManager* manager = catalogueOf({{1, "tempo", songJson({chapterJson(0, 32, {{"c1[K]", ""}}), chapterJson(120, 0, {{"d1[K]", ""}}),
                                                               chapterJson(-5, 32, {{"e1[K]", ""}}), chapterJson(120, -1, {{"f1[K]", ""}}),
                                                               "{\"bpm\":\"fast\",\"baseBeats\":32,\"periods\":[]}",
                                                               chapterJson(90, 16, {{"g1[K]", ""}})})}});
    manager->loadSong(1);
    SongModel* song = manager->getSong();
    // The good chapter was the last in the file and is now chapter 0: refused chapters leave no
    // gap.
    ASSERT_EQ(song->getChapterLength(), 1);
    EXPECT_EQ(song->getChapter(0)->getBPM(), 90);
    EXPECT_EQ(periodOf(manager, 0, 0)->getMainNote(0)->getNoteStr(), "g1[K]");
}

TEST_F(SongCatalogueTest, AVoiceIsTheFirstMemberOfItsName)
{
    // A member named twice counts once, the first time, even when that one is not a text.
    const std::string chapter = "{\"bpm\":120,\"baseBeats\":32,\"periods\":["
                                "{\"second\":5,\"main\":\"c1[K]\",\"mainly\":\"a1[K]\",\"main\":\"d1[K]\","
                                "\"second\":\"e1[K]\"},"
                                "{\"secondary\":\"g1[K]\",\"second\":\"f1[K]\"}]}";
    SongManager* manager = catalogueOf({{1, "twice", songJson({chapter})}});
    manager->loadSong(1);
    // The names must match in full, so "mainly" and "secondary" are passed over. The first
    // "second" is a number, which leaves the voice empty; the later text under that name does not
    // step in for it.
    const SongPeriodModel* first = periodOf(manager, 0, 0);
    ASSERT_EQ(first->getMainLength(), 1);
    EXPECT_EQ(first->getMainNote(0)->getNoteStr(), "c1[K]");
    EXPECT_EQ(first->getSecondLength(), 0);
    const SongPeriodModel* second = periodOf(manager, 0, 1);
    EXPECT_EQ(second->getMainLength(), 0);
    ASSERT_EQ(second->getSecondLength(), 1);
    EXPECT_EQ(second->getSecondNote(0)->getNoteStr(), "f1[K]");
}

TEST_F(SongCatalogueTest, IgnoresWhatDoesNotFitTheModel)
{
    std::string manyNotes;
    for (int i = 0; i < 210; ++i)
        manyNotes += (i > 0 ? "," : "") + std::string("c1[K]");
    // Every level goes over its limit at once: 210 notes, 105 periods and 12 chapters. What is too
    // much is dropped from the end while the song still loads.
    std::vector<std::pair<std::string, std::string>> manyPeriods(105, {"c1[K]", ""});
    manyPeriods[0] = {manyNotes, manyNotes};
    std::vector<std::string> chapters(12, chapterJson(120, 32, manyPeriods));
    SongManager* manager = catalogueOf({{1, "huge", songJson(chapters)}});
    manager->loadSong(1);
    SongModel* song = manager->getSong();
    EXPECT_EQ(song->getChapterLength(), SongModel::MAX_CHAPTERS);
    EXPECT_EQ(song->getChapter(9)->getPeriodLength(), SongChapterModel::MAX_PERIODS);
    EXPECT_EQ(periodOf(manager, 0, 0)->getMainLength(), SongPeriodModel::MAX_NOTES);
    EXPECT_EQ(periodOf(manager, 0, 0)->getSecondLength(), SongPeriodModel::MAX_NOTES);
    // The index runs on to the last note kept, so the cut does not disturb the numbering.
    EXPECT_EQ(periodOf(manager, 0, 0)->getMainNote(199)->getTileIndex(), 199);
}

TEST_F(SongCatalogueTest, NoteIndexAddsUnknownNames)
{
    SongManager* manager = SongManager::getInstance();
    EXPECT_EQ(manager->getNoteIndex("A-2"), 0);
    EXPECT_EQ(manager->getNoteIndex("c1"), 39);
    EXPECT_EQ(manager->getNoteIndex("mute"), 89);
    // An unknown name answers 0, the same as "A-2", so the result alone does not tell the two
    // apart. The second call checks that asking once has not changed the answer.
    EXPECT_EQ(manager->getNoteIndex("h9"), 0);
    EXPECT_EQ(manager->getNoteIndex("h9"), 0);
}

TEST_F(SongTilesTest, SecondNotesBelongToTheTileTheyStartIn)
{
    // beats 16 16 with seconds 8 8 8 8; then 16 16 with seconds 24 8.
    SongManager* manager = catalogueOf({{1, "s", songJson({chapterJson(120, 16, {{"c1[K],d1[K]", "e1[L],f1[L],g1[L],a1[L]"},
                                                                                  {"c2[K],d2[K]", "e2[KL],f2[L]"}})})}});
    manager->loadSong(1);
    // A tile takes the second notes that start before its own beats end. In the second period the
    // tiles cover beats 0 to 16 and 16 to 32, and the second notes start at 0 and 24. So e2
    // belongs to c2 although it sounds on into d2, and f2 belongs to d2.
    EXPECT_EQ(allTiles(manager), (std::vector<std::string>{"c1[K]||e1[L] f1[L] ", "d1[K]||g1[L] a1[L] ",
                                                           "c2[K]||e2[KL] ", "d2[K]||f2[L] "}));
    EXPECT_TRUE(manager->getIsSongFinished());
    // Holds one entry so that the check after the call can see whether the vector was touched.
    std::vector<SongNoteModel*> seconds{nullptr};
    SongNoteModel half;
    EXPECT_EQ(manager->nextTile(seconds, half), nullptr);
    EXPECT_EQ(seconds.size(), 1u); // left as it was after the end
}

TEST_F(SongTilesTest, ShortNotesOfOnePeriodShareARow)
{
    // baseBeats 32: beats 8 fill half a row, 16 a whole one.
    SongManager* manager = catalogueOf({{1, "s", songJson({chapterJson(120, 32, {{"c1[L],d1[L],e1[L],f1[K]", "g1[K],a1[K]"},
                                                                                  {"c2[L]", ""},
                                                                                  {"d2[L],e2[K]", ""}})})}});
    manager->loadSong(1);
    std::vector<SongNoteModel*> seconds;
    SongNoteModel half;
    SongNoteModel* tile = manager->nextTile(seconds, half);
    EXPECT_EQ(tile->getNoteStr(), "c1[L]");
    // The second note of the pair comes back through the caller's object, while the first is the
    // return value.
    EXPECT_EQ(half.getNoteStr(), "d1[L]");
    EXPECT_FLOAT_EQ(half.getTileLength(), 0.5f);
    ASSERT_EQ(seconds.size(), 1u);  // the pair's 16 beats hold the first second note only
    // One call used up two main notes, so the period stands at note 2 and at 8 + 8 = 16 beats. The
    // second note a1 starts exactly there and waits for the next tile.
    EXPECT_EQ(periodOf(manager, 0, 0)->getCurMainIndex(), 2);
    EXPECT_EQ(periodOf(manager, 0, 0)->getMainBeatsIndex(), 16);

    // Short then whole: no half tile, the whole note comes next on its own.
    SongNoteModel untouched;
    // e1 and f1 together make 24 beats, more than the 16 of a row, so they are not joined.
    EXPECT_EQ(manager->nextTile(seconds, untouched)->getNoteStr(), "e1[L]");
    EXPECT_EQ(untouched.getNoteStr(), "");
    EXPECT_EQ(manager->nextTile(seconds, untouched)->getNoteStr(), "f1[K]");
    // The last short note of a period is never joined with the next period's first.
    EXPECT_EQ(manager->nextTile(seconds, untouched)->getNoteStr(), "c2[L]");
    EXPECT_EQ(manager->nextTile(seconds, untouched)->getNoteStr(), "d2[L]");
    EXPECT_EQ(untouched.getNoteStr(), "");
    // Only the main note e2 is left, and the song counts as finished once that last tile has been
    // handed out.
    EXPECT_FALSE(manager->getIsSongFinished());
    EXPECT_EQ(manager->nextTile(seconds, untouched)->getNoteStr(), "e2[K]");
    EXPECT_TRUE(manager->getIsSongFinished());
}

TEST_F(SongTilesTest, ReplayIsTheSameWhenBothVoicesHaveTheSameBeats)
{
    SongManager* manager = catalogueOf({{1, "even", songJson({chapterJson(120, 16, {{"c1[K],d1[K]", "e1[K],f1[K]"}})})}});
    manager->loadSong(1);
    const std::vector<std::string> firstPlay = allTiles(manager);
    manager->reset();
    // reset takes back the finished mark as well as the position.
    EXPECT_FALSE(manager->getIsSongFinished());
    EXPECT_EQ(allTiles(manager), firstPlay);
}

TEST_F(SongTilesTest, ReplayTakesSecondNotesEarlierWhenTheSecondVoiceIsShort)
{
    // Main 16,16; second 16 then 8: after one play main beats are 32 and second beats 24, so
    // on the replay both second notes start within the first tile's beats.
    SongManager* manager = catalogueOf({{1, "s", songJson({chapterJson(120, 16, {{"c1[K],d1[K]", "e1[K],f1[L]"}})})}});
    manager->loadSong(1);
    EXPECT_EQ(allTiles(manager), (std::vector<std::string>{"c1[K]||e1[K] ", "d1[K]||f1[L] "}));
    manager->reset();
    // The beat counts carry over a reset. The first tile of the replay ends at 32 + 16 = 48, and
    // the second notes start at 24 and 40, both before that, so nothing is left for d1. With equal
    // voices both counts start from 32 and the tiles come out as before.
    EXPECT_EQ(allTiles(manager), (std::vector<std::string>{"c1[K]||e1[K] f1[L] ", "d1[K]||"}));
}

TEST_F(SongTilesTest, EmptyPeriods)
{
    // A period is empty when its main voice is: the e1 in the second one never comes out.
    SongManager* manager = catalogueOf({{1, "s", songJson({chapterJson(120, 16, {{"c1[K]", ""}, {"", "e1[K]"}, {"d1[K]", ""}})})}});
    manager->loadSong(1);
    // next passes over the empty period, answering null once.
    std::vector<SongNoteModel*> seconds;
    EXPECT_EQ(manager->next(seconds)->getNoteStr(), "c1[K]");
    EXPECT_EQ(manager->next(seconds), nullptr);
    EXPECT_EQ(manager->next(seconds)->getNoteStr(), "d1[K]");
    EXPECT_TRUE(manager->getIsSongFinished());

    // nextTile stops at it, without moving and without finishing the song.
    manager->reset();
    EXPECT_EQ(allTiles(manager), (std::vector<std::string>{"c1[K]||"}));
    // So a null from nextTile does not mean that the song is over. Only getIsSongFinished tells
    // the two apart.
    EXPECT_FALSE(manager->getIsSongFinished());
}

TEST_F(SongTilesTest, ScoreToolCountsScoresAndWritesItsReport)
{
    // Four one-row tiles, one two-row tile, one pair of half-row notes and an all-rest tile.
    SongManager* manager = catalogueOf({{1, "s", songJson({chapterJson(120, 32, {{"c1[K],d1[K],e1[K],f1[K],g1[J],a1[L],b1[L],O[K]", "O[K]"}})})},
                                        {2, "t", songJson({chapterJson(60, 16, {{"c1[JK]", ""}})})}});
    // No song has been loaded before this call: the tool goes through the whole catalogue and
    // reads the files itself.
    manager->calculateTilesScores();
    SongModel* song = manager->getSongByID(1);
    // Four one-row tiles give 4 and the two-row tile gives 2 + 1 = 3. The pair and the rest bring
    // the remaining 2.
    EXPECT_EQ(song->getMaxScore(), 9);
    EXPECT_EQ(song->getMaxTiles(), 7);
    // Here 16 beats last 0.25 seconds. The pair counts with 0.125, the time of one of its notes,
    // and the rest with its full length.
    EXPECT_FLOAT_EQ(song->getPlayTime(), 4 * 0.25f + 0.5f + 0.125f + 0.25f);
    EXPECT_EQ(manager->getSongByID(2)->getMaxScore(), 7); // 48 × 2 / 16 = 6 rows: 6 + 1
    // The report goes to the writable folder. If it could not be opened, the text would be empty
    // and the comparison below would fail.
    std::ifstream report(writablePath() + "output/song_info_print.txt");
    std::stringstream text;
    text << report.rdbuf();
    EXPECT_EQ(text.str(), "{\"info_list\":[{\"index\":0,\"name\":\"s\",\"score\":9,\"tiles\":7},"
                          "{\"index\":1,\"name\":\"t\",\"score\":7,\"tiles\":1}]}");
}

} // namespace
