#pragma once

// One MIDI message. The output bridge builds note events to start and end notes and program
// changes to select an instrument; the MIDI file reader builds every kind it keeps. Each
// event sends itself through the output bridge.
class MIDIEvent {
public:
    // Channel message types (the status byte's high nibble).
    static constexpr unsigned char NOTE_OFF = 8;
    static constexpr unsigned char NOTE_ON = 9;
    static constexpr unsigned char POLYPHONIC_KEY_PRESSURE = 10;
    static constexpr unsigned char CONTROL_CHANGE = 11;
    static constexpr unsigned char PROGRAM_CHANGE = 12;
    static constexpr unsigned char CHANNEL_PRESSURE = 13;
    static constexpr unsigned char PITCH_BEND = 14;
    // System exclusive, by its whole status byte.
    static constexpr unsigned char SYSTEM_EXCLUSIVE = 0xF0;
    static constexpr unsigned char SYSTEM_EXCLUSIVE_CONTINUED = 0xF7;
    // What Channel() gives for an event without a channel.
    static constexpr unsigned char NO_CHANNEL = 255;

    MIDIEvent() = default;
    MIDIEvent(const MIDIEvent&) = default;
    virtual ~MIDIEvent() = default;
    MIDIEvent& operator=(const MIDIEvent& other)
    {
        m_time = other.m_time;
        m_type = other.m_type;
        return *this;
    }

    // Sends the message; a type that does not belong to the event's class sends nothing.
    virtual void SendMSG(unsigned char* buffer) = 0;
    virtual void Trace() = 0;
    virtual unsigned char Channel() const { return NO_CHANNEL; }
    virtual bool IsNoteEv() const { return false; }

    double Time() const { return m_time; }
    void Time(double time) { m_time = time; }
    unsigned char EventType() const { return m_type; }
    void EventType(unsigned char type) { m_type = type; }

protected:
    double m_time = 0.0;       // ticks while a file is read, seconds after the tempo map is applied
    unsigned char m_type = 0;  // message type, system-exclusive status or meta type
};
