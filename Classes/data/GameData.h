#pragma once

#include <functional>
#include <string>
#include <vector>

// Cuts a text at every occurrence of the separator and returns every piece: empty pieces
// between two separators, and the piece after the last separator, are kept, so the empty text
// gives one empty piece. An empty separator gives the text as its only piece.
std::vector<std::string> split(std::string text, std::string separator);

// Today's local date: the full year, the month 1 to 12, the day of the month 1 to 31 and the
// day of the year 0 to 365.
void getYDay(int& year, int& month, int& day, int& yday);

// The player profile: gold, the level that follows from the games played, a play count per
// challenge, the sound switch, the relive of the day, and the interstitial pacing. Every
// stored value is written the moment its setter runs.
class GameData final {
public:
    // Room for the play counts of the challenge ids 0 to 35.
    static constexpr int PLAY_COUNT_SIZE = 36;
    static constexpr int MAX_LEVEL = 99;
    static constexpr int RELIVE_GOLDS = 50;
    // Every third interstitial request is a showing turn.
    static constexpr int INTERSTITIAL_TURN = 3;

    static GameData* getInstance();
    // Deletes the instance so that the next getInstance loads it again (tests, shutdown).
    static void destroyInstance();

    void initData();
    void initKey();

    // ---- the stored-value helpers ----
    int loadIntDataByKey(std::string key, int defaultValue);
    std::string loadStringDataByKey(std::string key, std::string defaultValue);
    void saveDataByKeyValue(std::string key, int value);
    void saveDataByKeyValue(std::string key, std::string value);

    // ---- level and plays ----
    // Games that complete the current level; 0 from the last level on.
    int getLevelUpNeedTimes() const;
    // Gold for reaching the current level.
    int getLevelUpRewardGolds() const;
    // Counts one game of a challenge id; true when the level rose. An id outside the play
    // counts is refused with a log line.
    bool addGamePlayed(int index);
    int getPlayCount(int index) const;

    // ---- relive ----
    bool hasFreeRelivedToday() const;
    void useFreeRelivedToday();
    bool hasEnoughGoldsForRelive() const;
    void useGoldsRelive();

    // ---- ads ----
    // Counts the call and runs the continuation, always, before anything is shown; every
    // third call also shows an interstitial when one is loaded. True on a showing turn.
    bool showInterstitialAd(bool flag, std::function<void()> continuation);
    void requestInterstitialAd();
    void showInterstitialAdForcly();
    bool isShowInterstitialAdNow() const;
    void setBannterAdsVisible(bool visible);

    std::vector<std::string> split(std::string text, std::string separator) const;

    virtual float getBlockMoveSpeed() const { return m_BlockMoveSpeed; }
    virtual void setBlockMoveSpeed(float speed) { m_BlockMoveSpeed = speed; }
    virtual float getArcadeTilesSpeed() const { return m_ArcadeTilesSpeed; }
    virtual void setArcadeTilesSpeed(float speed) { m_ArcadeTilesSpeed = speed; }
    virtual int getGoldNum() const { return m_GoldNum; }
    virtual void setGoldNum(int golds);
    // Adds a reward to the gold, stopping at the largest int: a save may already hold that much.
    void addGoldNum(int golds);
    virtual int getLevel() const { return m_Level; }
    virtual void setLevel(int level) { m_Level = level; }
    virtual bool getIsVoiceEnable() const { return m_IsVoiceEnable; }
    virtual void setIsVoiceEnable(bool enable);
    virtual int getChallengeRankType() const { return m_ChallengeRankType; }
    virtual void setChallengeRankType(int type);
    virtual int getFullAdsShowTimes() const { return m_FullAdsShowTimes; }
    virtual void setFullAdsShowTimes(int times);
    virtual int getIsHomeOpenFromOver() const { return m_IsHomeOpenFromOver; }
    virtual void setIsHomeOpenFromOver(int flag) { m_IsHomeOpenFromOver = flag; }
    virtual float getBlockUnitWidth() const { return m_BlockUnitWidth; }
    virtual void setBlockUnitWidth(float width) { m_BlockUnitWidth = width; }
    virtual float getBlockUnitHeight() const { return m_BlockUnitHeight; }
    virtual void setBlockUnitHeight(float height) { m_BlockUnitHeight = height; }
    virtual bool getIsWorldBestRecordSynced() const { return m_IsWorldBestRecordSynced; }
    virtual void setIsWorldBestRecordSynced(bool synced) { m_IsWorldBestRecordSynced = synced; }
    virtual int getGamesPlayedTotalTimes() const { return m_GamesPlayedTotalTimes; }
    virtual void setGamesPlayedTotalTimes(int times) { m_GamesPlayedTotalTimes = times; }
    virtual int getCurrentLevelPlayedTimes() const { return m_CurrentLevelPlayedTimes; }
    virtual void setCurrentLevelPlayedTimes(int times) { m_CurrentLevelPlayedTimes = times; }
    virtual int getSongSelectVersion() const { return m_SongSelectVersion; }
    virtual void setSongSelectVersion(int version);

    // Deletes the profile when the process ends.
    class CGarbo {
    public:
        ~CGarbo();
    };
    static CGarbo Garbo;

private:
    // A local date; a record that holds no day has year -1 and matches no date.
    struct DateRecord {
        int year = -1;
        int month = 0;  // 1 to 12
        int day = 0;    // 1 to 31
        int yday = -1;  // 0 to 365
    };

    GameData() = default;
    ~GameData();
    void writePlays();

    static GameData* gamedata;

    float m_BlockMoveSpeed = 0;          // tile scroll speed of the song mode
    float m_ArcadeTilesSpeed = 0;        // tile scroll speed of the challenge tile modes
    int m_GoldNum = 0;                   // the player's gold, never negative ("golds")
    int m_Level = 0;                     // 1 to 99, derived from the plays
    bool m_IsVoiceEnable = false;        // sound switch ("voice")
    int m_ChallengeRankType = 0;         // challenge list tab: 0 all, 1 liked ("rank_challenge")
    int m_FullAdsShowTimes = 0;          // interstitial pacing counter ("full_ads")
    int m_IsHomeOpenFromOver = 0;        // the home screen opens from a results screen
    float m_BlockUnitWidth = 0;          // column width of the running tile field
    float m_BlockUnitHeight = 0;         // row height of the running tile field
    bool m_IsWorldBestRecordSynced = false; // the world records have been merged
    int m_GamesPlayedTotalTimes = 0;     // sum of the play counts
    int m_CurrentLevelPlayedTimes = 0;   // games played since the current level was reached
    int m_SongSelectVersion = 0;         // song-list version last seen ("song_selv")
    int m_playCounts[PLAY_COUNT_SIZE] = {}; // games per challenge id ("plays")
    DateRecord* m_reliveDate = nullptr;  // day of the last free relive ("latest_relive"), owned
};
