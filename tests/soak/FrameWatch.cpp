/*
 * begin() stamps a start time that the watcher thread polls about every 20 ms, and end() clears
 * it. When a stamp outlives its limit, the watcher writes out the trail, signals the engine thread
 * so that the handler prints that thread's own stack, and ends the process.
 */
#include "tests/soak/FrameWatch.h"

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "tests/soak/SoakTrail.h"

namespace {

constexpr int kStackSignal = SIGUSR2;

void onStackSignal(int)
{
    SoakTrail::printStack();
}

} // namespace

FrameWatch::FrameWatch() : m_engineThread(::pthread_self())
{
    ::signal(kStackSignal, &onStackSignal);
    m_watcher = std::thread([this] { watch(); });
}

FrameWatch::~FrameWatch()
{
    m_stop = true;
    m_watcher.join();
}

int64_t FrameWatch::now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void FrameWatch::begin(double limitSeconds)
{
    m_limitNs = static_cast<int64_t>(limitSeconds * 1e9);
    m_isFrame = limitSeconds <= kFrameLimitSeconds;
    // Stored last, so that a watcher which loads this start then loads the limit that belongs to
    // it, not the one of the step before.
    m_beganNs = now();
}

double FrameWatch::end()
{
    // Clearing the start also disarms the watcher, so time between frames never counts towards a
    // limit.
    const int64_t began = m_beganNs.exchange(0);
    if (began == 0 || !m_isFrame.load())
        return 0;
    return (now() - began) / 1e9;
}

void FrameWatch::watch()
{
    while (!m_stop.load()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const int64_t began = m_beganNs.load();
        const int64_t limit = m_limitNs.load();
        if (began == 0 || now() - began <= limit)
            continue;
        char why[96];
        std::snprintf(why, sizeof why, "a frame has taken more than %.0f s of wall time", limit / 1e9);
        SoakTrail::fail(why);
        std::fprintf(stderr, "soak: the engine thread is at:\n");
        ::pthread_kill(m_engineThread, kStackSignal);
        // Symbolizing the stack takes a while on a busy machine.
        std::this_thread::sleep_for(std::chrono::seconds(10));
        ::_exit(3);
    }
}
