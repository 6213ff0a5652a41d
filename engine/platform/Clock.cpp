/*
 * Answers wall-clock questions from a replaceable source and durations from the steady clock. The
 * whole-second and local-calendar forms are both derived from nowPrecise(), so a source set by a
 * test reaches all three. The source and the fixed time are shared under one mutex.
 */
#include "engine/platform/Clock.h"

#include <sys/time.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <mutex>

namespace engine {

namespace {
std::mutex g_mutex;
Clock::Source g_source;
// Set when the source is a fixed time that advance() may move.
std::shared_ptr<Clock::WallTime> g_fixed;

Clock::WallTime systemTime()
{
    struct timeval tv;
    ::gettimeofday(&tv, nullptr);
    return Clock::WallTime{static_cast<int64_t>(tv.tv_sec), static_cast<int32_t>(tv.tv_usec)};
}
} // namespace

Clock::WallTime Clock::nowPrecise()
{
    Source source;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // Copied so that the call happens after the lock is released: the fixed-time source takes
        // the same mutex itself and would otherwise deadlock.
        source = g_source;
    }
    return source ? source() : systemTime();
}

time_t Clock::now() { return static_cast<time_t>(nowPrecise().seconds); }

std::tm Clock::localTime()
{
    time_t seconds = now();
    std::tm result{};
    ::localtime_r(&seconds, &result);
    return result;
}

double Clock::monotonicSeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

int64_t Clock::monotonicMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void Clock::setSource(Source source)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // Detaches advance() from the earlier fixed time; it does nothing until a new one is set.
    g_fixed.reset();
    g_source = std::move(source);
}

void Clock::setFixedLocalTime(int year, int month, int day, int hour, int minute, int second, int microseconds)
{
    std::tm fields{};
    fields.tm_year = year;
    fields.tm_mon = month;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    fields.tm_isdst = -1;  // let the zone's rules decide
    auto fixed = std::make_shared<WallTime>(WallTime{static_cast<int64_t>(::mktime(&fields)), microseconds});
    std::lock_guard<std::mutex> lock(g_mutex);
    g_fixed = fixed;
    // Shares ownership of the value with g_fixed, so what advance() writes is what the next
    // reading returns.
    g_source = [fixed]() {
        std::lock_guard<std::mutex> inner(g_mutex);
        return *fixed;
    };
}

void Clock::advance(double seconds)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_fixed)
        return;
    int64_t micro = g_fixed->seconds * 1000000 + g_fixed->microseconds + static_cast<int64_t>(std::llround(seconds * 1e6));
    int64_t whole = micro / 1000000;
    int64_t rest = micro % 1000000;
    // Division truncates towards zero, so a negative total needs a borrow: 0.2 s moved by -0.5 s
    // is -300000, giving 0 and -300000, then -1 and 700000.
    if (rest < 0) {
        rest += 1000000;
        whole -= 1;
    }
    g_fixed->seconds = whole;
    g_fixed->microseconds = static_cast<int32_t>(rest);
}

void Clock::useSystemClock() { setSource(nullptr); }

} // namespace engine
