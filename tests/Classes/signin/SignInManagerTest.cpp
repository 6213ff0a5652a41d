#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "data/GameData.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/Clock.h"
#include "engine/storage/KeyValueStore.h"
#include "signin/SignInManager.h"
#include "tests/engine/files/TempFolder.h"

namespace {

class SignInManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("LUMBRASTEL_DATA_DIR", _data.path().c_str(), 1);
        engine::KeyValueStore::destroyInstance();
        SignInManager::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath(_data.path());
    }
    void TearDown() override
    {
        SignInManager::destroyInstance();
        engine::KeyValueStore::destroyInstance();
        engine::FileUtils::destroyInstance();
        engine::Clock::useSystemClock();
    }
    // A local date at noon; month 1 to 12.
    static void today(int year, int month, int day) { engine::Clock::setFixedLocalTime(year - 1900, month - 1, day, 12, 0, 0); }
    static SignInManager* reload()
    {
        SignInManager::destroyInstance();
        return SignInManager::getInstance();
    }
    engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }

private:
    enginetest::TempFolder _data;
};

TEST_F(SignInManagerTest, FirstStartHasNoStreak)
{
    today(2026, 12, 27);
    SignInManager* signIn = SignInManager::getInstance();
    EXPECT_EQ(signIn->getContinuousSignInDays(), 0);
    EXPECT_FALSE(signIn->hasSignInToday());
    EXPECT_EQ(signIn->getGoldRewardForSignIn(), 50);
    EXPECT_EQ(signIn->getDiamondRewardForSignIn(), 50);
    signIn->signIn();
    EXPECT_EQ(signIn->getContinuousSignInDays(), 1);
    EXPECT_TRUE(signIn->hasSignInToday());
    EXPECT_EQ(store()->getIntegerForKey("login_days", 0), 1);
    EXPECT_EQ(store()->getStringForKey("latest_login", ""), "2026,12,27,360");
}

TEST_F(SignInManagerTest, StreakAcrossDaysMonthsAndYears)
{
    struct Day {
        int year, month, day;
        int rewardBefore; // asked before the day's sign-in
        int streak;       // after it
    };
    // Each run signs in on its days in order, reloading the stored state before each day.
    const std::vector<std::vector<Day>> runs = {
        {{2026, 3, 1, 50, 1}, {2026, 3, 2, 100, 2}, {2026, 3, 3, 150, 3}, {2026, 3, 5, 50, 1}},
        {{2026, 1, 31, 50, 1}, {2026, 2, 1, 100, 2}},        // into the next month
        {{2026, 12, 31, 50, 1}, {2027, 1, 1, 100, 2}},       // a common year's last day (day 364)
        {{2024, 12, 31, 50, 1}, {2025, 1, 1, 100, 2}},       // a leap year's last day (day 365)
        {{2024, 12, 30, 50, 1}, {2025, 1, 1, 50, 1}},        // a day missed at the turn of the year
        {{2025, 12, 31, 50, 1}, {2027, 1, 1, 50, 1}},        // a year missed
        {{2026, 6, 10, 50, 1}, {2026, 6, 9, 50, 1}},         // the clock moved back a day
        {{2026, 2, 28, 50, 1}, {2026, 3, 1, 100, 2}},        // the end of February in a common year
    };
    for (const auto& run : runs) {
        store()->deleteValueForKey("login_days");
        store()->deleteValueForKey("latest_login");
        for (const Day& d : run) {
            today(d.year, d.month, d.day);
            SignInManager* signIn = reload();
            EXPECT_EQ(signIn->getGoldRewardForSignIn(), d.rewardBefore) << d.year << "-" << d.month << "-" << d.day;
            signIn->signIn();
            EXPECT_EQ(signIn->getContinuousSignInDays(), d.streak) << d.year << "-" << d.month << "-" << d.day;
        }
    }
}

TEST_F(SignInManagerTest, RewardGrowsWithTheStreakUpTo500AndOnlyBeforeTodaysSignIn)
{
    const std::pair<int, int> rewards[] = {{1, 100}, {2, 150}, {5, 300}, {8, 450}, {9, 500}, {30, 500}};
    for (const auto& r : rewards) {
        store()->setIntegerForKey("login_days", r.first);
        store()->setStringForKey("latest_login", "2026,12,26,359");
        today(2026, 12, 27);
        SignInManager* signIn = reload();
        EXPECT_EQ(signIn->getGoldRewardForSignIn(), r.second) << r.first;
        signIn->signIn();
        EXPECT_EQ(signIn->getContinuousSignInDays(), r.first + 1);
        EXPECT_EQ(signIn->getGoldRewardForSignIn(), 50); // today's sign-in is made
        signIn->signIn(); // a second one the same day changes nothing
        EXPECT_EQ(signIn->getContinuousSignInDays(), r.first + 1);
        EXPECT_EQ(store()->getStringForKey("latest_login", ""), "2026,12,27,360");
    }
}

TEST_F(SignInManagerTest, DamagedStoredDateStartsANewStreak)
{
    for (const char* stored : {"2026,12,26", "", "x,y,z,w", "2026;12;26;359"}) {
        store()->setIntegerForKey("login_days", 4);
        store()->setStringForKey("latest_login", stored);
        today(2026, 12, 27);
        SignInManager* signIn = reload();
        EXPECT_FALSE(signIn->hasSignInToday()) << stored;
        EXPECT_EQ(signIn->getGoldRewardForSignIn(), 50) << stored;
        EXPECT_EQ(signIn->getContinuousSignInDays(), 4); // not lowered before the next sign-in
        signIn->signIn();
        EXPECT_EQ(signIn->getContinuousSignInDays(), 1) << stored;
    }
}

} // namespace
