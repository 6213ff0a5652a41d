/*
 * Builds a system-exclusive event that borrows its data bytes without copying.
 */
#include "midi/MIDISystem.h"

MIDISystem::MIDISystem(unsigned char type, int length, const unsigned char* data) : m_length(length), m_data(data)
{
    m_type = type;
}
