#pragma once

#include "engine/base/Ref.h"
#include "signin/CalendarDay.h"

// What the rate-us prompt remembers: whether the player rated, how often the prompt was
// refused, the songs played today and the day it was last shown. Every change is written at
// once. Engine thread only.
class RateData : public engine::Ref {
public:
    static constexpr const char* KEY_RATE_DONE = "rate_done";
    static constexpr const char* KEY_IGNORE_TIMES = "rate_ignore_times";
    static constexpr const char* KEY_TODAY_SONGS = "rate_today_songs";
    static constexpr const char* KEY_LATEST_PLAYED_DATE = "rate_latest_played_date";
    static constexpr const char* KEY_SHOW_DATE = "rate_show_date";

    // Made and loaded on the first call.
    static RateData* getInstance();
    // Forgets the data; the next getInstance loads it again (tests).
    static void destroyInstance();

    ~RateData() override;

    // Counts a result: the day's first one sets the counter to 0, every further one adds 1.
    void playOneSongToday();
    bool isTodayRateShowed() const;
    void setTodayRateShowed();

    virtual int getIgnoreTimes() const { return m_IgnoreTimes; }
    virtual void setIgnoreTimes(int times);
    virtual bool getIsRateDone() const { return m_IsRateDone; }
    virtual void setIsRateDone(bool done);
    virtual int getTodaySongsPlayed() const { return m_TodaySongsPlayed; }
    virtual void setTodaySongsPlayed(int songs);

    static RateData* _instance;

private:
    RateData();

    int m_IgnoreTimes = 0;                    // prompts closed without rating ("rate_ignore_times")
    bool m_IsRateDone = false;                // the player tapped yes ("rate_done")
    int m_TodaySongsPlayed = 0;               // the day's song counter ("rate_today_songs")
    CalendarDay* m_latestPlayed = nullptr;    // the day of the last result; owned
    CalendarDay* m_promptShown = nullptr;     // the day the prompt was last built; owned
};
