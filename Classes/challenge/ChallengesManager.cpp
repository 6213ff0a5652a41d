/*
 * Loads the challenge catalogue from a JSON list, joins each entry with the player's stored
 * record, and starts, times and rewards the runs. The models live in m_records; the hot and new
 * lists point at the same objects, lookups scan the array, and the sorts reorder it in place.
 * Starting a challenge sets the current one and the start time, which finishing later turns into a
 * duration. Likes and best scores change the model first and are then written together as one
 * text.
 */
#include "challenge/ChallengesManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <rapidjson/document.h>

#include "challenge/ChallengeSceneTable.h"
#include "challenge/MiniGameSettings.h"
#include "challenge/SongOpenCheck.h"
#include "myad/CPlatformDelegate.h"
#include "myad/GameCenterPlatform.h"
#include "data/GameData.h"
#include "data/LocalTime.h"
#include "data/SongManager.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"

namespace {

const char* const kTag = "challenges";

engine::KeyValueStore* store()
{
    return engine::KeyValueStore::getInstance();
}

// An id is padded to the width the format asks for: id 7 with "challenge_%02d_clicks" gives
// "challenge_07_clicks".
std::string eventName(const char* format, int id)
{
    char text[64];
    std::snprintf(text, sizeof(text), format, id);
    return text;
}

void doEventByName(const std::string& event)
{
    CPlatformDelegate::getInstance()->doEventByName(event);
}

void doEventVaule(const std::string& event, int value)
{
    CPlatformDelegate::getInstance()->doEventVaule(event, value);
}

// The answer is not used: the Java side loads the top score for the results scene.
void getTopScore(const std::string& leaderboardId)
{
    GameCenterPlatform::getInstance()->getTopScore(leaderboardId);
}

// A catalogue entry is used only when every required member is there with its type, so a
// damaged list cannot crash the reader or start a challenge with half its data.
bool isCompleteEntry(const rapidjson::Value& entry)
{
    // The tests go from the outside in, because rapidjson asserts when a member is looked up on
    // something that is not an object, or when operator[] finds no such member.
    if (!entry.IsObject())
        return false;
    for (const char* member : {"id", "index"})
        if (!entry.HasMember(member) || !entry[member].IsInt())
            return false;
    for (const char* member : {"nameEN", "nameCN", "nameTW", "gameMode"})
        if (!entry.HasMember(member) || !entry[member].IsString())
            return false;
    if (!entry.HasMember("leaderboard") || !entry["leaderboard"].IsObject())
        return false;
    const rapidjson::Value& leaderboard = entry["leaderboard"];
    // Only the Android board id is required, since it is the only one init reads.
    return leaderboard.HasMember("android") && leaderboard["android"].IsString();
}

// The optional marks; a member of another type counts as absent.
void readMark(const rapidjson::Value& entry, const char* member, ChallengeModel* model,
              void (ChallengeModel::*setter)(bool))
{
    // When the mark is absent the setter is not called, so the model keeps its initial false.
    if (entry.HasMember(member) && entry[member].IsBool())
        (model->*setter)(entry[member].GetBool());
}

} // namespace

ChallengesManager* ChallengesManager::_instance = nullptr;

ChallengesManager* ChallengesManager::getInstance()
{
    if (_instance == nullptr) {
        // The pointer is set before init runs, so code reached from init that asks for the
        // instance gets this object and does not make another.
        _instance = new ChallengesManager();
        _instance->init();
    }
    return _instance;
}

void ChallengesManager::destroyInstance()
{
    if (_instance == nullptr)
        return;
    ChallengesManager* manager = _instance;
    // Cleared before the release, so the static pointer never refers to an object that is already
    // gone.
    _instance = nullptr;
    manager->release();
}

ChallengesManager::ChallengesManager()
{
    m_recommendCounter = store()->getIntegerForKey(KEY_RECOMMENDS, 0);
    // Catalogue ids start at 0, so -1 matches none and the first home pick excludes nothing on
    // this ground.
    m_lastFeaturedId = -1;
}

ChallengesManager::~ChallengesManager()
{
    // Gives back the reference each model got from new in init. The hot and new lists hold the
    // same pointers without a reference of their own, so they need no release.
    for (int i = 0; i < m_RecordCount; ++i)
        m_records[i]->release();
}

void ChallengesManager::init()
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Without the file the manager stays usable but empty: lookups return null and starting a
    // challenge does nothing.
    if (!files->isFileExist(CHALLENGE_LIST_FILE))
        return;
    rapidjson::Document document;
    // This form of Parse copies the strings into the document, so the temporary file text may go
    // once the statement ends.
    document.Parse(files->getStringFromFile(CHALLENGE_LIST_FILE).c_str());
    if (document.HasParseError() || !document.IsObject() || !document.HasMember("challenge_list") ||
        !document["challenge_list"].IsArray()) {
        engine::log::error(kTag, "'%s' holds no \"challenge_list\" array; no challenge is offered", CHALLENGE_LIST_FILE);
        return;
    }
    char text[64];
    for (const rapidjson::Value& entry : document["challenge_list"].GetArray()) {
        if (m_RecordCount >= MAX_CHALLENGES) {
            engine::log::warn(kTag, "'%s' lists more than %d challenges; the rest are ignored", CHALLENGE_LIST_FILE,
                              MAX_CHALLENGES);
            break;
        }
        // A bad entry is skipped alone and the count does not move, so m_records stays without
        // gaps and the good entries after it still load.
        if (!isCompleteEntry(entry)) {
            engine::log::warn(kTag, "'%s': an entry lacks a required member or has one of the wrong type; skipped",
                              CHALLENGE_LIST_FILE);
            continue;
        }
        const int id = entry["id"].GetInt();
        const int index = entry["index"].GetInt();
        // Ids index the play counts and name the analytics events.
        if (id < 0 || id >= MAX_CHALLENGES) {
            engine::log::warn(kTag, "'%s': challenge id %d is outside 0 to %d; skipped", CHALLENGE_LIST_FILE, id,
                              MAX_CHALLENGES - 1);
            continue;
        }
        auto* model = new ChallengeModel();
        model->setID(id);
        // The icon number and the id are separate: index 12 gives "img/challenge_icon/12.png",
        // while the record is stored under the id.
        std::snprintf(text, sizeof(text), "img/challenge_icon/%d.png", index);
        model->setIcon(text);
        std::snprintf(text, sizeof(text), "img/challenge_icon/home_%d.png", index);
        model->setHomeIcon(text);
        model->setNameCN(entry["nameCN"].GetString());
        model->setNameEN(entry["nameEN"].GetString());
        model->setNameTW(entry["nameTW"].GetString());
        model->setGameMode(entry["gameMode"].GetString());
        model->setChallengeMode(StringToEnum(entry["gameMode"].GetString()));
        model->setLeaderboardID(entry["leaderboard"]["android"].GetString());
        readMark(entry, "hot", model, &ChallengeModel::setIsHot);
        readMark(entry, "rec", model, &ChallengeModel::setIsRecommend);
        readMark(entry, "new", model, &ChallengeModel::setIsNew);
        // Must follow setID, because the storage key is built from the model's id.
        readRecord(model);

        m_records[m_RecordCount] = model;
        if (model->getIsHot())
            m_hot[m_HotCount++] = model;
        if (model->getIsNew())
            m_new[m_NewCount++] = model;
        ++m_RecordCount;
    }
}

// The record is under the Base64 key; older versions kept it plain under the legacy key,
// which is read until the first save moves the record.
void ChallengesManager::readRecord(ChallengeModel* model)
{
    const std::string id = std::to_string(model->getID());
    std::string text = GameData::getInstance()->loadStringDataByKey(KEY_RECORD + id, "");
    if (text.empty())
        text = store()->getStringForKey((KEY_LEGACY_RECORD + id).c_str(), "");
    if (text.empty())
        return;
    // "1;250" means liked with a best score of 250. A record with only the first field leaves the
    // best score at 0, and a piece that is not a number reads as 0.
    std::vector<std::string> pieces = split(text, ";");
    model->setIsLiked(std::atoi(pieces[0].c_str()) == 1);
    if (pieces.size() > 1)
        model->setBestScore(std::atoi(pieces[1].c_str()));
}

// If two entries share an id, the one that stands first in the current order is returned, and both
// read the same stored record.
ChallengeModel* ChallengesManager::getRecord(int id) const
{
    for (int i = 0; i < m_RecordCount; ++i)
        if (m_records[i]->getID() == id)
            return m_records[i];
    return nullptr;
}

ChallengeModel* ChallengesManager::getRecord(eGameMode kind) const
{
    for (int i = 0; i < m_RecordCount; ++i)
        if (m_records[i]->getChallengeMode() == kind)
            return m_records[i];
    return nullptr;
}

bool ChallengesManager::saveIsLiked(int id, bool liked)
{
    ChallengeModel* model = getRecord(id);
    if (model == nullptr)
        return false;
    model->setIsLiked(liked);
    saveRecord(model);
    return true;
}

bool ChallengesManager::saveBestScore(int id, int score, bool lowerIsBetter)
{
    ChallengeModel* model = getRecord(id);
    if (model == nullptr)
        return false;
    const int best = model->getBestScore();
    // When lower is better, a best of 0 or less means no record yet. From 0, a time of 12500 is
    // stored; 13000 is then refused and 11000 accepted. An equal score is never an improvement.
    const bool better = lowerIsBetter ? (best <= 0 || score < best) : score > best;
    if (!better)
        return false;
    model->setBestScore(score);
    saveRecord(model);
    return true;
}

void ChallengesManager::saveRecord(ChallengeModel* model)
{
    if (model == nullptr)
        return;
    // Large enough for the longest text: one digit, the semicolon, an int of up to 11 characters
    // and the end mark make 14. The layout must match what readRecord splits.
    char text[32];
    std::snprintf(text, sizeof(text), "%d;%d", model->getIsLiked() ? 1 : 0, model->getBestScore());
    GameData::getInstance()->saveDataByKeyValue(KEY_RECORD + std::to_string(model->getID()), std::string(text));
}

ChallengeModel* ChallengesManager::getHomeTop()
{
    // The previous pick is left out, so the same challenge is not featured twice in a row while
    // another candidate exists. Until the counter reaches RECOMMEND_PICKS, only recommended
    // challenges qualify; the counter is stored, so that phase spans restarts instead of beginning
    // anew with each one.
    std::vector<int> candidates;
    for (int i = 0; i < m_RecordCount; ++i) {
        ChallengeModel* model = m_records[i];
        if (model->getID() == m_lastFeaturedId)
            continue;
        if (m_recommendCounter < RECOMMEND_PICKS && !model->getIsRecommend())
            continue;
        candidates.push_back(model->getID());
    }
    ++m_recommendCounter;
    store()->setIntegerForKey(KEY_RECOMMENDS, m_recommendCounter);

    // With no candidate left the id falls back to 0, and the result is null if the catalogue has
    // no challenge 0. The cast to an unsigned type before the remainder keeps the index in range
    // even for a negative random number.
    int id = 0;
    if (!candidates.empty())
        id = candidates[static_cast<size_t>(engine::Random::randomInt()) % candidates.size()];
    m_lastFeaturedId = id;
    return getRecord(id);
}

void ChallengesManager::sortByID()
{
    // An empty catalogue gives the range 0 to -1, which the first test in the recursion ends at
    // once.
    quickSortByID(0, m_RecordCount - 1);
}

// The first element of each range is the pivot.
void ChallengesManager::quickSortByID(int low, int high)
{
    if (low >= high)
        return;
    // Taking the pivot out leaves a free slot at the low end, so the scan from the right must go
    // first to fill it. Ids 5, 2, 8, 1: 1 moves to the front, 8 moves to the end, and 5 drops into
    // the slot between, giving 1, 2, 5, 8. Input already in order recurses once per record, a
    // depth bounded by MAX_CHALLENGES.
    ChallengeModel* pivot = m_records[low];
    int i = low;
    int j = high;
    while (i < j) {
        while (i < j && m_records[j]->getID() >= pivot->getID())
            --j;
        m_records[i] = m_records[j];
        while (i < j && m_records[i]->getID() <= pivot->getID())
            ++i;
        m_records[j] = m_records[i];
    }
    m_records[i] = pivot;
    quickSortByID(low, i - 1);
    quickSortByID(i + 1, high);
}

// Moves liked challenges to the front by swapping each unliked one with the next liked one to its
// right. Liked ones keep their order, but unliked ones may not: A, B, C with only C liked becomes
// C, B, A.
void ChallengesManager::sortByLike()
{
    int j = 0;
    for (int i = 0; i < m_RecordCount; ++i) {
        if (m_records[i]->getIsLiked())
            continue;
        if (j <= i)
            j = i + 1;
        while (j < m_RecordCount && !m_records[j]->getIsLiked())
            ++j;
        // No liked challenge is left to the right, so everything from i on is unliked and the
        // order is final.
        if (j >= m_RecordCount)
            return;
        std::swap(m_records[i], m_records[j]);
        ++j;
    }
}

void ChallengesManager::loadTopLeaderboardScore()
{
    for (int i = 0; i < m_RecordCount; ++i)
        getTopScore(m_records[i]->getLeaderboardID());
}

void ChallengesManager::startChallengeGame(int id)
{
    ChallengeModel* model = getRecord(id);
    if (model == nullptr)
        return;
    const eGameMode kind = StringToEnum(model->getGameMode().c_str());
    const ChallengeSceneTable::Push push = ChallengeSceneTable::getPush(kind);
    // A kind marked NONE has an empty creator too, yet it passes the test below: the remaining
    // steps run, but no scene is made or pushed.
    const ChallengeSceneTable::Creator create = ChallengeSceneTable::getCreator(kind);
    // A game not built yet starts nothing at all, rather than a run without a scene.
    if (push != ChallengeSceneTable::Push::NONE && !create) {
        engine::log::warn(kTag, "challenge %d (%s): its game is not part of this build; nothing starts", id,
                          model->getGameMode().c_str());
        return;
    }
    // The song is chosen before the scene is made: one that cannot be read starts nothing.
    const bool playsSong = SongOpenCheck::playsSong(kind);
    if (playsSong) {
        SongManager::getInstance()->initChallenge();
        // Leaves before the current challenge is set, so the previous one stays current and no
        // click is reported.
        if (!SongOpenCheck::checkCurrentSong())
            return;
    }

    // Set before the scene is created, so code that runs during creation already finds this
    // challenge as the current one.
    setCurrentChallenge(model);
    MiniGameSettings::colorSuijiTo(true);
    getTopScore(model->getLeaderboardID());

    // The pin shooter reads its mode while it builds itself.
    if (kind == GM_PinIt)
        store()->setIntegerForKey(KEY_CHUJI, CHUJI_TIMED);
    engine::Scene* scene = create ? create() : nullptr;
    if (create && scene == nullptr)
        engine::log::error(kTag, "challenge %d (%s): its scene could not be made", id, model->getGameMode().c_str());
    // These values are written after the scene is created but before it is pushed, so its creation
    // cannot depend on them.
    switch (kind) {
    case GM_JinGuBang:
        MiniGameSettings::popMenuNumber(POP_MENU_NUMBER);
        break;
    case GM_JieTi:
        store()->setIntegerForKey(KEY_JIETI_MOSHI, JIETI_MOSHI);
        break;
    default:
        break;
    }
    engine::SceneManager* scenes = engine::SceneManager::getInstance();
    if (scene != nullptr && push == ChallengeSceneTable::Push::AT_ONCE)
        scenes->pushScene(scene);
    // The banner call sits between the two pushes, because a scene that hides the banner on entry
    // must be pushed after it. When creation failed neither push happens, but the start time and
    // the click are still recorded.
    GameData::getInstance()->setBannterAdsVisible(true);
    if (scene != nullptr && push == ChallengeSceneTable::Push::AFTER_BANNER)
        scenes->pushScene(scene);

    setChallengeStartTimeSeconds(getCurrentSeconds());
    // Song kinds already did this before their song was checked; doing it again here could change
    // the song the scene was made for.
    if (!playsSong)
        SongManager::getInstance()->initChallenge();
    doEventByName(eventName("challenge_%02d_clicks", getCurrentChallenge()->getID()));
    GameData::getInstance()->setIsHomeOpenFromOver(1);
}

// Drawn among the kinds the catalogue holds, each kind once, so that every press of the
// random button starts something; a draw over all 36 numbers would often find no challenge.
void ChallengesManager::startChallengeGameRandomly()
{
    // Listing each kind once gives all kinds the same chance: entries of kinds A, A and B lead to
    // A or B equally often.
    std::vector<eGameMode> kinds;
    for (int i = 0; i < m_RecordCount; ++i) {
        const eGameMode kind = m_records[i]->getChallengeMode();
        bool seen = false;
        for (eGameMode known : kinds)
            seen = seen || known == kind;
        if (!seen)
            kinds.push_back(kind);
    }
    if (kinds.empty())
        return;
    const eGameMode kind = kinds[static_cast<size_t>(engine::Random::randomInt()) % kinds.size()];
    // The first entry of the drawn kind is started, so further entries of that kind are not
    // reached by the random button.
    ChallengeModel* model = getRecord(kind);
    if (model != nullptr)
        startChallengeGame(model->getID());
}

void ChallengesManager::finishChallengeGame()
{
    ChallengeModel* current = getCurrentChallenge();
    if (current == nullptr)
        return;
    long now = getCurrentSeconds();
    // A clock value below the start means the run crossed midnight. Started at 86390 and ended at
    // 20, it becomes 86420 - 86390 = 30 seconds.
    if (now < getChallengeStartTimeSeconds())
        now += SECONDS_PER_DAY;
    doEventVaule(eventName("challenge_%02d_time", current->getID()),
                 static_cast<int>(now - getChallengeStartTimeSeconds()));
}

namespace {
// The reward by kind, before the floor at zero.
int rewardOf(eGameMode kind, int score, bool timed)
{
    // Integer division drops the remainder, so a score of 257 pays 25 where ten points make one
    // gold and 2 where a hundred do. Kinds not listed pay the score itself.
    switch (kind) {
    case GM_Vellico:
    case GM_Endless:
    case GM_Relay:
    case GM_JieTi:
    case GM_Candle:
        return score / 10;
    case GM_JingDian: {
        if (!timed)
            return score / 10;
        // The race's score is its time in milliseconds.
        const float seconds = static_cast<float>(score) / 1000.0f;
        // The limits are strict and tested from the fastest up: 9999 ms pays 50, exactly 10000 ms
        // pays 30, and 20000 ms or more pays 10.
        if (seconds < 10)
            return 50;
        if (seconds < 15)
            return 30;
        if (seconds < 20)
            return 20;
        return 10;
    }
    case GM_DaYueLiang:
    case GM_BlockTen:
    case GM_Merge:
        return score / 100;
    default:
        return score;
    }
}
} // namespace

// Only works out the amount; nothing is added to the player's gold here. A score of -35 in a kind
// paid one to one gives 0.
int ChallengesManager::getRewardedGolds(eGameMode kind, int score, bool timed) const
{
    // A run that ends below zero (the ring run can) pays nothing: a reward never takes gold away.
    return std::max(0, rewardOf(kind, score, timed));
}
