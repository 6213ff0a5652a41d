#pragma once

#include "challenge/ChallengeModel.h"
#include "challenge/eGameMode.h"
#include "engine/base/Ref.h"

// The challenge catalogue with the player's records, the home page's hot, new and featured
// challenges, and the launcher that starts every run. Engine thread only.
class ChallengesManager : public engine::Ref {
public:
    // Room for the catalogue; the ids 0 to 35 also index the play counts.
    static constexpr int MAX_CHALLENGES = 36;
    // The first picks of the featured challenge come from the recommended ones.
    static constexpr int RECOMMEND_PICKS = 10;
    static constexpr int SECONDS_PER_DAY = 86400;

    static constexpr const char* CHALLENGE_LIST_FILE = "data/challenge_list.json";
    static constexpr const char* KEY_RECORD = "cha_rd_sec_";
    static constexpr const char* KEY_LEGACY_RECORD = "challenge_record_";
    static constexpr const char* KEY_RECOMMENDS = "cha_recommends";
    static constexpr const char* KEY_CHUJI = "chuji";
    static constexpr const char* KEY_JIETI_MOSHI = "jietiMoshi";
    static constexpr int CHUJI_TIMED = 2;
    static constexpr int JIETI_MOSHI = 1;
    static constexpr int POP_MENU_NUMBER = 2;

    // Made, with the catalogue loaded, on the first call.
    static ChallengesManager* getInstance();
    // Frees the manager and its challenges; the next getInstance loads them again (tests).
    static void destroyInstance();

    ~ChallengesManager() override;

    // ---- catalogue and records ----
    ChallengeModel* const* getRecords() const { return m_records; }
    // The first challenge with that id, in file order; null when none.
    ChallengeModel* getRecord(int id) const;
    // The first challenge of that kind; null when none.
    ChallengeModel* getRecord(eGameMode kind) const;
    ChallengeModel* const* getHotChallenges() const { return m_hot; }
    ChallengeModel* const* getNewChallenges() const { return m_new; }
    bool saveIsLiked(int id, bool liked);
    // Stores a better score: higher, or lower for timed challenges (where 0 means no result).
    bool saveBestScore(int id, int score, bool lowerIsBetter);
    void saveRecord(ChallengeModel* model);
    // The featured challenge of the home page; never the same twice in a row in one run.
    ChallengeModel* getHomeTop();
    void sortByID();
    void sortByLike();
    void loadTopLeaderboardScore();

    // ---- launcher ----
    void startChallengeGame(int id);
    void startChallengeGameRandomly();
    void finishChallengeGame();
    int getRewardedGolds(eGameMode kind, int score, bool timed) const;

    virtual ChallengeModel* getCurrentChallenge() const { return m_CurrentChallenge; }
    virtual void setCurrentChallenge(ChallengeModel* model) { m_CurrentChallenge = model; }
    virtual int getRecordCount() const { return m_RecordCount; }
    virtual void setRecordCount(int count) { m_RecordCount = count; }
    virtual long getChallengeStartTimeSeconds() const { return m_ChallengeStartTimeSeconds; }
    virtual void setChallengeStartTimeSeconds(long seconds) { m_ChallengeStartTimeSeconds = seconds; }
    virtual int getHotCount() const { return m_HotCount; }
    virtual void setHotCount(int count) { m_HotCount = count; }
    virtual int getNewCount() const { return m_NewCount; }
    virtual void setNewCount(int count) { m_NewCount = count; }

    static ChallengesManager* _instance;

private:
    ChallengesManager();
    void init();
    void readRecord(ChallengeModel* model);
    void quickSortByID(int low, int high);

    ChallengeModel* m_CurrentChallenge = nullptr;  // the challenge being played; not owned
    int m_RecordCount = 0;                         // challenges loaded
    long m_ChallengeStartTimeSeconds = 0;          // time of day at which the current run started
    int m_HotCount = 0;
    int m_NewCount = 0;
    ChallengeModel* m_records[MAX_CHALLENGES] = {}; // every challenge in file order; owned
    ChallengeModel* m_hot[MAX_CHALLENGES] = {};     // the hot ones, in file order
    ChallengeModel* m_new[MAX_CHALLENGES] = {};     // the new ones, in file order
    int m_recommendCounter = 0;                     // featured picks over all runs ("cha_recommends")
    int m_lastFeaturedId = -1;                      // featured pick of this run
};
