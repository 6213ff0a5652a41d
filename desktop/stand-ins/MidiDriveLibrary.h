#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;
typedef struct _fluid_player_t fluid_player_t;

// The desktop side of the app's MIDI library: a FluidSynth synthesizer with a General MIDI
// SoundFont, mixed into the engine's audio output through its post-mix hook. The SoundFont is
// the setting LUMBRASTEL_SOUNDFONT, by default Debian's FluidR3 GM; without one the MIDI
// instruments are silent, and the log says so once.
class MidiDriveLibrary {
public:
    static constexpr const char* CLASS_PATH = "cn/quendrix/lumbrastel/MidiDriveLibrary";
    static constexpr const char* DEFAULT_SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2";

    static MidiDriveLibrary* getInstance();
    // Stops the synthesizer and leaves the audio output (tests, shutdown).
    static void destroyInstance();

    // Makes the synthesizer, loads the SoundFont and registers every method with the bridge.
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
    // A MIDI file found through the engine's file layer, played by the synthesizer.
    bool playMidiFile(const std::string& path);
    void stopPlayingMidiFile();

    bool hasSoundFont() const { return m_soundFont >= 0; }
    // Voices sounding now (tests).
    int getActiveVoiceCount() const;
    // Renders into an interleaved 16-bit stream, adding to what is there (the post-mix hook).
    void mixInto(int16_t* stream, int frames, int channels);

private:
    MidiDriveLibrary() = default;
    ~MidiDriveLibrary();
    bool ensureSynth();

    fluid_settings_t* m_settings = nullptr;
    fluid_synth_t* m_synth = nullptr;
    fluid_player_t* m_player = nullptr;
    std::vector<uint8_t> m_fileBytes;     // the MIDI file the player reads from
    int m_soundFont = -1;                  // FluidSynth's id of the loaded SoundFont
    std::vector<float> m_left, m_right;    // render buffers of the post-mix hook
    mutable std::mutex m_mutex;            // the player and the render buffers
};
