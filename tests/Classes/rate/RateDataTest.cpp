/*
 * Checks when the rating prompt is due, using a fixed clock and a store in a temporary folder.
 * Results counted through RateData are saved in the key-value store, and
 * RateUsDialog::shouldShow() decides from that state. The tests either play through several days
 * or write the stored keys directly, then remake RateData so that it starts from what is stored.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/files/FileUtils.h"
#include "engine/platform/Clock.h"
#include "engine/storage/KeyValueStore.h"
#include "rate/RateData.h"
#include "rate/RateUsDialog.h"
#include "tests/engine/files/TempFolder.h"

namespace {

// Gives each test its own data folder and fresh singletons. The folder is a member, so it is there
// before SetUp() and outlasts TearDown(), where the singletons are dropped.
class RateDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("LUMBRASTEL_DATA_DIR", _data.path().c_str(), 1);
        // Instances left by an earlier test would bring their state along; the next getInstance()
        // makes new ones.
        engine::KeyValueStore::destroyInstance();
        RateData::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath(_data.path());
    }
    void TearDown() override
    {
        RateData::destroyInstance();
        engine::KeyValueStore::destroyInstance();
        engine::FileUtils::destroyInstance();
        // The fixed time is shared by the whole process and would otherwise reach later tests.
        engine::Clock::useSystemClock();
    }
    // Takes calendar values and converts them to years since 1900 and months from 0: 2026, 12
    // becomes 126, 11.
    static void today(int year, int month, int day, int hour = 12)
    {
        engine::Clock::setFixedLocalTime(year - 1900, month - 1, day, hour, 0, 0);
    }
    // Stands in for a restart of the program. A RateData pointer taken before this call must not
    // be used after it.
    static RateData* reload()
    {
        RateData::destroyInstance();
        return RateData::getInstance();
    }
    engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }

private:
    enginetest::TempFolder _data;
};

TEST_F(RateDataTest, FirstStartShowsNothing)
{
    today(2026, 12, 27);
    RateData* data = RateData::getInstance();
    EXPECT_FALSE(data->getIsRateDone());
    EXPECT_EQ(data->getIgnoreTimes(), 0);
    EXPECT_EQ(data->getTodaySongsPlayed(), 0);
    EXPECT_FALSE(data->isTodayRateShowed());
    EXPECT_FALSE(RateUsDialog::shouldShow());
}

TEST_F(RateDataTest, PromptIsDueAfterTheSixthResultOfADayOncePerDay)
{
    // Each step: a day, the results counted on it, then what the counter and the decision read.
    struct Step {
        int month, day;
        int results;
        // One less than the day's results, because the first result sets it to 0: the sixth gives
        // 5, where the prompt becomes due.
        int counter;
        bool due;
        bool shown; // the prompt is built after the step
    };
    const Step steps[] = {
        {12, 27, 1, 0, false, false}, {12, 27, 4, 4, false, false}, {12, 27, 1, 5, true, true},
        {12, 27, 3, 8, false, false}, // shown today already
        {12, 28, 1, 0, false, false}, // a new day's first result restarts at 0
        {12, 28, 5, 5, true, false},  {12, 28, 1, 6, true, true},   {12, 29, 6, 5, true, false},
    };
    for (const Step& s : steps) {
        today(2026, s.month, s.day);
        RateData* data = reload(); // everything survives a restart
        for (int i = 0; i < s.results; ++i)
            data->playOneSongToday();
        EXPECT_EQ(data->getTodaySongsPlayed(), s.counter) << s.month << "-" << s.day;
        // Asked before the prompt is marked as shown, since the mark ends it for the day.
        EXPECT_EQ(RateUsDialog::shouldShow(), s.due) << s.month << "-" << s.day;
        if (s.shown)
            data->setTodayRateShowed();
    }
    // Dates are stored as the year and the day of the year counted from 0, so December 29 is 362
    // and December 28, when the prompt was last shown, is 361.
    EXPECT_EQ(store()->getStringForKey("rate_latest_played_date", ""), "2026,362");
    EXPECT_EQ(store()->getStringForKey("rate_show_date", ""), "2026,361");
}

TEST_F(RateDataTest, RatingOrThreeRefusalsEndThePromptForGood)
{
    struct Case {
        bool done;
        int ignored;
        bool due;
    };
    const Case cases[] = {{false, 0, true}, {false, 2, true}, {false, 3, false}, {true, 0, false}};
    for (const Case& c : cases) {
        today(2026, 12, 27);
        // Day 360 is December 27, the fixed today, and with 5 songs the prompt would be due. That
        // leaves the done flag and the refusals to decide: 2 still allow it, 3 do not.
        store()->setStringForKey("rate_latest_played_date", "2026,360");
        store()->setIntegerForKey("rate_today_songs", 5);
        store()->setBoolForKey("rate_done", c.done);
        store()->setIntegerForKey("rate_ignore_times", c.ignored);
        store()->deleteValueForKey("rate_show_date");
        reload();
        EXPECT_EQ(RateUsDialog::shouldShow(), c.due) << c.done << " " << c.ignored;
    }
}

TEST_F(RateDataTest, DamagedDatesCountAsNoDay)
{
    for (const char* stored : {"2026", "", "a,b"}) {
        // January 1 is day 0, so a missing day number wrongly read as 0 would make "2026" look
        // like today.
        today(2026, 1, 1);
        store()->setStringForKey("rate_latest_played_date", stored);
        store()->setStringForKey("rate_show_date", stored);
        store()->setIntegerForKey("rate_today_songs", 9);
        RateData* data = reload();
        EXPECT_FALSE(data->isTodayRateShowed()) << stored;
        data->playOneSongToday();
        EXPECT_EQ(data->getTodaySongsPlayed(), 0) << stored;
    }
    // "a,b" reads as year 0, day 0: no real day either.
    today(2026, 1, 1);
    // A complete date with day 0 is valid and means today here, in contrast to the damaged ones.
    store()->setStringForKey("rate_show_date", "2026,0");
    EXPECT_TRUE(reload()->isTodayRateShowed());
}

} // namespace
