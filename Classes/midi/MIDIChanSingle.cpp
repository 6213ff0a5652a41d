/*
 * Sends a stored one-byte message through MIDIDriver; m_type, set at construction, picks the call,
 * and the buffer argument is ignored.
 */
#include "midi/MIDIChanSingle.h"

#include "midi/MIDIDriver.h"

MIDIChanSingle::MIDIChanSingle(unsigned char channel, unsigned char type, unsigned char param)
    : m_channel(channel), m_param(param)
{
    m_type = type;
}

void MIDIChanSingle::SendMSG(unsigned char*)
{
    if (m_type == PROGRAM_CHANGE)
        MIDIDriver::getInstance()->sendProgramChange(m_channel, m_param);
    else if (m_type == CHANNEL_PRESSURE)
        MIDIDriver::getInstance()->sendChannelPressure(m_channel, m_param);
}
