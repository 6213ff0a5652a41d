#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/app/QuitSignals.h"

using namespace engine;

namespace {

// The signal comes from another thread while this one is stuck; the alarm ends a child that
// nothing else ends (its own signal, not the status looked for).
void signalWhileStuck(int number, void (*stuck)())
{
    ::alarm(20);
    QuitSignals::install();
    std::thread([number] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ::kill(::getpid(), number);
    }).detach();
    stuck();
}

void readFromAnEmptyPipe()
{
    int ends[2];
    if (::pipe(ends) != 0)
        ::_exit(90);
    char byte;
    for (;;)
        if (::read(ends[0], &byte, 1) >= 0)
            ::_exit(91);
}

void spin()
{
    for (volatile unsigned long i = 0;; i = i + 1) {
    }
}

} // namespace

TEST(QuitSignalsTest, AProcessStuckInACallOrALoopIsEndedWithTheSignalsStatus)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(signalWhileStuck(SIGTERM, &readFromAnEmptyPipe), ::testing::ExitedWithCode(128 + SIGTERM),
                "did not close down in time");
    EXPECT_EXIT(signalWhileStuck(SIGINT, &spin), ::testing::ExitedWithCode(128 + SIGINT), "did not close down in time");
}

TEST(QuitSignalsTest, TheSignalIsARequestTheLoopCanSeeAndASecondOneEndsAtOnce)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ::alarm(20);
            QuitSignals::install();
            if (QuitSignals::requested())
                ::_exit(92);
            ::raise(SIGTERM);
            if (!QuitSignals::requested() || QuitSignals::signalNumber() != SIGTERM ||
                QuitSignals::exitCode() != 128 + SIGTERM)
                ::_exit(93);
            // The second one does not wait for the grace to pass, nor for the line.
            ::raise(SIGINT);
            ::_exit(94);
        },
        ::testing::ExitedWithCode(128 + SIGTERM), "^$");
}
