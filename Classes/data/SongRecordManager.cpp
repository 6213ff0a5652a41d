/*
 * Keeps a table of song records in memory and mirrors it to the key-value store as one text line
 * per song. The first getInstance() call builds the table: init() copies catalogue data into new
 * records and loadRecord() lays the stored progress over it. The save methods find a record by id,
 * change it and hand it to saveRecord(), which rewrites the whole line. Queries and sorts share
 * that table, so a sort changes the order later callers see. For a play time, startGamePlay() must
 * come before finishGamePlay().
 */
#include "data/SongRecordManager.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "data/GameData.h"
#include "data/LocalTime.h"
#include "data/SongManager.h"
#include "data/SongRecordModel.h"
#include "engine/base/Log.h"
#include "engine/platform/Random.h"
#include "engine/storage/KeyValueStore.h"
#include "model/SongModel.h"

namespace {

const char* const kTag = "SongRecordManager";
constexpr long SECONDS_PER_DAY = 86400;

std::string keyOf(int songId)
{
    return SongRecordManager::KEY_PREFIX + std::to_string(songId);
}

// A stored flag is set only when its piece reads as exactly 1.
bool flagOf(const std::string& piece)
{
    return std::atoi(piece.c_str()) == 1;
}

} // namespace

SongRecordManager* SongRecordManager::_instance = nullptr;

SongRecordManager* SongRecordManager::getInstance()
{
    if (_instance == nullptr) {
        // The pointer is set before init() runs, so a getInstance() call made during init() gets
        // this object instead of building a second one.
        _instance = new SongRecordManager();
        _instance->init();
    }
    return _instance;
}

void SongRecordManager::destroyInstance()
{
    delete _instance;
    _instance = nullptr;
}

SongRecordManager::SongRecordManager() = default;

SongRecordManager::~SongRecordManager()
{
    for (SongRecordModel*& record : m_records) {
        if (record != nullptr)
            record->release();
        record = nullptr;
    }
}

void SongRecordManager::init()
{
    m_RecordCount = 0;
    m_GameStartTimeSeconds = 0;
    m_timedSongId = 0;
    SongManager* songs = SongManager::getInstance();
    const int count = songs->getSongCount();
    if (count > MAX_RECORDS)
        engine::log::warn(kTag, "the catalogue holds %d songs; records are kept for the first %d", count,
                          MAX_RECORDS);
    // A missing song leaves no hole, because the write position is m_RecordCount and not i: songs
    // at positions 0 and 2 fill entries 0 and 1. The sorts rely on this, as they read entries
    // below m_RecordCount without a null check.
    for (int i = 0; i < count && i < MAX_RECORDS; ++i) {
        SongModel* song = songs->getSongByPosition(i);
        if (song == nullptr)
            continue;
        SongRecordModel* record = new SongRecordModel();
        record->setIndex(song->getIndex());
        record->setID(song->getID());
        record->setSongLanguage(song->getSongLanguage());
        record->setUnlockType(song->getUnlockType());
        record->setUnlockVal(song->getUnlockVal());
        record->setIsNew(song->getIsNew());
        record->setMaxScore(song->getMaxScore());
        record->setMaxTiles(song->getMaxTiles());
        // loadRecord() builds its key from the record's id, so setID() has to come first. A song
        // with nothing stored keeps the model's defaults.
        loadRecord(record);
        m_records[m_RecordCount++] = record;
    }
}

void SongRecordManager::loadRecord(SongRecordModel* record)
{
    const std::string stored = engine::KeyValueStore::getInstance()->getStringForKey(keyOf(record->getID()).c_str(), "");
    if (!stored.empty()) {
        // The order of the pieces is the one saveRecord() writes. The line "1;1200;0;1;0;2" gives
        // unlocked, best score 1200, not liked, played, not started and 2 crowns. The size checks
        // let a shorter line load with defaults for the rest, so a new field belongs at the end.
        const std::vector<std::string> pieces = split(stored, ";");
        const size_t n = pieces.size();
        if (n > 0)
            record->setIsUnlcoked(flagOf(pieces[0]));
        if (n > 1)
            record->setBestScore(std::atoi(pieces[1].c_str()));
        if (n > 2)
            record->setIsLiked(flagOf(pieces[2]));
        if (n > 3)
            record->setIsPlayed(flagOf(pieces[3]));
        if (n > 4)
            record->setIsPlayStart(flagOf(pieces[4]));
        if (n > 5)
            record->setCrownsCount(std::atoi(pieces[5].c_str()));
    }
    // A played song has been started, whatever the stored flag says.
    record->setIsPlayStart(record->getIsPlayStart() || record->getIsPlayed());
}

SongRecordModel* SongRecordManager::getRecord(int songId) const
{
    for (int i = 0; i < m_RecordCount; ++i) {
        if (m_records[i] != nullptr && m_records[i]->getID() == songId)
            return m_records[i];
    }
    return nullptr;
}

void SongRecordManager::saveRecord(SongRecordModel* record)
{
    if (record == nullptr)
        return;
    // Four one-digit flags, two 32-bit ints of at most 11 characters, five separators and the end
    // mark need 32 bytes, well below 96.
    char text[96];
    std::snprintf(text, sizeof text, "%d;%d;%d;%d;%d;%d", record->getIsUnlcoked() ? 1 : 0, record->getBestScore(),
                  record->getIsLiked() ? 1 : 0, record->getIsPlayed() ? 1 : 0, record->getIsPlayStart() ? 1 : 0,
                  record->getCrownsCount());
    engine::KeyValueStore::getInstance()->setStringForKey(keyOf(record->getID()).c_str(), text);
}

bool SongRecordManager::saveIsPlayStarted(int songId, bool started)
{
    SongRecordModel* record = getRecord(songId);
    if (record == nullptr)
        return false;
    // The mark goes one way: once it is set, a call with false changes and writes nothing, and the
    // result is still true because the song was found.
    if (!record->getIsPlayStart()) {
        record->setIsPlayStart(started);
        saveRecord(record);
    }
    return true;
}

bool SongRecordManager::saveIsPlayed(int songId, bool played)
{
    SongRecordModel* record = getRecord(songId);
    if (record == nullptr)
        return false;
    if (!record->getIsPlayed()) {
        record->setIsPlayed(played);
        saveRecord(record);
    }
    return true;
}

bool SongRecordManager::getIsPlayed(int songId) const
{
    SongRecordModel* record = getRecord(songId);
    return record != nullptr && record->getIsPlayed();
}

bool SongRecordManager::saveIsLike(int songId, bool liked)
{
    SongRecordModel* record = getRecord(songId);
    if (record == nullptr)
        return false;
    if (!record->getIsLiked()) {
        record->setIsLiked(liked);
        saveRecord(record);
    }
    return true;
}

bool SongRecordManager::saveUnlock(int songId, bool unlocked)
{
    SongRecordModel* record = getRecord(songId);
    if (record == nullptr)
        return false;
    record->setIsUnlcoked(unlocked);
    saveRecord(record);
    return true;
}

bool SongRecordManager::saveBestScore(int songId, int score)
{
    SongRecordModel* record = getRecord(songId);
    // False means an unknown song or a score that does not beat the old one; an equal score is not
    // written again.
    if (record == nullptr || record->getBestScore() >= score)
        return false;
    record->setBestScore(score);
    saveRecord(record);
    return true;
}

bool SongRecordManager::saveCrownsNum(int songId, int crowns)
{
    SongRecordModel* record = getRecord(songId);
    if (record == nullptr || record->getCrownsCount() >= crowns)
        return false;
    record->setCrownsCount(crowns);
    saveRecord(record);
    return true;
}

void SongRecordManager::startGamePlay(int songId)
{
    m_timedSongId = songId;
    setGameStartTimeSeconds(getCurrentSeconds());
}

int SongRecordManager::finishGamePlay(int)
{
    if (m_timedSongId <= 0)
        return 0;
    const long now = getCurrentSeconds();
    const long start = getGameStartTimeSeconds();
    // The times are seconds of the day, so a smaller end time means midnight has passed: start
    // 86390 and end 10 give 10 + 86400 - 86390 = 20 seconds. A play longer than a day comes out
    // short by whole days.
    return static_cast<int>(now >= start ? now - start : now + SECONDS_PER_DAY - start);
}

int SongRecordManager::getRadomUnlockSong()
{
    int count = 0;
    for (int i = 0; i < MAX_RECORDS; ++i) {
        const SongRecordModel* record = m_records[i];
        if (record != nullptr && (record->getIsUnlcoked() || record->getUnlockVal() == 0))
            m_candidates[count++] = record->getID();
    }
    if (count == 0)
        return -1;
    return m_candidates[engine::Random::randomInt() % count];
}

std::vector<SongRecordModel*> SongRecordManager::getUnlockSongsForLevel(int level) const
{
    std::vector<SongRecordModel*> songs;
    for (int i = 0; i < m_RecordCount; ++i) {
        SongRecordModel* record = m_records[i];
        if (record != nullptr && record->getUnlockType() == SONG_UNLOCK_LEVEL && record->getUnlockVal() == level)
            songs.push_back(record);
    }
    return songs;
}

void SongRecordManager::sortByIndex()
{
    quickSortByIndex(0, m_RecordCount - 1);
}

void SongRecordManager::quickSortByIndex(int first, int last)
{
    if (first < 0 || last >= m_RecordCount || first >= last)
        return;
    // The first record is lifted out as the pivot, leaving a gap that the inner loops fill in turn
    // from the right and from the left. Indexes 3, 1, 2 become 2, 1, 3 after one pass, and the
    // recursion then sorts the 2, 1 before the pivot.
    SongRecordModel* pivot = m_records[first];
    int i = first;
    int j = last;
    while (i < j) {
        while (i < j && m_records[j]->getIndex() >= pivot->getIndex())
            --j;
        m_records[i] = m_records[j];
        while (i < j && m_records[i]->getIndex() <= pivot->getIndex())
            ++i;
        m_records[j] = m_records[i];
    }
    m_records[i] = pivot;
    quickSortByIndex(first, i - 1);
    quickSortByIndex(i + 1, last);
}

void SongRecordManager::sortByLike()
{
    // j searches ahead of i for the next liked record and does not move back, so one pass is
    // enough. With B and D liked, a, B, c, D becomes B, D, c, a: the liked ones keep their order,
    // the others may not.
    int j = 0;
    for (int i = 0; i < m_RecordCount; ++i) {
        if (m_records[i]->getIsLiked())
            continue;
        while (j < m_RecordCount) {
            if (j > i && m_records[j]->getIsLiked()) {
                SongRecordModel* liked = m_records[j];
                m_records[j] = m_records[i];
                m_records[i] = liked;
                ++j;
                break;
            }
            ++j;
        }
    }
}

int SongRecordManager::getPlayedSongCount() const
{
    int count = 0;
    for (int i = 0; i < m_RecordCount; ++i) {
        // Counts songs that have been started, finished or not; loadRecord() sets this mark for
        // stored played songs as well.
        if (m_records[i] != nullptr && m_records[i]->getIsPlayStart())
            ++count;
    }
    return count;
}

int SongRecordManager::getBestScore() const
{
    int best = 0;
    for (int i = 0; i < m_RecordCount; ++i) {
        if (m_records[i] != nullptr && m_records[i]->getBestScore() > best)
            best = m_records[i]->getBestScore();
    }
    return best;
}
