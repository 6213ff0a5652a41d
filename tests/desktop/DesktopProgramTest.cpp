#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "desktop/DesktopProgram.h"
#include "desktop/stand-ins/SoundNotePlayer.h"
#include "engine/files/FileUtils.h"
#include "engine/jni/JniHelper.h"
#include "model/NoteNameTable.h"
#include "tests/support/OverlayRoot.h"

namespace {

// The whole program, headless for one frame, as `lumbrastel --headless --frames 1` runs it.
class DesktopProgramTest : public ::testing::Test, protected enginetest::OverlayRoot {
protected:
    void SetUp() override { ::setenv("LUMBRASTEL_DATA_DIR", data.path().c_str(), 1); }
    void TearDown() override
    {
        ::unsetenv("LUMBRASTEL_DATA_DIR");
        engine::JniHelper::unregisterAll();
        SoundNotePlayer::destroyInstance();
        engine::FileUtils::destroyInstance();
    }
    enginetest::TempFolder data;
};

TEST_F(DesktopProgramTest, ShutdownWaitsForTheSamplePreloaderBeforeTheAudioDeviceCloses)
{
    // The last piano sample is a pipe that gives its bytes only a while after the preloader
    // opened it: the preloader is surely still at work when the single frame is over.
    const std::string sample = shipped("music/c1.mp3");
    ASSERT_FALSE(sample.empty());
    const std::string pipe = overlay.path() + "music/" + NoteNameTable::nameAt(NoteNameTable::KEY_COUNT - 1) + ".mp3";
    overlay.write("music/.keep", "");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::atomic<bool> done{false};
    std::thread writer([&] {
        int fd = -1;
        while (fd < 0 && !done) {
            fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK); // fails until the reader has it open
            if (fd < 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (fd < 0)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        ::fcntl(fd, F_SETFL, 0);
        [[maybe_unused]] const ssize_t written = ::write(fd, sample.data(), sample.size());
        ::close(fd);
    });
    engine::FileUtils::getInstance()->addSearchPath(overlay.path(), true);

    const char* args[] = {"lumbrastel", "--headless", "--frames", "1"};
    ::testing::internal::CaptureStderr();
    const int code = runDesktopProgram(4, const_cast<char**>(args));
    // Whatever the preloader still had to say comes before the log is read.
    SoundNotePlayer::destroyInstance();
    done = true;
    writer.join();
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(log.find("hasn't been opened"), std::string::npos) << log;
    EXPECT_EQ(log.find("cannot decode"), std::string::npos);
}

} // namespace
