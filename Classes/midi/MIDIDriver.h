#pragma once

#include <string>

#include "common/CSingleton.h"
#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"
#include "midi/MidiPlayerNote.h"

namespace engine {
class Scheduler;
}

// The bridge to the Java MIDI library: channel messages become calls of its static methods.
// A note started with playOneNote is ended by the bridge itself once its life is used up, so
// callers only ever start notes. Engine thread only.
class MIDIDriver : public engine::Ref, public CSingleton<MIDIDriver> {
    friend class CSingleton<MIDIDriver>;

public:
    static constexpr int PENDING_ROOM = 100;
    // Seconds between two steps of the note-off timer.
    static constexpr float NOTE_OFF_INTERVAL = 0.1f;

    ~MIDIDriver() override;

    void sendNoteOn(int channel, int note, int velocity);
    void sendNoteOff(int channel, int note, int velocity);
    void sendProgramChange(int channel, int program);
    void sendPolyphonicKeyPressure(int channel, int note, int pressure);
    void sendControlChange(int channel, int controller, int value);
    void sendPitchBend(int channel, int firstByte, int secondByte);
    void sendChannelPressure(int channel, int pressure);
    void sendMIDIEvent(const char* bytes, int length);
    void playMidiFile(const char* path);
    void stopPlayingMidiFile();

    // Starts a note that the bridge will end about NOTE_LIFE seconds later.
    void playOneNote(int channel, int note, int volume);
    // Runs the note-off step every NOTE_OFF_INTERVAL seconds on the engine scheduler.
    void startNoteOffUpdate();
    void onNoteOffUpdate(float dt);
    void setJavaClassName(std::string className);

    const std::string& getJavaClassName() const { return m_javaClassName; }
    size_t getPendingNoteCount() const { return m_pendingNotes.size(); }

private:
    MIDIDriver();
    // Calls one static method of the Java class; a failed lookup sends nothing.
    template <class... Args>
    void callJava(const char* method, const char* signature, Args... args);

    std::string m_javaClassName;                      // JNI path of the Java MIDI library
    engine::RefVector<MidiPlayerNote*> m_pendingNotes; // started and not ended, in start order
    engine::Scheduler* m_noteOffScheduler = nullptr;  // runs the note-off step; retained
};
