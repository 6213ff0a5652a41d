/*
 * Turns a stored two-byte message into a MIDIDriver call chosen by m_type, passing the bytes on
 * unchanged.
 */
#include "midi/MIDIChanDouble.h"

#include "midi/MIDIDriver.h"

MIDIChanDouble::MIDIChanDouble(unsigned char channel, unsigned char type, unsigned char param1, unsigned char param2)
    : m_channel(channel), m_param1(param1), m_param2(param2)
{
    // Set in the body because m_type belongs to MIDIEvent and cannot appear in this initializer
    // list.
    m_type = type;
}

void MIDIChanDouble::SendMSG(unsigned char*)
{
    MIDIDriver* driver = MIDIDriver::getInstance();
    if (m_type == POLYPHONIC_KEY_PRESSURE)
        driver->sendPolyphonicKeyPressure(m_channel, m_param1, m_param2);
    else if (m_type == CONTROL_CHANGE)
        driver->sendControlChange(m_channel, m_param1, m_param2);
    else if (m_type == PITCH_BEND)
        driver->sendPitchBend(m_channel, m_param1, m_param2);
}
