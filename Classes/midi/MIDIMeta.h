#pragma once

#include "midi/MIDIEvent.h"

// A meta event (0xFF), typed by its meta type 0 to 127; kept by the file reader, never sent.
class MIDIMeta : public MIDIEvent {
public:
    MIDIMeta() = default;
    MIDIMeta(unsigned char metaType, int length, const unsigned char* data);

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
