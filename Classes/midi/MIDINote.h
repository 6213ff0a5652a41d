#pragma once

#include "midi/MIDIEvent.h"

// A note-on (type 9) or note-off (type 8).
class MIDINote : public MIDIEvent {
public:
    // A violin note-on sounds louder, capped at the largest velocity.
    static constexpr unsigned char VIOLIN_VELOCITY_BOOST = 10;
    static constexpr unsigned char MAX_VELOCITY = 127;

    MIDINote() = default;
    MIDINote(unsigned char channel, unsigned char type, unsigned char note, unsigned char volume);
    MIDINote(const MIDINote&) = default;
    MIDINote& operator=(const MIDINote& other);

    void SendMSG(unsigned char* buffer) override;
    void Trace() override {}
    unsigned char Channel() const override { return m_channel; }
    bool IsNoteEv() const override { return true; }

    // A new note with the same type, time, channel, note, volume, program, delta time and
    // tile length; the caller owns it.
    MIDINote* clone() const;

    void Channel(unsigned char channel) { m_channel = channel; }
    unsigned char NoteNum() const { return m_note; }
    void NoteNum(unsigned char note) { m_note = note; }
    unsigned char Volume() const { return m_volume; }
    void Volume(unsigned char volume) { m_volume = volume; }
    unsigned char Program() const { return m_program; }
    void Program(unsigned char program) { m_program = program; }
    int DeltaTime() const { return m_deltaTime; }
    void DeltaTime(int ticks) { m_deltaTime = ticks; }
    int Runtime() const { return m_runTime; }
    void Runtime(int ticks) { m_runTime = ticks; }
    float TileLength() const { return m_tileLength; }
    void TileLength(float rows) { m_tileLength = rows; }
    bool IsViolinNote() const { return m_isViolin; }
    void IsViolinNote(bool violin) { m_isViolin = violin; }

private:
    unsigned char m_channel = 0;  // 0 to 15
    unsigned char m_note = 0;     // MIDI note number
    unsigned char m_volume = 0;   // velocity
    unsigned char m_program = 0;  // the track's program when the note was read
    int m_deltaTime = 0;          // ticks since the track's previous event
    int m_runTime = 0;            // absolute ticks
    float m_tileLength = 0.0f;    // delta time × 2 / the file's division
    bool m_isViolin = false;      // read while the track played a violin program
};
