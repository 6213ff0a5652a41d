/*
 * Keeps the player's progress in memory and mirrors it to the key-value store. The first
 * getInstance loads everything through initKey, which sums the stored play counts and works the
 * level out from that sum, so the level itself is not stored. Gold and play counts pass through
 * peloSaveData and peloParseData on their way to and from the store, while the switches, counters
 * and the relive date are stored as plain values. After loading, a small adapter is registered as
 * the PlayerLevelSource, and destroyInstance takes it back before deleting the profile.
 */
#include "data/GameData.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "common/Base64.h"
#include "common/PlayerLevelSource.h"
#include "engine/base/Log.h"
#include "myad/CPlatformDelegate.h"
#include "engine/platform/Clock.h"
#include "engine/storage/KeyValueStore.h"

namespace {

const char* const kTag = "GameData";

const char* const KEY_GOLDS = "golds";
const char* const KEY_PLAYS = "plays";
const char* const KEY_VOICE = "voice";
const char* const KEY_FULL_ADS = "full_ads";
const char* const KEY_RANK_CHALLENGE = "rank_challenge";
const char* const KEY_SONG_SELV = "song_selv";
const char* const KEY_LATEST_RELIVE = "latest_relive";

engine::KeyValueStore* store()
{
    return engine::KeyValueStore::getInstance();
}

// The level bar reads the profile through this, so it never needs the profile's header.
class ProfileLevelSource : public PlayerLevelSource {
public:
    int getLevel() override { return GameData::getInstance()->getLevel(); }
    int getCurrentLevelPlayedTimes() override { return GameData::getInstance()->getCurrentLevelPlayedTimes(); }
    int getLevelUpNeedTimes() override { return GameData::getInstance()->getLevelUpNeedTimes(); }
};
ProfileLevelSource g_levelSource;

// A count of a damaged save (gold, a play count): a negative one is read as none, one past
// what an int holds as the largest, as setGoldNum keeps gold; so neither a count nor a sum of
// counts goes negative or overflows. An empty text is a count never saved.
int readCount(const std::string& text, const std::string& what)
{
    if (text.empty())
        return 0;
    // strtoll sets errno only on failure, so an old ERANGE would otherwise be taken for this
    // number's.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // No digit was consumed. Digits followed by other text still count: "12x" is read as 12.
    if (end == text.c_str()) {
        engine::log::warn(kTag, "%s, \"%s\", is not a number; it is read as 0", what.c_str(), text.c_str());
        return 0;
    }
    if (value < 0) {
        engine::log::warn(kTag, "%s is negative (%s); it is read as 0", what.c_str(), text.c_str());
        return 0;
    }
    if (errno == ERANGE || value > std::numeric_limits<int>::max()) {
        engine::log::warn(kTag, "%s is too large (%s); it is read as %d", what.c_str(), text.c_str(),
                          std::numeric_limits<int>::max());
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(value);
}

// The sum of two counts, kept at the largest int rather than wrapping round.
int addCounts(int a, int b)
{
    // Compared by subtraction, so that the test itself cannot overflow. This needs b to be 0 or
    // more, which readCount ensures for loaded counts.
    return a > std::numeric_limits<int>::max() - b ? std::numeric_limits<int>::max() : a + b;
}

} // namespace

std::vector<std::string> split(std::string text, std::string separator)
{
    std::vector<std::string> pieces;
    if (separator.empty()) {
        pieces.push_back(text);
        return pieces;
    }
    // The added separator closes the last piece, so the loop needs no special case for it: "a;;b"
    // becomes "a;;b;" and gives "a", "" and "b".
    text += separator;
    size_t i = 0;
    while (i < text.size()) {
        size_t p = text.find(separator, i);
        if (p == std::string::npos)
            break;
        pieces.push_back(text.substr(i, p - i));
        i = p + separator.size();
    }
    return pieces;
}

void getYDay(int& year, int& month, int& day, int& yday)
{
    std::tm local = engine::Clock::localTime();
    year = local.tm_year + 1900;
    month = local.tm_mon + 1;
    day = local.tm_mday;
    yday = local.tm_yday;
}

GameData* GameData::gamedata = nullptr;
GameData::CGarbo GameData::Garbo;

GameData::CGarbo::~CGarbo()
{
    GameData::destroyInstance();
}

GameData* GameData::getInstance()
{
    if (gamedata == nullptr) {
        gamedata = new GameData();
        gamedata->initData();
        PlayerLevelSource::setInstance(&g_levelSource);
    }
    return gamedata;
}

void GameData::destroyInstance()
{
    // The adapter calls getInstance, so leaving it registered would let the level bar create a new
    // profile after this one is gone. A source registered by other code is left alone.
    if (PlayerLevelSource::getInstance() == &g_levelSource)
        PlayerLevelSource::setInstance(nullptr);
    delete gamedata;
    gamedata = nullptr;
}

GameData::~GameData()
{
    delete m_reliveDate;
}

void GameData::initData()
{
    m_BlockMoveSpeed = 0;
    initKey();
}

void GameData::initKey()
{
    m_Level = 1;
    m_IsWorldBestRecordSynced = false;
    m_GoldNum = readCount(loadStringDataByKey(KEY_GOLDS, ""), "the saved gold");
    m_ChallengeRankType = store()->getIntegerForKey(KEY_RANK_CHALLENGE, 0);
    m_IsVoiceEnable = store()->getBoolForKey(KEY_VOICE, true);
    m_FullAdsShowTimes = store()->getIntegerForKey(KEY_FULL_ADS, 0);
    m_SongSelectVersion = store()->getIntegerForKey(KEY_SONG_SELV, 0);

    m_GamesPlayedTotalTimes = 0;
    for (int& count : m_playCounts)
        count = 0;
    const std::string plays = loadStringDataByKey(KEY_PLAYS, "");
    if (!plays.empty()) {
        std::vector<std::string> pieces = ::split(plays, ";");
        if (pieces.size() > PLAY_COUNT_SIZE)
            engine::log::warn(kTag, "\"plays\" holds %zu counts; only the first %d are kept", pieces.size(),
                              PLAY_COUNT_SIZE);
        // Position j in the text is challenge id j. An empty piece leaves its count at 0, and a
        // text with fewer pieces leaves the remaining counts at 0.
        for (size_t j = 0; j < pieces.size() && j < PLAY_COUNT_SIZE; ++j) {
            if (pieces[j].empty())
                continue;
            m_playCounts[j] = readCount(pieces[j], "play count " + std::to_string(j));
            m_GamesPlayedTotalTimes = addCounts(m_GamesPlayedTotalTimes, m_playCounts[j]);
        }
    }

    if (m_reliveDate == nullptr)
        m_reliveDate = new DateRecord();
    std::vector<std::string> date = ::split(store()->getStringForKey(KEY_LATEST_RELIVE, ""), ",");
    // A text never saved splits into one empty piece, so a fresh record keeps year -1 and the free
    // relive counts as unused.
    if (date.size() == 4) {
        m_reliveDate->year = std::atoi(date[0].c_str());
        m_reliveDate->month = std::atoi(date[1].c_str());
        m_reliveDate->day = std::atoi(date[2].c_str());
        m_reliveDate->yday = std::atoi(date[3].c_str());
    }

    // Replays the level rises from the total: with 6 plays, level 1 takes 2 and level 2 takes 3,
    // so 1 play is left at level 3, which needs 4. getLevelUpNeedTimes reads m_Level, hence the
    // level is raised inside the loop.
    int rest = m_GamesPlayedTotalTimes;
    m_Level = 1;
    while (m_Level < MAX_LEVEL) {
        int need = getLevelUpNeedTimes();
        if (rest < need)
            break;
        rest -= need;
        m_Level += 1;
    }
    m_CurrentLevelPlayedTimes = rest;
    m_IsHomeOpenFromOver = 0;
}

int GameData::loadIntDataByKey(std::string key, int defaultValue)
{
    const std::string stored = store()->getStringForKey(key.c_str(), std::to_string(defaultValue));
    return std::atoi(peloParseData(stored).c_str());
}

std::string GameData::loadStringDataByKey(std::string key, std::string defaultValue)
{
    return peloParseData(store()->getStringForKey(key.c_str(), defaultValue));
}

void GameData::saveDataByKeyValue(std::string key, int value)
{
    saveDataByKeyValue(key, std::to_string(value));
}

void GameData::saveDataByKeyValue(std::string key, std::string value)
{
    const std::string wrapped =
        peloSaveData(reinterpret_cast<const unsigned char*>(value.data()), static_cast<unsigned int>(value.size()));
    store()->setStringForKey(key.c_str(), wrapped);
}

int GameData::getLevelUpNeedTimes() const
{
    if (m_Level > MAX_LEVEL - 1)
        return 0;
    // The factor grows every ten levels: level 9 needs 1 × 1 × 10 = 10 plays, level 10 needs 2 × 2
    // × 11 = 44.
    const int factor = m_Level / 10 + 1;
    return factor * factor * (m_Level + 1);
}

int GameData::getLevelUpRewardGolds() const
{
    // Integer division steps the rate every ten levels: level 10 pays 10 × 10 = 100, level 11 pays
    // 11 × 20 = 220.
    return m_Level * ((m_Level - 1) / 10 * 10 + 10);
}

int GameData::getPlayCount(int index) const
{
    if (index < 0 || index >= PLAY_COUNT_SIZE)
        return 0;
    return m_playCounts[index];
}

void GameData::writePlays()
{
    char piece[16];
    std::snprintf(piece, sizeof piece, "%d", m_playCounts[0]);
    std::string text = piece;
    for (int i = 1; i < PLAY_COUNT_SIZE; ++i) {
        std::snprintf(piece, sizeof piece, ";%d", m_playCounts[i]);
        text += piece;
    }
    saveDataByKeyValue(KEY_PLAYS, text);
}

bool GameData::addGamePlayed(int index)
{
    // The counts have room for the challenge ids 0 to 35 only; a game of any other id is not
    // counted at all rather than written past the table.
    if (index < 0 || index >= PLAY_COUNT_SIZE) {
        engine::log::error(kTag, "a game of challenge id %d is not counted: ids run from 0 to %d", index,
                           PLAY_COUNT_SIZE - 1);
        return false;
    }
    m_playCounts[index] = addCounts(m_playCounts[index], 1);
    m_GamesPlayedTotalTimes = addCounts(m_GamesPlayedTotalTimes, 1);
    m_CurrentLevelPlayedTimes = addCounts(m_CurrentLevelPlayedTimes, 1);
    // The counts are saved before the level check, so a play at the last level is still stored.
    writePlays();
    if (m_Level > MAX_LEVEL - 1)
        return false;
    // The need is taken at the old level, since raising m_Level changes it. One play can finish at
    // most one level: at level 1 with 1 play done, the second reaches the need of 2 and starts
    // level 2 with 0.
    const int need = getLevelUpNeedTimes();
    if (m_CurrentLevelPlayedTimes < need)
        return false;
    m_Level += 1;
    m_CurrentLevelPlayedTimes -= need;
    return true;
}

bool GameData::hasFreeRelivedToday() const
{
    int year, month, day, yday;
    getYDay(year, month, day, yday);
    return m_reliveDate != nullptr && m_reliveDate->year == year && m_reliveDate->yday == yday;
}

void GameData::useFreeRelivedToday()
{
    if (m_reliveDate == nullptr)
        m_reliveDate = new DateRecord();
    getYDay(m_reliveDate->year, m_reliveDate->month, m_reliveDate->day, m_reliveDate->yday);
    char text[64];
    std::snprintf(text, sizeof text, "%d,%d,%d,%d", m_reliveDate->year, m_reliveDate->month, m_reliveDate->day,
                  m_reliveDate->yday);
    store()->setStringForKey(KEY_LATEST_RELIVE, text);
}

bool GameData::hasEnoughGoldsForRelive() const
{
    return m_GoldNum >= RELIVE_GOLDS;
}

void GameData::useGoldsRelive()
{
    // The balance is not checked here: setGoldNum would turn 30 - 50 into 0, so
    // hasEnoughGoldsForRelive has to be asked first.
    setGoldNum(getGoldNum() - RELIVE_GOLDS);
}

bool GameData::showInterstitialAd(bool flag, std::function<void()> continuation)
{
    CPlatformDelegate* platform = CPlatformDelegate::getInstance();
    // Two calls only count and preload; the third, with flag false, is the showing turn. A true
    // flag holds the turn back while the counter goes on past 3, so the next call with false is a
    // showing turn at once.
    m_FullAdsShowTimes += 1;
    if (m_FullAdsShowTimes >= INTERSTITIAL_TURN && !flag) {
        m_FullAdsShowTimes = 0;
        store()->setIntegerForKey(KEY_FULL_ADS, m_FullAdsShowTimes);
        if (platform->isFullAdFinished()) {
            if (continuation)
                continuation();
            platform->doShowInterstitialAd();
        } else if (continuation) {
            continuation();
        }
        // True even when no interstitial was loaded, because the turn has been used up and the
        // counter is back at 0.
        return true;
    }
    store()->setIntegerForKey(KEY_FULL_ADS, m_FullAdsShowTimes);
    requestInterstitialAd();
    if (continuation)
        continuation();
    return false;
}

void GameData::requestInterstitialAd()
{
    CPlatformDelegate::getInstance()->doRequestFullAd();
}

void GameData::showInterstitialAdForcly()
{
    // Neither the counter nor isFullAdFinished is asked here; the reset below starts a new round
    // of three.
    CPlatformDelegate::getInstance()->doShowInterstitialAd();
    setFullAdsShowTimes(0);
}

bool GameData::isShowInterstitialAdNow() const
{
    // At 2 the next showInterstitialAd with a false flag is a showing turn.
    return m_FullAdsShowTimes >= INTERSTITIAL_TURN - 1;
}

void GameData::setBannterAdsVisible(bool visible)
{
    CPlatformDelegate::getInstance()->setBannerVisible(visible);
}

std::vector<std::string> GameData::split(std::string text, std::string separator) const
{
    // The leading :: picks the free function; without it the method would call itself without end.
    return ::split(std::move(text), std::move(separator));
}

void GameData::setGoldNum(int golds)
{
    m_GoldNum = golds < 0 ? 0 : golds;
    saveDataByKeyValue(KEY_GOLDS, m_GoldNum);
}

void GameData::addGoldNum(int golds)
{
    // Added in 64 bits, since two ints can pass the int range; setGoldNum handles a sum below 0.
    const long long sum = static_cast<long long>(getGoldNum()) + golds;
    setGoldNum(static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max())));
}

void GameData::setIsVoiceEnable(bool enable)
{
    m_IsVoiceEnable = enable;
    store()->setBoolForKey(KEY_VOICE, enable);
}

void GameData::setChallengeRankType(int type)
{
    m_ChallengeRankType = type;
    store()->setIntegerForKey(KEY_RANK_CHALLENGE, type);
}

void GameData::setFullAdsShowTimes(int times)
{
    m_FullAdsShowTimes = times;
    store()->setIntegerForKey(KEY_FULL_ADS, times);
}

void GameData::setSongSelectVersion(int version)
{
    m_SongSelectVersion = version;
    store()->setIntegerForKey(KEY_SONG_SELV, version);
}
