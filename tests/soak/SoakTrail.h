#pragma once

#include <cstdint>

// The soak's last actions in a fixed ring, so that a crash, a sanitizer report or a hang can
// print them, with the seed that replays the run, without allocating on the way down.
class SoakTrail {
public:
    static constexpr int kLength = 40;       // actions kept
    static constexpr int kLineLength = 192;  // bytes a line, the rest cut

    // The seed and length printed with every failure, as the flags that replay the run.
    static void setReplay(uint64_t seed, double seconds);
    static void note(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // Every action also to stdout as it is taken (--trail).
    static void setEcho(bool echo);
    // Writes "soak: FAILED (why)", the replay flags and the trail to stderr; once per process.
    static void fail(const char* why);
    // Prints the trail on a sanitizer's report (before it exits) and on abort, and, without
    // AddressSanitizer (which reports those itself), on the crashing signals.
    static void installCrashHandlers();
    // The stack of the thread that calls it, to stderr.
    static void printStack();
};
