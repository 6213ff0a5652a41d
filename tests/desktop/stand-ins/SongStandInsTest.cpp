#include <fluidsynth.h>

#include <cstdlib>
#include <cstring>
#include <thread>

#include "desktop/stand-ins/MidiDriveLibrary.h"
#include "desktop/stand-ins/SongStandIns.h"
#include "desktop/stand-ins/SoundNotePlayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/events/NotificationCenter.h"
#include "engine/platform/Settings.h"
#include "model/SongNoteModel.h"
#include "tests/Classes/data/SongFixture.h"

namespace {

// A short 16-bit mono WAV; the sample loader reads it by its content, whatever the file name.
std::string tinyWav()
{
    // At 44100 Hz, 441 samples last 10 ms, and at two bytes each they make 882 bytes of data.
    const uint32_t samples = 441;
    std::string wav = "RIFF";
    // WAV numbers are stored low byte first. Shifting the bytes out gives that order on any host.
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) wav += static_cast<char>((v >> (8 * i)) & 0xFF); };
    auto u16 = [&](uint16_t v) { wav += static_cast<char>(v & 0xFF); wav += static_cast<char>(v >> 8); };
    // The RIFF size counts what follows its own field: 36 bytes of headers and 882 of data, so
    // 918.
    u32(36 + samples * 2);
    wav += "WAVEfmt ";
    // The format chunk: 16 bytes long, PCM, one channel, 44100 samples and 88200 bytes a second, 2
    // bytes per sample frame, 16 bits per sample.
    u32(16); u16(1); u16(1); u32(44100); u32(88200); u16(2); u16(16);
    wav += "data";
    u32(samples * 2);
    // A sawtooth that climbs from 0 to 49 * 400 = 19600 and starts over every 50 samples, so it
    // fits in a signed 16-bit sample and is not silent.
    for (uint32_t i = 0; i < samples; ++i)
        u16(static_cast<uint16_t>((i % 50) * 400));
    return wav;
}

class SongStandInsTest : public songstest::SongFixture {
protected:
    void SetUp() override
    {
        SongFixture::SetUp();
        // This has to follow the base SetUp, or the calls would still end in what that registered.
        engine::JniHelper::unregisterAll();  // the real stand-ins, not the recorders
        SongStandIns::registerAll();
    }
    void TearDown() override
    {
        SoundNotePlayer::destroyInstance();
        MidiDriveLibrary::destroyInstance();
        // The observer added by the preload test writes to a local variable of that test, so it
        // must not outlive it.
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
        SongFixture::TearDown();
    }
};

TEST_F(SongStandInsTest, PreloadsOnAWorkerAndCallsBack)
{
    writeResource("music/c1.mp3", tinyWav());
    writeResource("music/#c1.mp3", tinyWav());
    bool notified = false;
    engine::NotificationCenter::getInstance()->addObserver(this, [&](engine::Ref*) { notified = true; },
                                                           SongManager::NOTIFY_PRELOAD);
    SongManager* manager = SongManager::getInstance();
    manager->startPreloadingNotes();
    SoundNotePlayer* player = SoundNotePlayer::getInstance();
    // This waits for the worker alone. The worker passes its callback to the main thread, where
    // the next frame runs it, and that is when the manager's flag and the notification change.
    player->waitForPreload();
    EXPECT_TRUE(player->isPreloaded());
    EXPECT_FALSE(manager->getIsNotesPreloaded());  // handed over, not yet run
    step();
    EXPECT_TRUE(manager->getIsNotesPreloaded());
    EXPECT_TRUE(notified);

    // A piano note reaches the player under its sample path.
    std::unique_ptr<SongNoteModel> note(SongNoteModel::create("#c1[K]"));
    manager->playNote(note.get(), false);
    // The request is noted even where no sound can be played, so this check needs no audio device.
    EXPECT_EQ(player->getLastRequest(), "music/#c1.mp3");
}

TEST_F(SongStandInsTest, PlaysPreloadedSamplesAtOnce)
{
    if (!engine::AudioEngine::getInstance()->isDeviceOpen())
        GTEST_SKIP() << "no audio device to decode for (SDL_AUDIODRIVER=disk gives one)";
    writeResource("music/c1.mp3", tinyWav());
    writeResource("music/#c1.mp3", tinyWav());
    writeResource("music/e1.mp3", "not a sample");
    SongManager* manager = SongManager::getInstance();
    manager->startPreloadingNotes();
    SoundNotePlayer* player = SoundNotePlayer::getInstance();
    player->waitForPreload();
    // Two of the three files count: e1 exists, but its content cannot be decoded.
    EXPECT_EQ(player->getLoadedCount(), 2);

    // A chord on the piano sounds both samples at once; a missing one stays silent.
    EXPECT_TRUE(player->playSound("music/c1.mp3"));
    EXPECT_TRUE(player->playSound("music/#c1.mp3"));
    // No file was written for d1, so there is no sample to start and the call reports false.
    EXPECT_FALSE(player->playSound("music/d1.mp3"));
    std::unique_ptr<SongNoteModel> chord(SongNoteModel::create("(c1&#c1)[K]"));
    manager->playNote(chord.get(), false);
}

TEST_F(SongStandInsTest, RefusesPathsOutsideTheSampleFolder)
{
    // An accepted path is "music/", a name and ".mp3", and the name is neither empty nor holds a
    // slash or backslash. "music/..mp3" passes because its name is a single dot, while
    // "music/../keyvalues.mp3" fails on the slash in "../keyvalues".
    const struct {
        const char* path;
        bool accepted;
    } cases[] = {
        {"music/c1.mp3", true}, {"music/#A-2.mp3", true}, {"music/../keyvalues.mp3", false},
        {"music/a/b.mp3", false}, {"music/a\\b.mp3", false}, {"music/..mp3", true},
        {"sounds/c1.mp3", false}, {"music/c1.wav", false}, {"music/.mp3", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!SoundNotePlayer::samplePath(c.path).empty(), c.accepted) << c.path;
    // playSound applies the same rule and answers a refused path with false.
    EXPECT_FALSE(SoundNotePlayer::getInstance()->playSound("music/../../etc/passwd.mp3"));
}

TEST_F(SongStandInsTest, MidiNotesReachTheSynthesizer)
{
    MidiDriveLibrary* library = MidiDriveLibrary::getInstance();
    if (!library->hasSoundFont())
        GTEST_SKIP() << "no General MIDI SoundFont installed";
    SongManager* manager = SongManager::getInstance();
    // The piano plays from samples, so another instrument is chosen to send the note to the
    // synthesizer.
    manager->setInstrumentsType(MUSIC_INSTRUMENTS_GUITAR);
    std::unique_ptr<SongNoteModel> note(SongNoteModel::create("c1[K]"));
    manager->playNote(note.get(), false);
    library->waitUntilIdle();
    EXPECT_GT(library->getActiveVoiceCount(), 0);

    // The synthesizer adds its sound to the mixed output.
    std::vector<int16_t> stream(2 * 512, 0);
    library->mixInto(stream.data(), 512, 2);
    EXPECT_TRUE(std::any_of(stream.begin(), stream.end(), [](int16_t s) { return s != 0; }));

    // The bridge ends the note after its life: no voice is left sounding its key.
    MIDIDriver::getInstance()->onNoteOffUpdate(2.5f);
    library->waitUntilIdle();
    // A released voice fades out before it ends, and the synthesizer's time moves on as sound is
    // drawn from it. These 200 blocks, 102400 frames, let the fade finish.
    for (int i = 0; i < 200; ++i)
        library->mixInto(stream.data(), 512, 2);
    EXPECT_EQ(library->getActiveVoiceCount(), 0);

    // Raw MIDI bytes: 0x90 is note-on for the first channel, followed by key 64 and velocity 100.
    // 0x80 below is the note-off for the same key.
    library->sendMIDIEvent({0x90, 64, 100});
    library->waitUntilIdle();
    EXPECT_GT(library->getActiveVoiceCount(), 0);
    library->sendMIDIEvent({0x80, 64, 0});
    library->sendMIDIEvent({0x90});  // cut short: ignored
    // An empty message has no status byte to read. For this one and the cut one the test asks just
    // that the call returns.
    library->sendMIDIEvent({});
}

TEST_F(SongStandInsTest, MidiCallsAreAnsweredBeforeTheFontIsReadAndSoundOnceItIs)
{
    MidiDriveLibrary* library = MidiDriveLibrary::getInstance();
    if (!library->hasSoundFont())
        GTEST_SKIP() << "no General MIDI SoundFont installed";
    // Registered, but nothing asked yet: the piano's samples play without the font.
    const std::pair<const char*, const char*> methods[] = {
        {"sendNoteOn", "(III)V"}, {"sendProgramChange", "(II)V"}, {"sendMIDIEvent", "([B)V"},
        {"playMidiFile", "(Ljava/lang/String;)V"}};
    for (const auto& m : methods)
        EXPECT_TRUE(engine::JniHelper::hasStaticMethod(MidiDriveLibrary::CLASS_PATH, m.first, m.second)) << m.first;
    std::unique_ptr<SongNoteModel> note(SongNoteModel::create("c1[K]"));
    SongManager::getInstance()->playNote(note.get(), false);
    EXPECT_FALSE(library->isReady());

    // Asked while the font is still to be read: the calls return at once and wait for it.
    library->holdLoading(true);
    MIDIDriver::getInstance()->sendProgramChange(0, 24);
    MIDIDriver::getInstance()->playOneNote(0, 60, 80);
    EXPECT_FALSE(library->isReady());
    EXPECT_EQ(library->getActiveVoiceCount(), 0);
    std::vector<int16_t> stream(2 * 512, 0);
    // Mixing has to work without a font as well: it adds nothing, and the buffer stays at zero.
    library->mixInto(stream.data(), 512, 2);
    EXPECT_TRUE(std::all_of(stream.begin(), stream.end(), [](int16_t s) { return s == 0; }));

    library->holdLoading(false);
    // Once released, the loader reads the font and the waiting program change and note are carried
    // out. The wait covers both, so the voice is there to be counted.
    library->waitUntilIdle();
    EXPECT_TRUE(library->isReady());
    EXPECT_GT(library->getActiveVoiceCount(), 0);
    library->mixInto(stream.data(), 512, 2);
    EXPECT_TRUE(std::any_of(stream.begin(), stream.end(), [](int16_t s) { return s != 0; }));
}

TEST_F(SongStandInsTest, WithoutASoundFontTheInstrumentsAreSilent)
{
    // The library and the registrations made in SetUp may already hold a font path, so both are
    // dropped first. The new path must be taken up while registerAll runs, because the variable is
    // removed again before the library is asked for.
    MidiDriveLibrary::destroyInstance();
    engine::JniHelper::unregisterAll();
    setenv(engine::Settings::SOUNDFONT_PATH, "/nonexistent/none.sf2", 1);
    SongStandIns::registerAll();
    unsetenv(engine::Settings::SOUNDFONT_PATH);
    MidiDriveLibrary* library = MidiDriveLibrary::getInstance();
    EXPECT_FALSE(library->hasSoundFont());
    // Without a font these calls are still accepted and come to nothing, so playing code needs no
    // check of its own.
    MIDIDriver::getInstance()->playOneNote(0, 60, 80);
    MIDIDriver::getInstance()->sendProgramChange(0, 27);
    library->waitUntilIdle();
    EXPECT_EQ(library->getActiveVoiceCount(), 0);
    EXPECT_FALSE(library->playMidiFile("midi/none.mid"));
}

TEST_F(SongStandInsTest, PlaysMidiFilesFromTheFileLayer)
{
    MidiDriveLibrary* library = MidiDriveLibrary::getInstance();
    if (!library->hasSoundFont())
        GTEST_SKIP() << "no General MIDI SoundFont installed";
    // One note-on at tick 0 in a format 0 file.
    const unsigned char file[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 1, 0xE0,
                                  'M', 'T', 'r', 'k', 0, 0, 0, 12, 0x00, 0x90, 60, 100,
                                  0x83, 0x60, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00};
    // The bytes contain zeros, so the size is passed along; as a plain C string the file would end
    // at the first of them.
    writeResource("midi/one.mid", std::string(reinterpret_cast<const char*>(file), sizeof file));
    ASSERT_TRUE(library->playMidiFile("midi/one.mid"));
    library->waitUntilIdle();
    std::vector<int16_t> stream(2 * 512, 0);
    // The note lasts 480 ticks (0x83 0x60 is 3 * 128 + 96), which is a quarter note at this file's
    // division and half a second at MIDI's default tempo. Four blocks are 2048 frames, far less
    // than that at usual audio rates, so it is still sounding.
    for (int i = 0; i < 4; ++i)
        library->mixInto(stream.data(), 512, 2);
    EXPECT_GT(library->getActiveVoiceCount(), 0);
    library->stopPlayingMidiFile();
}

} // namespace
