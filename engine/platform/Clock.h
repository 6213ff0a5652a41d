#pragma once

#include <cstdint>
#include <ctime>
#include <functional>

namespace engine {

// The one source of wall-clock and local time for the whole system, so tests can set the
// date and the time of day; and a monotonic clock for measuring durations.
class Clock {
public:
    struct WallTime {
        int64_t seconds = 0;      // since the epoch
        int32_t microseconds = 0; // 0 to 999999
    };
    using Source = std::function<WallTime()>;

    // The wall clock (time() and gettimeofday() of the system unless a source is set).
    static WallTime nowPrecise();
    static time_t now();
    // The local calendar time of now(), in the process's time zone.
    static std::tm localTime();

    // Seconds and milliseconds of a steady clock that never goes back; the origin is arbitrary.
    static double monotonicSeconds();
    static int64_t monotonicMilliseconds();

    // Tests: a source of wall time, or a fixed local date and time of day (fields as in
    // std::tm: years since 1900, months from 0). Fixed time stays until moved or reset.
    static void setSource(Source source);
    static void setFixedLocalTime(int year, int month, int day, int hour, int minute, int second,
                                  int microseconds = 0);
    // Moves a fixed time on by the given seconds (a no-op for the system clock).
    static void advance(double seconds);
    static void useSystemClock();
};

} // namespace engine
