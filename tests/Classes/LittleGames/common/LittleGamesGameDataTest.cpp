/*
 * Checks the mini-games' settings object through its public calls: defaults, what outlives a
 * restart, play counters and the ranking drawn from them, hero purchases, and the hot list. Every
 * test begins with the singletons dropped and a new writable folder, so the first getInstance()
 * loads from an empty store. A restart is imitated by destroying the settings object and getting
 * it again while the key-value store stays in place. Some checks read the store directly, to tell
 * a value that was written from one held only in memory.
 */
#include <algorithm>
#include <functional>
#include <set>

#include "tests/Classes/LittleGames/common/MiniGameFixture.h"

namespace {

using LittleGamesGameDataTest = minitest::MiniGameFixture;

TEST_F(LittleGamesGameDataTest, FreshInstallReadsTheDefaults)
{
    LittleGames_GameData* data = LittleGames_GameData::getInstance();
    EXPECT_EQ(data->getMaxModes(), 33);
    EXPECT_FALSE(data->getJiaZai());
    EXPECT_TRUE(data->getYuanYi());
    EXPECT_FALSE(data->getColorSuiji());
    EXPECT_TRUE(data->getColorSuijiTo());
    EXPECT_EQ(data->getYuanyiNum(), 7);
    EXPECT_EQ(data->getMaxStarNum(), 500);
    EXPECT_FLOAT_EQ(data->getHeroSpeed(), 400.0f);
    EXPECT_EQ(data->getInterValSpecialNum(), 5);
    EXPECT_EQ(data->getMaxHeroKind(), 10);
    EXPECT_EQ(data->getSelColorIndex(), -1);
    EXPECT_EQ(data->getCaiseIndex(), -1);
    EXPECT_EQ(data->getTimeOne(), 0);
    EXPECT_EQ(data->getPlayTimes(LittleGames_GameData::playModeKey(5)), 0);
    // Kind 0 is owned from the start, which is why the first kind bought later lands at index 1.
    EXPECT_EQ(data->getHeroTypeVec(), std::vector<int>{0});
}

TEST_F(LittleGamesGameDataTest, StoredSettingsSurviveARestartAndMemoryOnesDoNot)
{
    using D = LittleGames_GameData;
    // Pairs a setter with a check that runs on the reloaded object. For a stored setting the check
    // wants the new value, for a memory-only one the default, so one loop serves both groups. A
    // new row must set something other than the default, or its check passes without proving
    // anything.
    struct Case {
        const char* name;
        std::function<void(D*)> set;
        std::function<bool(D*)> readsBack;
    };
    // The floats used here, such as -12.5 and 3.25, are exact in binary, so comparing them with ==
    // after the round trip is sound.
    const Case cases[] = {
        {"JiaZai", [](D* d) { d->setJiaZai(true); }, [](D* d) { return d->getJiaZai(); }},
        {"YuanYi", [](D* d) { d->setYuanYi(false); }, [](D* d) { return !d->getYuanYi(); }},
        {"ColorSuiji", [](D* d) { d->setColorSuiji(true); }, [](D* d) { return d->getColorSuiji(); }},
        {"ColorSuijiCaise", [](D* d) { d->setColorSuijiCaise(true); }, [](D* d) { return d->getColorSuijiCaise(); }},
        {"ColorSuijiTo", [](D* d) { d->setColorSuijiTo(false); }, [](D* d) { return !d->getColorSuijiTo(); }},
        {"OverRandom", [](D* d) { d->setOverRandom(true); }, [](D* d) { return d->getOverRandom(); }},
        {"PopMenuNumber", [](D* d) { d->setPopMenuNumber(2); }, [](D* d) { return d->getPopMenuNumber() == 2; }},
        {"MusicSuiji", [](D* d) { d->setMusicSuiji(true); }, [](D* d) { return d->getMusicSuiji(); }},
        {"CountNumber", [](D* d) { d->setCountNumber(4); }, [](D* d) { return d->getCountNumber() == 4; }},
        {"YuanyiNum", [](D* d) { d->setYuanyiNum(3); }, [](D* d) { return d->getYuanyiNum() == 3; }},
        {"MaxStarNum", [](D* d) { d->setMaxStarNum(620); }, [](D* d) { return d->getMaxStarNum() == 620; }},
        {"HeroType", [](D* d) { d->setHeroType(4); }, [](D* d) { return d->getHeroType() == 4; }},
        {"MaxPassCircle", [](D* d) { d->setMaxPassCircle(17); }, [](D* d) { return d->getMaxPassCircle() == 17; }},
        {"SelHeroKind", [](D* d) { d->setSelHeroKind(2); }, [](D* d) { return d->getSelHeroKind() == 2; }},
        {"SelColorIndex", [](D* d) { d->setSelColorIndex(9); }, [](D* d) { return d->getSelColorIndex() == 9; }},
        {"CaiseIndex", [](D* d) { d->setCaiseIndex(1); }, [](D* d) { return d->getCaiseIndex() == 1; }},
        {"List1x", [](D* d) { d->setSelColorM_colorList1x(-12.5f); }, [](D* d) { return d->getSelColorM_colorList1x() == -12.5f; }},
        {"List2x", [](D* d) { d->setSelColorM_colorList2x(3.25f); }, [](D* d) { return d->getSelColorM_colorList2x() == 3.25f; }},
        {"List1y", [](D* d) { d->setSelColorM_colorList1y(7.0f); }, [](D* d) { return d->getSelColorM_colorList1y() == 7.0f; }},
        {"List2y", [](D* d) { d->setSelColorM_colorList2y(-1.0f); }, [](D* d) { return d->getSelColorM_colorList2y() == -1.0f; }},
        {"TimeOne", [](D* d) { d->setTimeOne(41); }, [](D* d) { return d->getTimeOne() == 41; }},
        // Memory only: back to the default at the next start.
        {"HeroSpeed", [](D* d) { d->setHeroSpeed(250); }, [](D* d) { return d->getHeroSpeed() == 400.0f; }},
        {"CurPassCirclr", [](D* d) { d->setCurPassCirclr(8); }, [](D* d) { return d->getCurPassCirclr() == 0; }},
        {"CurStarNum", [](D* d) { d->setCurStarNum(8); }, [](D* d) { return d->getCurStarNum() == 0; }},
        {"isInHelpLayer", [](D* d) { d->setisInHelpLayer(true); }, [](D* d) { return !d->getisInHelpLayer(); }},
        {"ReviveNums", [](D* d) { d->setReviveNums(2); }, [](D* d) { return d->getReviveNums() == 0; }},
        {"InterValSpecialNum", [](D* d) { d->setInterValSpecialNum(9); }, [](D* d) { return d->getInterValSpecialNum() == 5; }},
    };
    // All setters run before the single reload, so a setter that writes over an earlier row's key
    // can show up as a failure of that row.
    for (const Case& c : cases)
        c.set(LittleGames_GameData::getInstance());
    // The reload destroys the object the setters worked on; only the returned pointer may be used
    // afterwards.
    LittleGames_GameData* reloaded = reloadSettings();
    for (const Case& c : cases)
        EXPECT_TRUE(c.readsBack(reloaded)) << c.name;
}

TEST_F(LittleGamesGameDataTest, TheLaunchersRequestsReachTheStoreOnceItIsMade)
{
    // Before the store exists the launcher writes the keys the store loads.
    MiniGameSettings::colorSuijiTo(false);
    MiniGameSettings::popMenuNumber(2);
    // This must be the test's first getInstance(): the object has to be made after the two
    // requests above, so that it finds them as stored keys.
    LittleGames_GameData* data = LittleGames_GameData::getInstance();
    EXPECT_FALSE(data->getColorSuijiTo());
    EXPECT_EQ(data->getPopMenuNumber(), 2);

    // With the object in existence the same call has to change the live value and the stored key
    // together.
    MiniGameSettings::colorSuijiTo(true);
    EXPECT_TRUE(data->getColorSuijiTo());
    // The fallback is the opposite of the expected value, so a missing key fails the check.
    EXPECT_TRUE(store()->getBoolForKey("colorSuijiTo", false));

    // Destroying the settings must also withdraw the pointer the launcher's requests go through,
    // or a later request would reach a deleted object.
    LittleGames_GameData::destroyInstance();
    EXPECT_EQ(MiniGameSettings::getInstance(), nullptr);
}

TEST_F(LittleGamesGameDataTest, PlayCountersCountUpAndNeverBelowZero)
{
    LittleGames_GameData* data = LittleGames_GameData::getInstance();
    data->addPlayTimesOnce(5);
    data->addPlayTimesOnce(5);
    // The literal key pins the name format: the mode number is padded to two digits, so 5 gives
    // playMode_05. It also shows that counts are written at once, without a separate save.
    EXPECT_EQ(store()->getIntegerForKey("playMode_05", 0), 2);
    data->subPlayTimesOnce(5);
    EXPECT_EQ(data->getPlayTimes("playMode_05"), 1);
    // Mode 12 has no plays yet, so this stays at 0. The add that follows must then give 1; a
    // hidden -1 would give 0.
    data->subPlayTimesOnce(12);
    EXPECT_EQ(data->getPlayTimes("playMode_12"), 0);
    data->addPlayTimesOnce(12);
    EXPECT_EQ(data->getPlayTimes("playMode_12"), 1);
}

TEST_F(LittleGamesGameDataTest, RankListHoldsTheSixMostPlayedKinds)
{
    LittleGames_GameData* data = LittleGames_GameData::getInstance();
    // Pairs of kind and number of plays. All counts differ, so the order has no ties, and kind 5
    // with 3 plays is seventh and drops out.
    const int plays[][2] = {{7, 9}, {31, 8}, {0, 7}, {12, 6}, {4, 5}, {20, 4}, {5, 3}};
    // The counts go into the store after the settings object was made, so the ranking has to read
    // them when it is asked for.
    for (const auto& p : plays)
        store()->setIntegerForKey(LittleGames_GameData::playModeKey(p[0]).c_str(), p[1]);
    EXPECT_EQ(data->getRank3List(), (std::vector<int>{7, 31, 0, 12, 4, 20}));

    // Too few candidates for six places give an empty list, not a shorter one.
    data->setMaxModes(6);  // only five kinds counted
    EXPECT_TRUE(data->getRank3List().empty());
}

TEST_F(LittleGamesGameDataTest, HeroKindsAndPrices)
{
    LittleGames_GameData* data = LittleGames_GameData::getInstance();
    // Both -1 and 10, the latter equal to the default getMaxHeroKind(), answer with ten million,
    // while kind 7 has a price of its own.
    EXPECT_EQ(data->getCoinByHeroType(10), 10000000);
    EXPECT_EQ(data->getCoinByHeroType(-1), 10000000);
    EXPECT_EQ(data->getCoinByHeroType(7), 1800);
    EXPECT_TRUE(data->isHeroTypeHadBuy(0));
    EXPECT_FALSE(data->isHeroTypeHadBuy(3));

    data->buyHeroType(3);
    EXPECT_TRUE(data->isHeroTypeHadBuy(3));
    EXPECT_EQ(data->getHeroTypeIndex(3), -1);  // the owned list changes at the next start
    // Kind 0 holds index 0, so kind 3 comes in at 1. After this reload the old data pointer is
    // dead, hence the fresh getInstance() on the next line.
    EXPECT_EQ(reloadSettings()->getHeroTypeIndex(3), 1);
    EXPECT_EQ(LittleGames_GameData::getInstance()->getNextReviveStar(), 100);
}

TEST_F(LittleGamesGameDataTest, HotListWithoutOnlineOrStoredChoiceIsRandomAndKept)
{
    std::vector<int> first = LittleGames_GameData::getInstance()->getHot3List();
    // The size is asserted, not just expected, because the loop further down indexes first[0] to
    // first[5].
    ASSERT_EQ(first.size(), 6u);
    // A set drops duplicates, so a size of six means that all kinds differ.
    EXPECT_EQ(std::set<int>(first.begin(), first.end()).size(), 6u);
    for (int kind : first) {
        EXPECT_GE(kind, 0);
        EXPECT_LE(kind, 31);
    }
    // The keys count from 1 and the list from 0. The fallback -1 is no valid kind, so a key that
    // was not written cannot match.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(store()->getIntegerForKey(("hotRank" + std::to_string(i + 1)).c_str(), -1), first[i]);
    EXPECT_EQ(LittleGames_GameData::getInstance()->getHot3List(), first);
}

TEST_F(LittleGamesGameDataTest, HotListReadsOnlineValuesByTheirLeadingDigits)
{
    // Out of range values give way to the largest kinds not listed; text without digits is 0.
    onlineParams = {{"hotRank1", "12abc"}, {"hotRank2", "none"}, {"hotRank3", "-3"},
                    {"hotRank4", "40"},    {"hotRank5", " 7"},   {"hotRank6", "31"}};
    // The kinds 12, 0, 7 and 31 are taken, so -3 is replaced by 30 and 40 by 29.
    EXPECT_EQ(LittleGames_GameData::getInstance()->getHot3List(), (std::vector<int>{12, 0, 30, 29, 7, 31}));

    // The first three alike: the stored choice wins.
    onlineParams = {{"hotRank1", "3"}, {"hotRank2", "3"}, {"hotRank3", "3"}};
    // The stored choice is the list the call above produced, so these three checks depend on their
    // order.
    EXPECT_EQ(LittleGames_GameData::getInstance()->getHot3List(), (std::vector<int>{12, 0, 30, 29, 7, 31}));

    // The last three alike: the online first three and the stored last three.
    onlineParams = {{"hotRank1", "1"}, {"hotRank2", "2"}, {"hotRank3", "3"}};
    // The online values 1, 2 and 3 replace 12, 0 and 30. The absent hotRank4 to hotRank6 all read
    // as empty and so count as alike, which leaves 29, 7 and 31 from the store.
    EXPECT_EQ(LittleGames_GameData::getInstance()->getHot3List(), (std::vector<int>{1, 2, 3, 29, 7, 31}));
}

} // namespace
