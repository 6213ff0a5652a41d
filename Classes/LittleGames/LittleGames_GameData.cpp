/*
 * Keeps the mini-games' shared settings in fields backed by the key-value store, and works out
 * which challenge kinds to rank and to feature. getInstance creates the object, loads it through
 * initData and then registers it as the MiniGameSettings. Getters of settings read the fields,
 * while play counters and hero purchases go straight to the store. The list of owned heroes is a
 * snapshot taken by initData, so it can lag behind the store. getHot3List combines online values
 * with the list it stored last time and fills the gaps with random kinds.
 */
#include "LittleGames/LittleGames_GameData.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "LittleGames/LeadingInteger.h"
#include "engine/base/Log.h"
#include "engine/platform/Random.h"
#include "engine/storage/KeyValueStore.h"
#include "myad/CPlatformDelegate.h"

namespace {

constexpr const char* kTag = "LittleGames";

const int kHeroPrices[LittleGames_GameData::HERO_PRICE_COUNT] = {0, 500, 800, 1000, 1000, 1500, 1500, 1800, 2000, 2000};

engine::KeyValueStore* store()
{
    return engine::KeyValueStore::getInstance();
}

// One key serves both the online parameter and the stored copy. Indexes start at 0 but keys at 1:
// index 0 gives "hotRank1" and index 5 gives "hotRank6".
std::string hotRankKey(int index)
{
    return "hotRank" + std::to_string(index + 1);
}

std::string heroTypeKey(int kind)
{
    return "heroType_" + std::to_string(kind);
}

bool allEqual(int a, int b, int c)
{
    return a == b && b == c;
}

} // namespace

LittleGames_GameData* LittleGames_GameData::_instace = nullptr;

LittleGames_GameData* LittleGames_GameData::getInstance()
{
    if (_instace == nullptr) {
        _instace = new LittleGames_GameData();
        // Loading comes before the registration, so whoever reaches the object through
        // MiniGameSettings finds stored values and not the field defaults.
        _instace->initData();
        MiniGameSettings::setInstance(_instace);
    }
    return _instace;
}

void LittleGames_GameData::destroyInstance()
{
    // The registration is withdrawn before the delete so that it cannot point at freed memory. If
    // another object has been registered since, it is left in place.
    if (MiniGameSettings::getInstance() == _instace)
        MiniGameSettings::setInstance(nullptr);
    delete _instace;
    _instace = nullptr;
}

void LittleGames_GameData::initData()
{
    engine::KeyValueStore* kv = store();
    m_MaxModes = 33;
    m_YuanyiNum = kv->getIntegerForKey("yuanyiNum", 7);
    m_MaxStarNum = kv->getIntegerForKey("_maxStarNum", 500);
    m_HeroType = kv->getIntegerForKey("_heroType", 0);
    m_HeroSpeed = 400.0f;
    m_MaxPassCircle = kv->getIntegerForKey("maxPassCircle", 0);
    m_PopMenuNumber = kv->getIntegerForKey("popMenuNumber", 0);
    m_CountNumber = kv->getIntegerForKey("countNumber", 0);
    m_CurPassCirclr = 0;
    m_CurStarNum = 0;
    m_InterValSpecialNum = 5;
    m_isInHelpLayer = false;
    m_MaxHeroKind = 10;
    m_ReviveNums = 0;
    m_SelHeroKind = kv->getIntegerForKey("selHeroKind", 0);
    m_SelColorIndex = kv->getIntegerForKey("selColorIndex", -1);
    m_CaiseIndex = kv->getIntegerForKey("caiseIndex", -1);
    m_ColorSuiji = kv->getBoolForKey("colorSuiji", false);
    m_MusicSuiji = kv->getBoolForKey("musicSuiji", false);
    m_YuanYi = kv->getBoolForKey("yuanYi", true);
    m_JiaZai = kv->getBoolForKey("jiaZai", false);
    m_ColorSuijiCaise = kv->getBoolForKey("colorSuijiCaise", false);
    m_ColorSuijiTo = kv->getBoolForKey(KEY_COLOR_SUIJI_TO, true);
    m_SelColorM_colorList1x = kv->getFloatForKey("selColorM_colorList1x", 0.0f);
    m_SelColorM_colorList2x = kv->getFloatForKey("selColorM_colorList2x", 0.0f);
    m_SelColorM_colorList1y = kv->getFloatForKey("selColorM_colorList1y", 0.0f);
    m_SelColorM_colorList2y = kv->getFloatForKey("selColorM_colorList2y", 0.0f);
    m_OverRandom = kv->getBoolForKey("overRandom", false);
    // Needs m_MaxHeroKind, set above, because the loop over the kinds stops there.
    loadOwnedHeroKinds();
    m_TimeOne = kv->getIntegerForKey("timeOne", 0);
    m_heroPrices.assign(std::begin(kHeroPrices), std::end(kHeroPrices));
}

void LittleGames_GameData::loadOwnedHeroKinds()
{
    // Clearing first keeps a second initData from doubling the entries. Kind 0 needs no stored
    // key, so the list is never empty; with kinds 3 and 5 bought it becomes 0, 3, 5.
    m_heroTypeVec.clear();
    m_heroTypeVec.push_back(0);
    for (int kind = 1; kind < m_MaxHeroKind; ++kind)
        if (store()->getBoolForKey(heroTypeKey(kind).c_str(), false))
            m_heroTypeVec.push_back(kind);
}

// ---- stored setters: the field, then the store at once ----

void LittleGames_GameData::setJiaZai(bool value)
{
    // Both writes are needed in each of these setters: the getter sees the field alone, and the
    // store is what the next initData loads.
    m_JiaZai = value;
    store()->setBoolForKey("jiaZai", value);
}

void LittleGames_GameData::setYuanYi(bool value)
{
    m_YuanYi = value;
    store()->setBoolForKey("yuanYi", value);
}

void LittleGames_GameData::setColorSuiji(bool value)
{
    m_ColorSuiji = value;
    store()->setBoolForKey("colorSuiji", value);
}

void LittleGames_GameData::setColorSuijiCaise(bool value)
{
    m_ColorSuijiCaise = value;
    store()->setBoolForKey("colorSuijiCaise", value);
}

void LittleGames_GameData::setColorSuijiTo(bool value)
{
    m_ColorSuijiTo = value;
    store()->setBoolForKey(KEY_COLOR_SUIJI_TO, value);
}

void LittleGames_GameData::setOverRandom(bool value)
{
    m_OverRandom = value;
    store()->setBoolForKey("overRandom", value);
}

void LittleGames_GameData::setPopMenuNumber(int value)
{
    m_PopMenuNumber = value;
    // initData reads this value under the literal "popMenuNumber", so the constant must keep that
    // same text or the number is lost at the next start.
    store()->setIntegerForKey(KEY_POP_MENU_NUMBER, value);
}

void LittleGames_GameData::setMusicSuiji(bool value)
{
    m_MusicSuiji = value;
    store()->setBoolForKey("musicSuiji", value);
}

void LittleGames_GameData::setCountNumber(int value)
{
    m_CountNumber = value;
    store()->setIntegerForKey("countNumber", value);
}

void LittleGames_GameData::setYuanyiNum(int value)
{
    m_YuanyiNum = value;
    store()->setIntegerForKey("yuanyiNum", value);
}

void LittleGames_GameData::setMaxStarNum(int value)
{
    m_MaxStarNum = value;
    store()->setIntegerForKey("_maxStarNum", value);
}

void LittleGames_GameData::setHeroType(int value)
{
    m_HeroType = value;
    store()->setIntegerForKey("_heroType", value);
}

void LittleGames_GameData::setMaxPassCircle(int value)
{
    m_MaxPassCircle = value;
    store()->setIntegerForKey("maxPassCircle", value);
}

// Ownership is not checked here; a caller that must not select an unbought kind asks
// isHeroTypeHadBuy first.
void LittleGames_GameData::setSelHeroKind(int value)
{
    m_SelHeroKind = value;
    store()->setIntegerForKey("selHeroKind", value);
}

void LittleGames_GameData::setSelColorIndex(int value)
{
    m_SelColorIndex = value;
    store()->setIntegerForKey("selColorIndex", value);
}

void LittleGames_GameData::setCaiseIndex(int value)
{
    m_CaiseIndex = value;
    store()->setIntegerForKey("caiseIndex", value);
}

void LittleGames_GameData::setSelColorM_colorList1x(float value)
{
    m_SelColorM_colorList1x = value;
    store()->setFloatForKey("selColorM_colorList1x", value);
}

void LittleGames_GameData::setSelColorM_colorList2x(float value)
{
    m_SelColorM_colorList2x = value;
    store()->setFloatForKey("selColorM_colorList2x", value);
}

void LittleGames_GameData::setSelColorM_colorList1y(float value)
{
    m_SelColorM_colorList1y = value;
    store()->setFloatForKey("selColorM_colorList1y", value);
}

void LittleGames_GameData::setSelColorM_colorList2y(float value)
{
    m_SelColorM_colorList2y = value;
    store()->setFloatForKey("selColorM_colorList2y", value);
}

void LittleGames_GameData::setTimeOne(int value)
{
    m_TimeOne = value;
    store()->setIntegerForKey("timeOne", value);
}

// ---- play counters ----

std::string LittleGames_GameData::playModeKey(int mode)
{
    // Two digits at least: mode 3 gives "playMode_03" and mode 12 "playMode_12". The longest int
    // needs 11 characters, so 32 bytes are enough. Changing the format would orphan the counts
    // already stored.
    char key[32];
    std::snprintf(key, sizeof key, "playMode_%02d", mode);
    return key;
}

int LittleGames_GameData::getPlayTimes(const std::string& key)
{
    return store()->getIntegerForKey(key.c_str(), 0);
}

// Reads the counter, adds one and writes it back; an absent counter starts from 0, so the first
// play stores 1.
void LittleGames_GameData::addPlayTimesOnce(int mode)
{
    const std::string key = playModeKey(mode);
    store()->setIntegerForKey(key.c_str(), getPlayTimes(key) + 1);
}

void LittleGames_GameData::subPlayTimesOnce(int mode)
{
    const std::string key = playModeKey(mode);
    store()->setIntegerForKey(key.c_str(), std::max(getPlayTimes(key) - 1, 0));
}

std::vector<int> LittleGames_GameData::getRank3List()
{
    std::vector<std::pair<int, int>> counts;
    for (int kind = 0; kind < maxKindBound(); ++kind)
        counts.emplace_back(kind, getPlayTimes(playModeKey(kind)));
    // Highest count first. std::sort is not stable, so the order among kinds with equal counts is
    // unspecified.
    std::sort(counts.begin(), counts.end(),
              [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.second > b.second; });
    std::vector<int> kinds;
    // The default 33 modes give 32 kinds, 0 to 31. After setMaxModes(6) there are just five, and
    // the empty list is returned.
    if (counts.size() < static_cast<size_t>(RANK_LIST_SIZE))
        return kinds;
    for (int i = 0; i < RANK_LIST_SIZE; ++i)
        kinds.push_back(counts[i].first);
    return kinds;
}

// Collects the kinds not yet listed, shuffles them and takes from the front, so no added kind
// repeats another. With 33 modes, three distinct kinds in the list and a size of 6, three of the
// 29 free kinds are added. The list ends shorter than asked when the free kinds run out.
void LittleGames_GameData::appendRandomKinds(std::vector<int>& kinds, size_t size) const
{
    std::vector<int> free;
    for (int kind = 0; kind < maxKindBound(); ++kind)
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
            free.push_back(kind);
    std::shuffle(free.begin(), free.end(), engine::Random::Engine());
    for (size_t i = 0; i < free.size() && kinds.size() < size; ++i)
        kinds.push_back(free[i]);
}

// Judges the six places as two groups of three. A group whose values are all equal counts as not
// set, because a text without digits reads as 0 and three such texts give 0, 0, 0. Each unset
// group falls back to the stored one, and then to random kinds.
std::vector<int> LittleGames_GameData::getHot3List()
{
    std::vector<int> hot;
    for (int i = 0; i < RANK_LIST_SIZE; ++i)
        hot.push_back(readLeadingInteger(CPlatformDelegate::getInstance()->getOnlineParam(hotRankKey(i))));

    // A kind out of range gives its place to the largest kind not listed yet.
    for (int i = 0; i < RANK_LIST_SIZE; ++i) {
        // With 33 modes the valid kinds are 0 to 31. For 40, 31, 5 in the first places, the search
        // for a replacement for 40 starts at 31, finds it listed and settles on 30 unless that is
        // listed too.
        if (hot[i] < 0 || hot[i] >= maxKindBound()) {
            int candidate = maxKindBound() - 1;
            while (candidate >= 0 && std::find(hot.begin(), hot.end(), candidate) != hot.end())
                --candidate;
            hot[i] = candidate;
        }
        engine::log::debug(kTag, "hot3List[%d] = %d", i, hot[i]);
    }

    // Read before the loop at the end overwrites these keys. The default 0 makes a group that was
    // never stored all equal, and so unset.
    int stored[RANK_LIST_SIZE];
    for (int i = 0; i < RANK_LIST_SIZE; ++i)
        stored[i] = store()->getIntegerForKey(hotRankKey(i).c_str(), 0);
    const size_t size = RANK_LIST_SIZE;
    // An unset first group discards the second online group as well. If the store then holds 4, 9,
    // 2, 7, 7, 7, the result is 4, 9, 2 followed by three random kinds.
    if (allEqual(hot[0], hot[1], hot[2])) {
        hot.clear();
        if (!allEqual(stored[0], stored[1], stored[2])) {
            hot.assign(stored, stored + 3);
            if (!allEqual(stored[3], stored[4], stored[5]))
                hot.insert(hot.end(), stored + 3, stored + 6);
        }
        appendRandomKinds(hot, size);
    } else if (allEqual(hot[3], hot[4], hot[5])) {
        // The first online group stays and only the second is replaced. When the stored group is
        // inserted, the list already holds six and appendRandomKinds adds nothing.
        hot.resize(3);
        if (!allEqual(stored[3], stored[4], stored[5]))
            hot.insert(hot.end(), stored + 3, stored + 6);
        appendRandomKinds(hot, size);
    }

    // Storing the result makes it the fallback of the next call. With the default modes, a random
    // fill therefore stays the same for as long as the online groups that caused it remain unset.
    for (size_t i = 0; i < hot.size(); ++i)
        store()->setIntegerForKey(hotRankKey(static_cast<int>(i)).c_str(), hot[i]);
    return hot;
}

// ---- hero kinds ----

bool LittleGames_GameData::isHeroTypeHadBuy(int kind)
{
    // Asks the store and not m_heroTypeVec, so a purchase made in this session counts at once.
    return kind == 0 || store()->getBoolForKey(heroTypeKey(kind).c_str(), false);
}

// Records ownership and nothing else: the price is neither checked nor deducted here.
void LittleGames_GameData::buyHeroType(int kind)
{
    store()->setBoolForKey(heroTypeKey(kind).c_str(), true);
}

int LittleGames_GameData::getCoinByHeroType(int kind) const
{
    // The bound is the price list and not m_MaxHeroKind, so raising the number of kinds alone
    // leaves the new ones at the unknown price.
    if (kind < 0 || kind >= static_cast<int>(m_heroPrices.size()))
        return UNKNOWN_HERO_PRICE;
    return m_heroPrices[kind];
}

// With 0, 3 and 5 owned, kind 5 gives 2 and kind 4 gives -1. A kind bought since the list was
// loaded also gives -1.
int LittleGames_GameData::getHeroTypeIndex(int kind) const
{
    auto found = std::find(m_heroTypeVec.begin(), m_heroTypeVec.end(), kind);
    return found == m_heroTypeVec.end() ? -1 : static_cast<int>(found - m_heroTypeVec.begin());
}
