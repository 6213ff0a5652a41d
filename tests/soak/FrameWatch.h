#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <thread>

// The soak's hang detector: the engine thread marks where each frame begins and ends, and a
// watching thread fails the run, with the engine thread's stack, once one frame has taken
// longer than its limit of wall time. It measures no speed: a frame that long is a freeze.
class FrameWatch {
public:
    static constexpr double kFrameLimitSeconds = 1.0;
    // Booting the app (its loading scene builds the home scene in one frame) and tearing it
    // down count as one step each, with longer before they count as hung.
    static constexpr double kStartStopLimitSeconds = 20.0;

    // Made on the engine thread, which it watches.
    FrameWatch();
    ~FrameWatch();
    FrameWatch(const FrameWatch&) = delete;
    FrameWatch& operator=(const FrameWatch&) = delete;

    void begin(double limitSeconds = kFrameLimitSeconds);
    // The seconds the frame took; 0 for a boot or a teardown.
    double end();

private:
    static int64_t now();
    void watch();

    pthread_t m_engineThread;
    std::atomic<int64_t> m_beganNs{0};  // 0 when no frame runs
    std::atomic<int64_t> m_limitNs{0};
    std::atomic<bool> m_isFrame{false}; // a boot and a teardown are not
    std::atomic<bool> m_stop{false};
    std::thread m_watcher;
};
