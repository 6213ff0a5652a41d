#pragma once

#include <vector>

#include "engine/base/Ref.h"

class SongRecordModel;

// One record per catalogue song, loaded from the key-value store at start and written back
// whole on every change; it also answers the unlock rule for the song list. Engine thread only.
class SongRecordManager : public engine::Ref {
public:
    static constexpr int MAX_RECORDS = 100;
    static constexpr const char* KEY_PREFIX = "song_record_";

    static SongRecordManager* getInstance();
    // Deletes the manager and its records; the next getInstance builds them again (tests).
    static void destroyInstance();

    void init();

    // The table; the first getRecordCount() entries are filled.
    SongRecordModel* const* getRecords() const { return m_records; }
    SongRecordModel* getRecord(int songId) const;
    void saveRecord(SongRecordModel* record);

    bool saveIsPlayStarted(int songId, bool started);
    bool saveIsPlayed(int songId, bool played);
    bool getIsPlayed(int songId) const;
    bool saveIsLike(int songId, bool liked);
    bool saveUnlock(int songId, bool unlocked);
    bool saveBestScore(int songId, int score);
    bool saveCrownsNum(int songId, int crowns);

    void startGamePlay(int songId);
    // Seconds since startGamePlay, across midnight too; 0 when no song is being timed.
    int finishGamePlay(int songId);

    // A random song that was bought or costs nothing; -1 when there is none.
    int getRadomUnlockSong();
    // The level songs that the given level unlocks, in table order.
    std::vector<SongRecordModel*> getUnlockSongsForLevel(int level) const;

    void sortByIndex();
    void quickSortByIndex(int first, int last);
    void sortByLike();
    int getPlayedSongCount() const;
    int getBestScore() const;

    virtual int getRecordCount() const { return m_RecordCount; }
    virtual void setRecordCount(int count) { m_RecordCount = count; }
    virtual long getGameStartTimeSeconds() const { return m_GameStartTimeSeconds; }
    virtual void setGameStartTimeSeconds(long seconds) { m_GameStartTimeSeconds = seconds; }

    ~SongRecordManager() override;

private:
    SongRecordManager();
    void loadRecord(SongRecordModel* record);

    static SongRecordManager* _instance;

    int m_RecordCount = 0;                       // records built, 0 to MAX_RECORDS
    long m_GameStartTimeSeconds = 0;             // time of day at which the timed play started
    int m_timedSongId = 0;                       // song being timed; 0 or less: none
    SongRecordModel* m_records[MAX_RECORDS] = {}; // entry i is the record of catalogue song i
    int m_candidates[MAX_RECORDS] = {};          // scratch space of getRadomUnlockSong
};
