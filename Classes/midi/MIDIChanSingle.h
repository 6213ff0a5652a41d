#pragma once

#include "midi/MIDIEvent.h"

// A channel message of one data byte: program change (12) or channel pressure (13).
class MIDIChanSingle : public MIDIEvent {
public:
    MIDIChanSingle() = default;
    MIDIChanSingle(unsigned char channel, unsigned char type, unsigned char param);

    void SendMSG(unsigned char* buffer) override;
    void Trace() override {}
    unsigned char Channel() const override { return m_channel; }

    void Channel(unsigned char channel) { m_channel = channel; }
    unsigned char Param() const { return m_param; }
    void Param(unsigned char param) { m_param = param; }

private:
    unsigned char m_channel = 0;  // 0 to 15
    unsigned char m_param = 0;    // program number or pressure
};
