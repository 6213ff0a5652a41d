#pragma once

#include <functional>
#include <string>

// One-shot delays for the stand-ins, on the engine's scheduler: the phone's toolkit answers
// after its own delays, so the stand-ins do too. Scheduling a key again restarts its delay.
class StandInClock {
public:
    static void after(float seconds, const std::string& key, std::function<void()> work);
    static void cancel(const std::string& key);
    static bool isPending(const std::string& key);
    // Hands work to the Java side's thread, where the stand-ins call the native callbacks.
    static void onJavaThread(std::function<void()> work);
};
