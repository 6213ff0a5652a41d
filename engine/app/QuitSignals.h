#pragma once

namespace engine {

// SIGTERM and SIGINT as a request to quit. The frame loop asks `requested()` each frame and
// closes down cleanly; a boot or a frame that does not get there in time (blocked in a system
// call, or in a long loop) is ended for it with exit status 128 + the signal's number, and a
// second signal ends the process at once. Nothing stored is lost either way: the store commits
// every set when it is made.
class QuitSignals {
public:
    // Time the clean quit has before the process is ended for it.
    static constexpr int GRACE_MILLISECONDS = 750;

    // Takes the two signals over, from SDL too, which would only queue a quit event that a
    // stuck boot never reads. Call it first thing, before SDL starts; calling it again does
    // nothing.
    static void install();
    static bool requested();
    // The signal that asked, 0 before one came.
    static int signalNumber();
    // The exit status of a run ended by the signal: 128 + its number.
    static int exitCode();
};

} // namespace engine
