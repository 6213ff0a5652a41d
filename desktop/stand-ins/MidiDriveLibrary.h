#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;
typedef struct _fluid_player_t fluid_player_t;

// The desktop side of the app's MIDI library: a FluidSynth synthesizer with a General MIDI
// SoundFont, mixed into the engine's audio output through its post-mix hook. The SoundFont is
// the setting LUMBRASTEL_SOUNDFONT, by default Debian's FluidR3 GM; without one the MIDI
// instruments are silent, and the log says so once.
//
// Every method answers from registration on, but the synthesizer lives on a worker thread:
// each call is queued and carried out there in order. The worker makes the synthesizer and
// loads the SoundFont at the first call, so a game that only plays the piano samples never
// holds the font, and reading it never stalls the engine thread. The font is read with
// FluidSynth's dynamic sample loading: a channel gets its preset (and the preset its samples)
// only when a program change or the channel's first note asks for one.
class MidiDriveLibrary {
public:
    static constexpr const char* CLASS_PATH = "cn/quendrix/lumbrastel/MidiDriveLibrary";
    static constexpr const char* DEFAULT_SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
    static constexpr int kChannels = 16;

    static MidiDriveLibrary* getInstance();
    // Stops the worker and the synthesizer and leaves the audio output (tests, shutdown).
    static void destroyInstance();

    // Registers every method with the bridge and joins the audio output; loads nothing yet.
    void registerMethods();

    void sendNoteOn(int channel, int note, int velocity);
    void sendNoteOff(int channel, int note, int velocity);
    void sendProgramChange(int channel, int program);
    void sendPolyphonicKeyPressure(int channel, int note, int pressure);
    void sendControlChange(int channel, int controller, int value);
    void sendPitchBend(int channel, int firstByte, int secondByte);
    void sendChannelPressure(int channel, int pressure);
    // One raw channel message (status byte and its data bytes); anything else is ignored.
    void sendMIDIEvent(const std::vector<uint8_t>& bytes);
    // A MIDI file found through the engine's file layer, played by the synthesizer once the
    // font is in. False when there is no font or no such file.
    bool playMidiFile(const std::string& path);
    void stopPlayingMidiFile();

    // The setting names a SoundFont file (known at registration, before it is loaded).
    bool hasSoundFont() const { return m_hasSoundFont.load(); }
    // The worker has made the synthesizer and read the font (or found it missing).
    bool isReady() const { return m_ready.load(); }
    // Waits until the worker has carried out every call made so far (tests).
    void waitUntilIdle();
    // While held, the worker waits before it reads the font, so a test sees calls made
    // before the font is ready.
    void holdLoading(bool held);
    // Voices sounding now (tests).
    int getActiveVoiceCount() const;
    // Renders into an interleaved 16-bit stream, adding to what is there (the post-mix hook).
    void mixInto(int16_t* stream, int frames, int channels);

private:
    using Command = std::function<void()>;

    MidiDriveLibrary() = default;
    ~MidiDriveLibrary();
    // Queues a call for the worker, starting the worker at the first one.
    void post(Command command);
    void runWorker();
    void loadSynth();
    // On the worker: the channel's first note on a channel without a preset selects the
    // General MIDI default (piano, or the standard kit on the drum channel).
    void ensurePreset(int channel);
    // melodicBank: General MIDI's melodic bank first (a program change asks for it).
    void selectProgram(int channel, int program, bool melodicBank);
    void startPlayer(std::vector<uint8_t> bytes, const std::string& path);
    void stopPlayer();

    std::string m_path;                    // the SoundFont's file
    double m_sampleRate = 44100.0;         // the output's rate, read at registration
    std::atomic<bool> m_hasSoundFont{false};
    std::atomic<bool> m_ready{false};      // m_synth may be rendered from
    // Set while the worker holds m_synthMutex to read samples: the audio thread then renders
    // silence instead of waiting for the disk.
    std::atomic<bool> m_loading{false};

    // Owned by the worker (read by the audio thread once m_ready is set).
    fluid_settings_t* m_settings = nullptr;
    fluid_synth_t* m_synth = nullptr;
    fluid_player_t* m_player = nullptr;
    std::vector<uint8_t> m_fileBytes;      // the MIDI file the player reads from
    std::array<bool, kChannels> m_hasPreset{};

    std::vector<float> m_left, m_right;    // render buffers of the post-mix hook
    mutable std::mutex m_synthMutex;       // the synthesizer, between the worker and the audio thread

    std::thread m_worker;
    std::mutex m_queueMutex;               // the queue and the counts below
    std::condition_variable m_wake;        // the worker: work or stop; waiters: work done
    std::deque<Command> m_queue;
    uint64_t m_posted = 0, m_done = 0;     // calls queued and carried out
    bool m_stopping = false;
    bool m_loadHeld = false;
};
