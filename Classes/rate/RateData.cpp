/*
 * Holds the rate prompt's counters and days in memory and copies each change to the key-value
 * store. The first getInstance loads every value; from then on the getters answer from memory, and
 * the setters update memory and store together.
 */
#include "rate/RateData.h"

#include "engine/storage/KeyValueStore.h"

namespace {

engine::KeyValueStore* store()
{
    return engine::KeyValueStore::getInstance();
}

} // namespace

RateData* RateData::_instance = nullptr;

RateData* RateData::getInstance()
{
    if (_instance == nullptr)
        _instance = new RateData();
    return _instance;
}

void RateData::destroyInstance()
{
    if (_instance == nullptr)
        return;
    RateData* data = _instance;
    // Cleared before the release, so getInstance cannot hand out the object being released.
    _instance = nullptr;
    data->release();
}

RateData::RateData()
{
    m_IgnoreTimes = store()->getIntegerForKey(KEY_IGNORE_TIMES, 0);
    m_IsRateDone = store()->getBoolForKey(KEY_RATE_DONE, false);
    m_TodaySongsPlayed = store()->getIntegerForKey(KEY_TODAY_SONGS, 0);
    m_latestPlayed = new CalendarDay(CalendarDay::fromYearDayText(store()->getStringForKey(KEY_LATEST_PLAYED_DATE, "")));
    m_promptShown = new CalendarDay(CalendarDay::fromYearDayText(store()->getStringForKey(KEY_SHOW_DATE, "")));
}

RateData::~RateData()
{
    delete m_latestPlayed;
    delete m_promptShown;
}

void RateData::playOneSongToday()
{
    const CalendarDay today = CalendarDay::today();
    // Six results on one day leave the counter at 5: the first sets 0 and five more add 1 each.
    if (m_latestPlayed->isSameDay(today)) {
        setTodaySongsPlayed(m_TodaySongsPlayed + 1);
        return;
    }
    *m_latestPlayed = today;
    // Goes through the setter so that the zero is stored too; otherwise a restart would load the
    // previous day's count under the new date.
    setTodaySongsPlayed(0);
    store()->setStringForKey(KEY_LATEST_PLAYED_DATE, today.toYearDayText());
}

bool RateData::isTodayRateShowed() const
{
    // Compared with the current day on each call, so the answer turns false on a new day without
    // any reset.
    return m_promptShown->isSameDay(CalendarDay::today());
}

void RateData::setTodayRateShowed()
{
    *m_promptShown = CalendarDay::today();
    store()->setStringForKey(KEY_SHOW_DATE, m_promptShown->toYearDayText());
}

void RateData::setIgnoreTimes(int times)
{
    m_IgnoreTimes = times;
    store()->setIntegerForKey(KEY_IGNORE_TIMES, times);
}

void RateData::setIsRateDone(bool done)
{
    m_IsRateDone = done;
    store()->setBoolForKey(KEY_RATE_DONE, done);
}

void RateData::setTodaySongsPlayed(int songs)
{
    m_TodaySongsPlayed = songs;
    store()->setIntegerForKey(KEY_TODAY_SONGS, songs);
}
