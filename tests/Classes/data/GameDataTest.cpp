/*
 * Checks how gold, play counts, level, ad pacing and the free relive of the day are kept in the
 * key-value store and read back. Several tests put a text under a key, call reloadProfile and
 * question the GameData it returns, so they check how a stored value is read. Others change the
 * data first and then look at the stored text or at the reloaded values. Gold and plays are stored
 * encoded, so wrap stands between plain text and store. The ad test registers recorders in place
 * of the Java methods and compares the order of the calls.
 */
#include <limits>
#include <string>
#include <vector>

#include "common/Base64.h"
#include "common/PlayerLevelSource.h"
#include "engine/jni/JniHelper.h"
#include "myad/CPlatformDelegate.h"
#include "tests/Classes/data/StoreFixture.h"

namespace {

using GameDataTest = songstest::StoreFixture;

// Encodes a text the way gold and plays are stored, so that a test can plant a stored value or
// compare with one.
std::string wrap(const std::string& text)
{
    return peloSaveData(reinterpret_cast<const unsigned char*>(text.data()), static_cast<unsigned int>(text.size()));
}

// Plays stored as at the end of a run: counts joined by ";".
std::string playsText(int firstCount, int total = GameData::PLAY_COUNT_SIZE)
{
    // The first count is written bare and the loop starts at 1, so the text has one separator
    // fewer than counts: playsText(5, 3) gives "5;0;0". All other counts are 0, so the sum of the
    // plays is firstCount.
    std::string text = std::to_string(firstCount);
    for (int i = 1; i < total; ++i)
        text += ";0";
    return text;
}

// The ad methods of the toolkit's Java class, recorded.
struct RecordingAds {
    // The answer of isFullAdFinished. The lambda reads it when called, so a test can change it
    // between two turns.
    bool loaded = false;
    std::vector<std::string> calls;

    // The lambdas hold this, so the recorder must stay at its address for as long as the methods
    // are registered.
    RecordingAds()
    {
        using engine::JniHelper;
        const char* toolkit = CPlatformDelegate::kClassName;
        JniHelper::registerStaticMethod(toolkit, "isFullAdFinished", "()Z", [this]() { return loaded; });
        JniHelper::registerStaticMethod(toolkit, "doShowFullAd", "(Z)V", [this](bool) { calls.push_back("show"); });
        JniHelper::registerStaticMethod(toolkit, "doRequestFullAd", "()V", [this]() { calls.push_back("request"); });
        JniHelper::registerStaticMethod(toolkit, "setBannerVisible", "(Z)V",
                                        [this](bool visible) { calls.push_back(visible ? "banner on" : "banner off"); });
    }
    // Drops every registered Java method, not only these four, so no lambda is left pointing at a
    // destroyed recorder.
    ~RecordingAds() { engine::JniHelper::unregisterAll(); }
};

// Empty pieces count: one separator gives two pieces even at the start or end of the text, and an
// empty text gives one empty piece. An empty separator splits nothing and gives the whole text
// back.
TEST(Split, KeepsEveryPiece)
{
    const struct {
        const char* text;
        const char* separator;
        std::vector<std::string> pieces;
    } cases[] = {
        {"1;2;3", ";", {"1", "2", "3"}},
        {"", ";", {""}},
        {"a;;b", ";", {"a", "", "b"}},
        {"a;", ";", {"a", ""}},
        {";a", ";", {"", "a"}},
        {"a::b", "::", {"a", "b"}},
        {"abc", "", {"abc"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(split(c.text, c.separator), c.pieces);
    }
}

TEST_F(GameDataTest, FirstStartDefaults)
{
    GameData* data = GameData::getInstance();
    EXPECT_EQ(data->getGoldNum(), 0);
    EXPECT_EQ(data->getLevel(), 1);
    EXPECT_TRUE(data->getIsVoiceEnable());
    EXPECT_EQ(data->getChallengeRankType(), 0);
    EXPECT_EQ(data->getFullAdsShowTimes(), 0);
    EXPECT_EQ(data->getGamesPlayedTotalTimes(), 0);
    EXPECT_EQ(data->getPlayCount(0), 0);
    EXPECT_FALSE(data->hasFreeRelivedToday());
    // The level source must agree with GameData before any game is played: level 1, which takes
    // two games to leave.
    EXPECT_EQ(PlayerLevelSource::getInstance()->getLevel(), 1);
    EXPECT_EQ(PlayerLevelSource::getInstance()->getLevelUpNeedTimes(), 2);
}

TEST_F(GameDataTest, StoredFormsOfGoldPlaysAndSwitches)
{
    GameData* data = GameData::getInstance();
    data->setGoldNum(120);
    EXPECT_EQ(store()->getStringForKey("golds"), wrap("120"));
    data->setGoldNum(-20);
    // A negative amount is held at 0, and that 0 is also what gets saved, not the -20.
    EXPECT_EQ(data->getGoldNum(), 0);
    EXPECT_EQ(store()->getStringForKey("golds"), wrap("0"));

    data->addGamePlayed(3);
    data->addGamePlayed(35);
    std::string expected = "0;0;0;1";
    // Four counts are written already, the loop adds 31 zeros for ids 4 to 34, and id 35 ends the
    // text: 36 counts in all.
    for (int i = 4; i < 35; ++i)
        expected += ";0";
    expected += ";1";
    EXPECT_EQ(peloParseData(store()->getStringForKey("plays")), expected);

    data->setIsVoiceEnable(false);
    data->setChallengeRankType(1);
    data->setSongSelectVersion(4);
    // Reading through the reloaded object shows that the values came from the store and not from
    // memory.
    GameData* again = reloadProfile();
    EXPECT_EQ(again->getPlayCount(3), 1);
    EXPECT_EQ(again->getPlayCount(35), 1);
    EXPECT_EQ(again->getGamesPlayedTotalTimes(), 2);
    EXPECT_FALSE(again->getIsVoiceEnable());
    EXPECT_EQ(again->getChallengeRankType(), 1);
    EXPECT_EQ(again->getSongSelectVersion(), 4);
}

TEST_F(GameDataTest, DamagedStoredValuesReadAsZeroAndNeverOverflow)
{
    store()->setStringForKey("golds", "not base64 at all!");
    // 40 counts of 1 (4 more than there is room for) and an empty piece.
    std::string plays = "1;;1";
    // The text starts with three pieces, the middle one empty, and the loop adds 37 more, which
    // makes 40.
    for (int i = 3; i < 40; ++i)
        plays += ";1";
    store()->setStringForKey("plays", wrap(plays));
    GameData* data = GameData::getInstance();
    EXPECT_EQ(data->getGoldNum(), 0);
    EXPECT_EQ(data->getPlayCount(1), 0);
    // Of the 40 pieces the first 36 are read. One of them is the empty piece, which counts as 0,
    // so the sum is 35.
    EXPECT_EQ(data->getGamesPlayedTotalTimes(), GameData::PLAY_COUNT_SIZE - 1);

    // A game of an id outside the counts is refused and writes nothing.
    const std::string before = store()->getStringForKey("plays");
    EXPECT_FALSE(data->addGamePlayed(36));
    EXPECT_FALSE(data->addGamePlayed(-1));
    // addGamePlayed also answers false for a game that raises no level, so the false above does
    // not prove a refusal. The unchanged text and sum do.
    EXPECT_EQ(store()->getStringForKey("plays"), before);
    EXPECT_EQ(data->getGamesPlayedTotalTimes(), GameData::PLAY_COUNT_SIZE - 1);
}

TEST_F(GameDataTest, DamagedGoldIsReadWithinZeroAndTheLargestInt)
{
    // Gold is held between 0 and this value. The cases just past it matter most: 2147483648 would
    // turn negative and 4294967296 would become 0 if the number were simply cut to 32 bits.
    const int most = std::numeric_limits<int>::max();
    const struct {
        const char* stored;
        int gold;
    } cases[] = {
        {"250", 250},
        {"-5", 0},
        {"-2147483648", 0},
        {"-99999999999999999999", 0},
        {"2147483647", most},
        {"2147483648", most},
        {"4294967296", most},
        {"99999999999999999999", most},
        {"gold", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        store()->setStringForKey("golds", wrap(c.stored));
        EXPECT_EQ(reloadProfile()->getGoldNum(), c.gold);
        // Reading changes nothing that was saved.
        EXPECT_EQ(store()->getStringForKey("golds"), wrap(c.stored));
    }
}

TEST_F(GameDataTest, ARewardOnTheLargestGoldStopsThere)
{
    const int most = std::numeric_limits<int>::max();
    // The stored number is far above an int, so the reload already gives the largest one and the
    // reward has no room left.
    store()->setStringForKey("golds", wrap("99999999999"));
    GameData* data = reloadProfile();
    data->addGoldNum(50);
    EXPECT_EQ(data->getGoldNum(), most);
    // Here only 10 of the 50 fit. The sum has to stop at the limit instead of wrapping to a
    // negative amount.
    data->setGoldNum(most - 10);
    data->addGoldNum(50);
    EXPECT_EQ(data->getGoldNum(), most);
    data->setGoldNum(100);
    data->addGoldNum(50);
    EXPECT_EQ(data->getGoldNum(), 150);
}

TEST_F(GameDataTest, DamagedPlayCountsNeverGoNegativeOrWrapTheirSum)
{
    const std::string big = "2147483647";
    // Each count is first brought into the range from 0 to the largest int, and the sum stops at
    // that limit too. So "-5;3" counts as 0 and 3: three plays, of which two fill level 1, which
    // leaves level 2.
    const struct {
        const char* name;
        std::string plays;
        int first;
        int total;
        int level;
    } cases[] = {
        {"a negative count", "-5;3", 0, 3, 2},
        {"counts that sum past an int", big + ";" + big + ";7", 2147483647, 2147483647, 99},
        {"a count past an int", "99999999999999999999;1", 2147483647, 2147483647, 99},
        {"a most negative count", "-2147483648;2", 0, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store()->setStringForKey("plays", wrap(c.plays));
        GameData* data = reloadProfile();
        EXPECT_EQ(data->getPlayCount(0), c.first);
        EXPECT_EQ(data->getGamesPlayedTotalTimes(), c.total);
        EXPECT_EQ(data->getLevel(), c.level);
        EXPECT_GE(data->getCurrentLevelPlayedTimes(), 0);
        // One more game keeps every count where it can stay.
        data->addGamePlayed(0);
        // The checks use "at least" because a count or sum at the largest int cannot rise, while
        // the smaller ones grow by one.
        EXPECT_GE(data->getPlayCount(0), c.first);
        EXPECT_GE(data->getGamesPlayedTotalTimes(), c.total);
        EXPECT_GE(data->getCurrentLevelPlayedTimes(), 0);
    }
}

TEST_F(GameDataTest, LevelFollowsThePlays)
{
    // The edges are the point here. Level 98 needs 9900 plays, so 275173 plays stand at 9899 of
    // them and the next one reaches level 99 with 0 played. That level has no end: 275200 plays
    // are 26 into it.
    const struct {
        int played;
        int level;
        int inLevel;
    } cases[] = {
        {0, 1, 0}, {1, 1, 1}, {2, 2, 0}, {275173, 98, 9899}, {275174, 99, 0}, {275200, 99, 26},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.played);
        store()->setStringForKey("plays", wrap(playsText(c.played)));
        GameData* data = reloadProfile();
        EXPECT_EQ(data->getLevel(), c.level);
        EXPECT_EQ(data->getCurrentLevelPlayedTimes(), c.inLevel);
    }
}

TEST_F(GameDataTest, LevelNeedsAndRewards)
{
    GameData* data = GameData::getInstance();
    // The reward is the level times a step that grows: 10 at level 10 gives 100, 20 at level 11
    // gives 220, and 100 at level 98 gives 9800. Level 99 is the last, so its need is 0.
    const struct {
        int level;
        int need;
        int reward;
    } cases[] = {
        {1, 2, 10}, {2, 3, 20}, {9, 10, 90}, {10, 44, 100}, {11, 48, 220}, {20, 189, 400}, {98, 9900, 9800},
        {99, 0, 9900},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // Sets the level directly, without the plays that would lead to it, since need and reward
        // depend on the level alone.
        data->setLevel(c.level);
        EXPECT_EQ(data->getLevelUpNeedTimes(), c.need);
        EXPECT_EQ(data->getLevelUpRewardGolds(), c.reward);
    }
}

TEST_F(GameDataTest, AddGamePlayedRaisesTheLevel)
{
    GameData* data = GameData::getInstance();
    // Level 1 needs two games, so the first answers false and the second, which raises the level,
    // answers true.
    EXPECT_FALSE(data->addGamePlayed(0));
    EXPECT_TRUE(data->addGamePlayed(0));
    EXPECT_EQ(data->getLevel(), 2);
    EXPECT_EQ(data->getCurrentLevelPlayedTimes(), 0);

    store()->setStringForKey("plays", wrap(playsText(275174)));
    data = reloadProfile();
    ASSERT_EQ(data->getLevel(), 99);
    // At the last level a game is still counted and saved, as the reload below shows, but it never
    // reports a new level.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(data->addGamePlayed(1));
    EXPECT_EQ(data->getLevel(), 99);
    EXPECT_EQ(reloadProfile()->getPlayCount(1), 3);
}

TEST_F(GameDataTest, InterstitialPacing)
{
    RecordingAds ads;
    GameData* data = GameData::getInstance();
    std::vector<int> stored;
    std::vector<bool> turns;
    int continued = 0;
    for (int call = 0; call < 6; ++call) {
        ads.loaded = call == 2;  // loaded only on the first showing turn
        turns.push_back(data->showInterstitialAd(false, [&] {
            ++continued;
            ads.calls.push_back("continue");
        }));
        // The default of -1 tells a key that was never written from a stored 0.
        stored.push_back(store()->getIntegerForKey("full_ads", -1));
    }
    // The counter rises to 2 and the third call is the showing turn, which puts it back to 0. The
    // sixth call does the same with no ad loaded, so a missed ad is not carried over to the next
    // call.
    EXPECT_EQ(stored, (std::vector<int>{1, 2, 0, 1, 2, 0}));
    EXPECT_EQ(turns, (std::vector<bool>{false, false, true, false, false, true}));
    EXPECT_EQ(continued, 6);
    // The continuation runs before the interstitial is shown; an unloaded turn shows nothing.
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"request", "continue", "request", "continue", "continue", "show",
                                                   "request", "continue", "request", "continue", "continue"}));

    // An empty continuation is fine in every branch, and the flag keeps the counter rising.
    EXPECT_FALSE(data->showInterstitialAd(true, nullptr));
    EXPECT_FALSE(data->showInterstitialAd(true, nullptr));
    EXPECT_FALSE(data->showInterstitialAd(true, nullptr));
    // With the flag set, the third call does not take its turn: the counter goes on to 3 and the
    // turn stays due until a call without the flag.
    EXPECT_EQ(data->getFullAdsShowTimes(), 3);
    EXPECT_TRUE(data->isShowInterstitialAdNow());
    EXPECT_TRUE(data->showInterstitialAd(false, nullptr));
    ads.calls.clear();
    // No ad is loaded at this point, yet "show" is recorded: the forced call does not wait for
    // isFullAdFinished.
    data->showInterstitialAdForcly();
    EXPECT_EQ(store()->getIntegerForKey("full_ads", -1), 0);
    data->setBannterAdsVisible(true);
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"show", "banner on"}));
}

TEST_F(GameDataTest, ReliveOfTheDay)
{
    // std::tm fields: years since 1900, months from 0.
    engine::Clock::setFixedLocalTime(126, 11, 31, 22, 0, 0);
    GameData* data = GameData::getInstance();
    EXPECT_FALSE(data->hasFreeRelivedToday());
    data->useFreeRelivedToday();
    EXPECT_TRUE(data->hasFreeRelivedToday());
    // The stored form has the full year, the month from 1, the day, and the day of the year from
    // 0, so December 31 is 364.
    EXPECT_EQ(store()->getStringForKey("latest_relive"), "2026,12,31,364");
    EXPECT_TRUE(reloadProfile()->hasFreeRelivedToday());

    engine::Clock::setFixedLocalTime(127, 0, 1, 8, 0, 0);
    EXPECT_FALSE(GameData::getInstance()->hasFreeRelivedToday());

    // The date is today's, but the day of the year is absent. An incomplete text does not count as
    // used.
    store()->setStringForKey("latest_relive", "2027,1,1");
    EXPECT_FALSE(reloadProfile()->hasFreeRelivedToday());

    data = GameData::getInstance();
    data->setGoldNum(120);
    EXPECT_TRUE(data->hasEnoughGoldsForRelive());
    data->useGoldsRelive();
    // A relive costs 50 gold: 120 leaves 70, and 49 is one short.
    EXPECT_EQ(data->getGoldNum(), 70);
    data->setGoldNum(49);
    EXPECT_FALSE(data->hasEnoughGoldsForRelive());
}

} // namespace
