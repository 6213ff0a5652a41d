/*
 * Sends note-ons and note-offs through MIDIDriver and copies notes in two ways: assignment takes
 * over every field, clone only part of them.
 */
#include "midi/MIDINote.h"

#include "midi/MIDIDriver.h"

MIDINote::MIDINote(unsigned char channel, unsigned char type, unsigned char note, unsigned char volume)
    : m_channel(channel), m_note(note), m_volume(volume)
{
    m_type = type;
}

MIDINote& MIDINote::operator=(const MIDINote& other)
{
    MIDIEvent::operator=(other);
    m_channel = other.m_channel;
    m_note = other.m_note;
    m_volume = other.m_volume;
    m_program = other.m_program;
    m_deltaTime = other.m_deltaTime;
    m_runTime = other.m_runTime;
    m_tileLength = other.m_tileLength;
    m_isViolin = other.m_isViolin;
    return *this;
}

void MIDINote::SendMSG(unsigned char*)
{
    if (m_type == NOTE_ON) {
        // Raised in a local, so sending a note twice does not boost it twice. A violin volume of
        // 100 goes out as 110; 118 and above go out as 127.
        int velocity = m_volume;
        if (m_isViolin)
            velocity = velocity <= MAX_VELOCITY - VIOLIN_VELOCITY_BOOST ? velocity + VIOLIN_VELOCITY_BOOST : MAX_VELOCITY;
        MIDIDriver::getInstance()->sendNoteOn(m_channel, m_note, velocity);
    } else if (m_type == NOTE_OFF) {
        MIDIDriver::getInstance()->sendNoteOff(m_channel, m_note, m_volume);
    }
}

MIDINote* MIDINote::clone() const
{
    // Run time and violin flag stay at their defaults, so a cloned violin note-on is sent without
    // the boost.
    MIDINote* note = new MIDINote(m_channel, m_type, m_note, m_volume);
    note->m_time = m_time;
    note->m_program = m_program;
    note->m_deltaTime = m_deltaTime;
    note->m_tileLength = m_tileLength;
    return note;
}
