/*
 * Turns the local wall clock into a count since midnight, in seconds or in milliseconds.
 */
#include "data/LocalTime.h"

#include <ctime>

#include "engine/platform/Clock.h"

long getCurrentSeconds()
{
    std::tm local = engine::Clock::localTime();
    return local.tm_hour * 3600L + local.tm_min * 60L + local.tm_sec;
}

int getCurrentMilliSeconds()
{
    engine::Clock::WallTime now = engine::Clock::nowPrecise();
    time_t seconds = static_cast<time_t>(now.seconds);
    std::tm local{};
    ::localtime_r(&seconds, &local);
    // 23:59:59.999 gives 86399999, which an int holds.
    return local.tm_hour * 3600000 + local.tm_min * 60000 + local.tm_sec * 1000 + now.microseconds / 1000;
}
