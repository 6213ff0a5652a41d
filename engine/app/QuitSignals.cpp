#include "engine/app/QuitSignals.h"

#include <SDL.h>
#include <semaphore.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <thread>

namespace engine {

namespace {

// Only async-signal-safe state: the handler writes the number and wakes the watcher.
volatile sig_atomic_t g_signal = 0;
sem_t g_wake;
std::atomic<bool> g_installed{false};

void writeLine(const char* text)
{
    size_t length = 0;
    while (text[length] != '\0')
        ++length;
    while (length > 0) {
        const ssize_t written = ::write(STDERR_FILENO, text, length);
        if (written <= 0)
            return;
        text += written;
        length -= static_cast<size_t>(written);
    }
}

void onQuitSignal(int number)
{
    if (g_signal != 0)
        ::_exit(128 + g_signal);  // asked twice: no more waiting
    g_signal = number;
    ::sem_post(&g_wake);
}

// A thread of its own rather than an alarm, so that no other user of SIGALRM is disturbed;
// it is made at install time, as a signal handler may not start one.
void watch()
{
    while (::sem_wait(&g_wake) != 0 && errno == EINTR) {
    }
    constexpr int kGrace = QuitSignals::GRACE_MILLISECONDS;
    timespec grace{kGrace / 1000, (kGrace % 1000) * 1000000L};
    while (::nanosleep(&grace, &grace) != 0 && errno == EINTR) {
    }
    writeLine("lumbrastel: did not close down in time after the signal to quit; ended now\n");
    ::_exit(128 + g_signal);
}

} // namespace

void QuitSignals::install()
{
    if (g_installed.exchange(true))
        return;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    ::sem_init(&g_wake, 0, 0);
    // Never joined: it ends with the process, in the clean quit as in the forced one.
    std::thread(watch).detach();
    struct sigaction action = {};
    action.sa_handler = &onQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaddset(&action.sa_mask, SIGTERM);
    sigaddset(&action.sa_mask, SIGINT);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

bool QuitSignals::requested()
{
    return g_signal != 0;
}

int QuitSignals::signalNumber()
{
    return g_signal;
}

int QuitSignals::exitCode()
{
    return 128 + g_signal;
}

} // namespace engine
