/*
 * note() formats each action into a fixed ring of lines, and fail() sends the replay flags and the
 * ring, oldest line first, to stderr with plain write() calls. The signal handler and the
 * sanitizer callback both go through fail(), where a flag lets only the first caller print.
 */
#include "tests/soak/SoakTrail.h"

#include <execinfo.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

char g_lines[SoakTrail::kLength][SoakTrail::kLineLength];
std::atomic<long> g_count{0};
uint64_t g_seed = 0;
double g_seconds = 0;
std::atomic<bool> g_failed{false};
bool g_echo = false;

void writeAll(const char* text)
{
    size_t left = std::strlen(text);
    while (left > 0) {
        // write() may take only part of the text, so the loop goes on from where it stopped and
        // gives up on an error.
        const ssize_t n = ::write(STDERR_FILENO, text, left);
        if (n <= 0)
            return;
        text += n;
        left -= static_cast<size_t>(n);
    }
}

[[maybe_unused]] void onDeath()
{
    SoakTrail::fail("a sanitizer report");
}

// After the trail is out, the default action is restored and the signal raised again, so the
// process still dies of the signal that struck it.
void onSignal(int signal)
{
    char why[48];
    std::snprintf(why, sizeof why, "signal %d", signal);
    SoakTrail::fail(why);
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

} // namespace

void SoakTrail::setReplay(uint64_t seed, double seconds)
{
    g_seed = seed;
    g_seconds = seconds;
}

void SoakTrail::setEcho(bool echo)
{
    g_echo = echo;
}

void SoakTrail::note(const char* format, ...)
{
    const long slot = g_count.load() % kLength;
    va_list args;
    va_start(args, format);
    std::vsnprintf(g_lines[slot], kLineLength, format, args);
    va_end(args);
    if (g_echo)
        std::printf("soak: %s\n", g_lines[slot]);
    // Counted only once the line is complete, so fail() doesn't take a line still being formatted
    // for the newest.
    ++g_count;
}

void SoakTrail::fail(const char* why)
{
    if (g_failed.exchange(true))
        return;
    char line[256];
    std::snprintf(line, sizeof line, "soak: FAILED (%s); replay with: --seed %" PRIu64 " --seconds %.0f\nsoak: last actions:\n", why,
                  g_seed, g_seconds);
    writeAll(line);
    const long count = g_count.load();
    // After 45 notes i runs from 5 to 44, starting at slot 5, the oldest line left; after 12 it
    // runs from 0 to 11.
    for (long i = count > kLength ? count - kLength : 0; i < count; ++i) {
        writeAll("  ");
        writeAll(g_lines[i % kLength]);
        writeAll("\n");
    }
}

void SoakTrail::installCrashHandlers()
{
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(&onDeath);
#else
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL})
        ::signal(signal, &onSignal);
#endif
    ::signal(SIGABRT, &onSignal);
}

void SoakTrail::printStack()
{
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_print_stack_trace();
#else
    void* frames[64];
    const int n = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, n, STDERR_FILENO);
#endif
}
