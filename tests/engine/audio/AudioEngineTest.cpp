/*
 * Plays generated sound files through the real AudioEngine on SDL's dummy driver, so neither a
 * sound card nor audio assets are needed. The fixture gives a test its own temporary directory and
 * a running engine, and ends the engine before the files go. Mixing happens on another thread: a
 * test that looks at the mixed output shares atomics with a post-mix callback and polls them with
 * a time limit, while changes such as stopping an effect are checked right after the call.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "engine/audio/AudioEngine.h"

namespace {

namespace fs = std::filesystem;
using engine::AudioEngine;

// The test runner's environment list reaches only its first variable, so the silent driver
// is asked for here too (an explicit setting from outside still wins).
const bool kDummyAudioDriver = ::setenv("SDL_AUDIODRIVER", "dummy", 0) == 0;

// A mono 16-bit PCM WAV of a sine tone.
std::vector<uint8_t> makeWav(float seconds, int rate = 22050, float hz = 440.0f)
{
    // At the default rate 0.1 s gives 2205 frames, so 4410 bytes of samples at two bytes each.
    const int frames = static_cast<int>(seconds * rate);
    std::vector<uint8_t> out;
    // WAV numbers are little-endian, so the bytes are written one by one, lowest first, whatever
    // the host's byte order.
    auto put32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i))); };
    auto put16 = [&](uint16_t v) { out.push_back(static_cast<uint8_t>(v)); out.push_back(static_cast<uint8_t>(v >> 8)); };
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    // The RIFF size counts what follows its own field: 36 bytes of header plus the samples, 4446
    // for 2205 frames.
    tag("RIFF"); put32(36 + frames * 2); tag("WAVE");
    tag("fmt "); put32(16); put16(1); put16(1); put32(rate); put32(rate * 2); put16(2); put16(16);
    tag("data"); put32(frames * 2);
    // The peak of 12000 stays well inside 16 bits and well above the 5000 the output test waits
    // for. Samples go through int16_t first, because converting a negative floating-point value
    // straight to an unsigned type is undefined.
    for (int i = 0; i < frames; ++i)
        put16(static_cast<uint16_t>(static_cast<int16_t>(12000 * std::sin(2 * M_PI * hz * i / rate))));
    return out;
}

// MPEG-1 layer III frames at 128 kbit/s, 44.1 kHz, whose side information is all zero: a
// valid stream of silence.
std::vector<uint8_t> makeSilentMp3(int frameCount)
{
    // 144 * 128000 / 44100 = 417.96, cut to 417 for a frame without the padding byte. A wrong
    // length would put the next frame's header where the decoder does not expect it.
    const size_t frameBytes = 417;
    std::vector<uint8_t> out;
    for (int f = 0; f < frameCount; ++f) {
        std::vector<uint8_t> frame(frameBytes, 0);
        frame[0] = 0xFF; frame[1] = 0xFB; frame[2] = 0x90; frame[3] = 0x44;
        out.insert(out.end(), frame.begin(), frame.end());
    }
    return out;
}

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name keep runs side by side, and tests within one run, out of each
        // other's files.
        dir = fs::temp_directory_path() / ("audio_test_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        ASSERT_TRUE(kDummyAudioDriver);
        audio = AudioEngine::getInstance();
        ASSERT_TRUE(audio->isDeviceOpen()) << "the dummy audio driver should open";
    }
    void TearDown() override
    {
        // The engine goes first, so that it is no longer at work when its files are deleted.
        AudioEngine::end();
        fs::remove_all(dir);
    }
    std::string write(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        const std::string path = (dir / name).string();
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before its path is returned.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    // Waits (bounded) until the condition holds; the audio thread runs on its own pace.
    template <class F>
    static bool eventually(F condition)
    {
        // At most 400 waits of 5 ms, about two seconds. The condition is asked once more at the
        // end, so it should be cheap and harmless to repeat.
        for (int i = 0; i < 400 && !condition(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return condition();
    }

    fs::path dir;
    AudioEngine* audio = nullptr;
};

TEST_F(AudioEngineTest, EffectReachesTheMixedOutputAndStops)
{
    const std::string tone = write("tone.wav", makeWav(2.0f));
    // Written on the audio thread and read by the test, hence atomic. The separate load and store
    // in the callback are enough as long as only that thread writes.
    std::atomic<int> loudest{0};
    std::atomic<int> largestBuffer{0};
    // The callback holds references to locals of this test, so it is taken off again at the end,
    // before they go out of scope.
    audio->setPostMixCallback([&](int16_t* stream, int frames, int channels, int rate) {
        EXPECT_EQ(channels, audio->getOutputChannels());
        EXPECT_EQ(rate, audio->getOutputRate());
        largestBuffer = std::max(largestBuffer.load(), frames);
        for (int i = 0; i < frames * channels; ++i)
            loudest = std::max(loudest.load(), std::abs(static_cast<int>(stream[i])));
    });

    const unsigned int id = audio->playEffect(tone);
    ASSERT_NE(id, AudioEngine::INVALID_ID);
    EXPECT_TRUE(audio->isEffectPlaying(id));
    EXPECT_TRUE(eventually([&] { return loudest > 5000; })) << "the tone never reached the output";
    EXPECT_LE(largestBuffer.load(), AudioEngine::BUFFER_FRAMES);

    audio->pauseAllEffects();
    EXPECT_TRUE(audio->isEffectPlaying(id)) << "a paused effect still holds its channel";
    audio->resumeAllEffects();
    audio->stopEffect(id);
    EXPECT_FALSE(audio->isEffectPlaying(id));

    // Looped, so only the stop can end it. Its id must be a new one: with a reused id, a caller
    // still holding the old one would reach the wrong sound.
    const unsigned int second = audio->playEffect(tone, true);
    EXPECT_NE(second, id);
    audio->stopAllEffects();
    EXPECT_FALSE(audio->isEffectPlaying(second));
    audio->setPostMixCallback(nullptr);
}

TEST_F(AudioEngineTest, VolumesClampToTheMixerRange)
{
    struct Case { float set, expected; };
    // Values beyond either end stop at 0 or 1, and effects and music are set separately.
    for (Case c : {Case{0.5f, 0.5f}, Case{2.0f, 1.0f}, Case{-1.0f, 0.0f}, Case{1.0f, 1.0f}}) {
        audio->setEffectsVolume(c.set);
        EXPECT_FLOAT_EQ(audio->getEffectsVolume(), c.expected) << c.set;
        audio->setBackgroundMusicVolume(c.set);
        EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), c.expected) << c.set;
    }
}

TEST_F(AudioEngineTest, PreloadUnloadAndTheDefaultExtension)
{
    write("click.wav", makeWav(0.1f));
    // The name without its extension and the one with ".wav" must lead to the same loaded effect.
    const std::string noExtension = (dir / "click").string();
    EXPECT_FALSE(audio->isEffectLoaded(noExtension));
    EXPECT_TRUE(audio->preloadEffect(noExtension));
    EXPECT_TRUE(audio->isEffectLoaded(noExtension + ".wav"));

    // Looped, so that the effect cannot simply run out before the unload that should stop it.
    const unsigned int id = audio->playEffect(noExtension, true, 1.5f, -1.0f, 0.5f);
    ASSERT_NE(id, AudioEngine::INVALID_ID);
    audio->unloadEffect(noExtension);
    EXPECT_FALSE(audio->isEffectLoaded(noExtension));
    EXPECT_FALSE(audio->isEffectPlaying(id)) << "unloading stops what plays the file";

    EXPECT_EQ(AudioEngine::withDefaultExtension("audio/merge"), "audio/merge.wav");
    EXPECT_EQ(AudioEngine::withDefaultExtension("audio/merge.mp3"), "audio/merge.mp3");
    // Only a dot in the last path component counts as an extension; the one in the directory "a.b"
    // does not.
    EXPECT_EQ(AudioEngine::withDefaultExtension("a.b/merge"), "a.b/merge.wav");
}

TEST_F(AudioEngineTest, MissingOrBrokenFilesGiveAnInvalidIdAndOneLogLine)
{
    const std::string garbage = write("garbage.mp3", std::vector<uint8_t>(64, 0x5A));
    for (const std::string& file : {(dir / "absent.mp3").string(), garbage}) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(audio->playEffect(file), AudioEngine::INVALID_ID) << file;
        const std::string logged = ::testing::internal::GetCapturedStderr();
        // Exactly one line per failed play, and it names the file: a game may retry a missing
        // sound often, and the log should still tell which one it was.
        EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
        EXPECT_NE(logged.find(file), std::string::npos) << logged;
    }
    audio->stopEffect(AudioEngine::INVALID_ID);  // harmless
}

TEST_F(AudioEngineTest, Mp3Decodes)
{
    // 40 frames of 1152 samples at 44.1 kHz are about one second. The looping keeps the music from
    // ending before the check.
    const std::string mp3 = write("silence.mp3", makeSilentMp3(40));
    EXPECT_TRUE(audio->preloadEffect(mp3));
    audio->playBackgroundMusic(mp3, true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, ManyOverlappingEffectsTakeOverTheOldestChannel)
{
    const std::string tone = write("note.wav", makeWav(1.0f));
    std::vector<unsigned int> ids;
    // Four more than there are channels, all looped so that none frees its channel by ending.
    // Every play must still get a valid id, the first effect has to give way and the newest has to
    // be heard.
    for (int i = 0; i < AudioEngine::MIXING_CHANNELS + 4; ++i)
        ids.push_back(audio->playEffect(tone, true));
    for (unsigned int id : ids)
        EXPECT_NE(id, AudioEngine::INVALID_ID);
    EXPECT_FALSE(audio->isEffectPlaying(ids.front()));
    EXPECT_TRUE(audio->isEffectPlaying(ids.back()));
}

TEST_F(AudioEngineTest, BackgroundMusicPauseResumeAndStop)
{
    const std::string song = write("song.wav", makeWav(2.0f));
    audio->playBackgroundMusic(song, true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    // Paused music counts as not playing, unlike a paused effect, which still does.
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());

    // Stopped without releasing, the file plays again even once it is gone from disk.
    audio->stopBackgroundMusic(false);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    fs::remove(song);
    audio->playBackgroundMusic(song, false);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());

    // Released this time, so the next play needs the file, which is gone. The capture around that
    // play only keeps the expected complaint out of the test's output.
    audio->stopBackgroundMusic(true);
    ::testing::internal::CaptureStderr();
    audio->playBackgroundMusic(song, false);
    ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

} // namespace
