#pragma once

#include "midi/MIDIEvent.h"

// A channel message of two data bytes: polyphonic key pressure (10), control change (11) or
// pitch bend (14).
class MIDIChanDouble : public MIDIEvent {
public:
    MIDIChanDouble() = default;
    MIDIChanDouble(unsigned char channel, unsigned char type, unsigned char param1, unsigned char param2);

    void SendMSG(unsigned char* buffer) override;
    void Trace() override {}
    unsigned char Channel() const override { return m_channel; }

    void Channel(unsigned char channel) { m_channel = channel; }
    unsigned char Param1() const { return m_param1; }
    void Param1(unsigned char param) { m_param1 = param; }
    unsigned char Param2() const { return m_param2; }
    void Param2(unsigned char param) { m_param2 = param; }

private:
    unsigned char m_channel = 0;  // 0 to 15
    unsigned char m_param1 = 0;   // note, controller, or the low 7 bits of a bend
    unsigned char m_param2 = 0;   // pressure, value, or the high 7 bits of a bend
};
