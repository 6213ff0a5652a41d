#pragma once

#include "midi/MIDIEvent.h"

// A system-exclusive message (0xF0 or 0xF7); kept by the file reader, never sent.
class MIDISystem : public MIDIEvent {
public:
    MIDISystem() = default;
    MIDISystem(unsigned char type, int length, const unsigned char* data);

    void SendMSG(unsigned char*) override {}
    void Trace() override {}

    int Length() const { return m_length; }
    void Length(int length) { m_length = length; }
    const unsigned char* Data() const { return m_data; }
    void Data(const unsigned char* data) { m_data = data; }

private:
    int m_length = 0;                       // bytes of data
    const unsigned char* m_data = nullptr;  // into the track's own copy of its bytes; not owned
};
