/*
 * Turns the bytes of one track chunk into a list of timed events, in three passes that must run in
 * order. Parse1 walks the bytes to count events and collect names, Parse2 walks them again to
 * create the events with absolute ticks as times, and Parse3 replaces those ticks with seconds.
 * Both walks alternate DecodeEvent, which fills the shared event fields, with NextEvent, which
 * moves past what was decoded. Tempo changes go to the song instead of the event list. A separate
 * cursor steps through the finished events for playback.
 */
#include "midi/MIDITrack.h"

#include <algorithm>
#include <climits>

#include "engine/platform/MessageBox.h"
#include "midi/MIDIChanDouble.h"
#include "midi/MIDIChanSingle.h"
#include "midi/MIDIMeta.h"
#include "midi/MIDINote.h"
#include "midi/MIDISong.h"
#include "midi/MIDISystem.h"
#include "midi/MidiHelpers.h"

namespace {

constexpr unsigned char META = 0xFF;
constexpr unsigned char META_TRACK_NAME = 3;
constexpr unsigned char META_INSTRUMENT_NAME = 4;
constexpr unsigned char META_END_OF_TRACK = 0x2F;
constexpr unsigned char META_SET_TEMPO = 0x51;
constexpr unsigned char CONTROLLER_ALL_SOUND_OFF = 120;
constexpr double AFTER_THE_END = 1000000.0;

// The track sums ticks in 64 bits but hands a note its position as an int. Nine deltas of the
// largest size, 268435455, already exceed INT_MAX, so the total is pinned there instead of
// wrapping.
int clampTicks(int64_t ticks)
{
    return ticks > INT_MAX ? INT_MAX : static_cast<int>(ticks);
}

} // namespace

MIDITrack::MIDITrack(MIDISong* song) : m_song(song) {}

MIDITrack::~MIDITrack()
{
    for (MIDIEvent* event : m_events)
        delete event;
}

// System-exclusive events made by Parse2 point into this buffer, so replacing the bytes means
// those events must be rebuilt before use.
void MIDITrack::SetData(const unsigned char* bytes, size_t length)
{
    m_data.assign(bytes, bytes + length);
}

bool MIDITrack::Fail(const char* message)
{
    engine::MessageBox::show(message, "Error");
    m_parsed = false;
    return false;
}

// Both walks start here. If the end-of-track flag stayed set from the first walk, the second would
// stop before its first event.
void MIDITrack::Rewind1()
{
    m_pos = 0;
    m_nextPos = 0;
    m_decoded = false;
    m_runningType = 0;
    m_ticks = 0;
    m_endOfTrack = false;
}

bool MIDITrack::DecodeEvent()
{
    const unsigned char* begin = m_data.data();
    const unsigned char* end = begin + m_data.size();
    const unsigned char* p = begin + m_pos;
    if (!DecodeVarLen(p, end, m_delta) || p >= end)
        return false;
    unsigned char status = *p++;
    m_endOfTrack = false;
    if (status < 0x80) {
        // Running status: the byte is the first data byte of a message like the last one.
        if (m_runningType == 0)
            return false;
        // Steps back so the byte just taken as a status is read again as data. After 90 3C 64, the
        // bytes 00 3E 64 are a delta of 0 and another note-on, for note 62.
        --p;
        status = m_runningType;
    }
    if (status < 0xF0) {
        m_kind = Kind::Channel;
        m_runningType = status;
        m_type = static_cast<unsigned char>(status >> 4);
        m_channel = static_cast<unsigned char>(status & 0x0F);
        const int dataBytes = (m_type == MIDIEvent::PROGRAM_CHANGE || m_type == MIDIEvent::CHANNEL_PRESSURE) ? 1 : 2;
        if (end - p < dataBytes)
            return false;
        m_data1 = static_cast<unsigned char>(p[0] & 0x7F);
        m_data2 = dataBytes == 2 ? static_cast<unsigned char>(p[1] & 0x7F) : 0;
        p += dataBytes;
        // A note-on with velocity 0 means note-off. The running status keeps the note-on byte, so
        // later messages that omit their status still decode as note-ons.
        if (m_type == MIDIEvent::NOTE_ON && m_data2 == 0)
            m_type = MIDIEvent::NOTE_OFF;
    } else if (status == META) {
        m_kind = Kind::Meta;
        m_type = META;
        if (p >= end)
            return false;
        m_data1 = *p++;
        // The length is compared with the bytes left rather than added to p, which could form a
        // pointer beyond the buffer.
        if (!DecodeVarLen(p, end, m_length) || static_cast<size_t>(end - p) < m_length)
            return false;
        m_dataOffset = static_cast<size_t>(p - begin);
        p += m_length;
        m_endOfTrack = m_data1 == META_END_OF_TRACK;
    } else if (status == MIDIEvent::SYSTEM_EXCLUSIVE || status == MIDIEvent::SYSTEM_EXCLUSIVE_CONTINUED) {
        m_kind = Kind::SystemExclusive;
        m_type = status;
        if (!DecodeVarLen(p, end, m_length) || static_cast<size_t>(end - p) < m_length)
            return false;
        m_dataOffset = static_cast<size_t>(p - begin);
        p += m_length;
    } else {
        // Other system statuses carry nothing a file needs; only the status byte is skipped.
        m_kind = Kind::OtherSystem;
        m_type = status;
    }
    m_nextPos = static_cast<size_t>(p - begin);
    m_decoded = true;
    return true;
}

bool MIDITrack::NextEvent()
{
    if (!m_decoded)
        return Fail("Current parsing position has not been decoded");
    m_pos = m_nextPos;
    m_decoded = false;
    return true;
}

bool MIDITrack::Parse1()
{
    m_parsed = true;
    mNumEvents = 0;
    mNumNotes = 0;
    Rewind1();
    // Stops after the end-of-track event even if bytes follow, and also when the data runs out
    // without one.
    while (m_pos < m_data.size() && !m_endOfTrack) {
        if (!DecodeEvent())
            return Fail("Current parsing position has not been decoded");
        switch (m_kind) {
        case Kind::Channel:
            if (m_type == MIDIEvent::NOTE_ON || m_type == MIDIEvent::NOTE_OFF) {
                ++mNumNotes;
                m_channelUsed[m_channel] = true;
            } else {
                ++mNumEvents;
            }
            break;
        case Kind::SystemExclusive:
            ++mNumEvents;
            break;
        case Kind::Meta:
            // The song counts tempo events because Parse2 makes no event for them; the two counts
            // here then add up to the number of events created.
            if (m_data1 == META_SET_TEMPO && m_length >= 3)
                m_song->CountTempo();
            else
                ++mNumEvents;
            if (m_data1 == META_TRACK_NAME || m_data1 == META_INSTRUMENT_NAME) {
                const size_t length = std::min<size_t>(m_length, NAME_SIZE - 1);
                const std::wstring name = MakeTCHAR(m_data.data() + m_dataOffset, length);
                COPYTCHAR(m_data1 == META_TRACK_NAME ? m_trackName : m_instrumentName, NAME_SIZE, name.c_str());
            }
            m_song->NoteMetaLength(static_cast<int>(std::min<uint32_t>(m_length, INT_MAX - 16)));
            break;
        case Kind::OtherSystem:
            break;
        }
        if (!NextEvent())
            return false;
    }
    return true;
}

bool MIDITrack::Parse2()
{
    for (MIDIEvent* event : m_events)
        delete event;
    m_events.clear();
    m_events.reserve(static_cast<size_t>(mNumEvents) + static_cast<size_t>(mNumNotes));
    m_program = 0;
    mEventIndex = 0;
    Rewind1();
    const unsigned short division = m_song->Division();
    while (m_pos < m_data.size() && !m_endOfTrack) {
        if (!DecodeEvent())
            return Fail("Current parsing position has not been decoded");
        // Added before the event kind is examined, so the deltas of tempo changes and skipped
        // statuses still delay what follows.
        m_ticks += m_delta;
        MIDIEvent* event = nullptr;
        switch (m_kind) {
        case Kind::Channel:
            if (m_type == MIDIEvent::NOTE_ON || m_type == MIDIEvent::NOTE_OFF) {
                MIDINote* note = new MIDINote(m_channel, m_type, m_data1, m_data2);
                note->Program(static_cast<unsigned char>(m_program));
                note->DeltaTime(static_cast<int>(m_delta));
                note->Runtime(clampTicks(m_ticks));
                // With a division of 480, a delta of 240 gives 240 * 2 / 480 = 1.0. The test keeps
                // a division of 0 from being divided by.
                note->TileLength(division != 0 ? static_cast<float>(m_delta) * 2.0f / division : 0.0f);
                // The program is kept per track, not per channel, so a program change on one
                // channel decides for later notes on all of the track's channels.
                if (!m_song->HasTargetTrack() && (m_program >= 40 && (m_program <= 51 || m_program == 55))) {
                    note->IsViolinNote(true);
                    m_song->AddViolinNote(note);
                }
                event = note;
            } else if (m_type == MIDIEvent::PROGRAM_CHANGE || m_type == MIDIEvent::CHANNEL_PRESSURE) {
                event = new MIDIChanSingle(m_channel, m_type, m_data1);
                if (m_type == MIDIEvent::PROGRAM_CHANGE)
                    m_program = m_data1;
            } else {
                event = new MIDIChanDouble(m_channel, m_type, m_data1, m_data2);
            }
            break;
        case Kind::SystemExclusive:
            event = new MIDISystem(m_type, static_cast<int>(m_length), m_data.data() + m_dataOffset);
            break;
        case Kind::Meta:
            if (m_data1 == META_SET_TEMPO && m_length >= 3) {
                const unsigned char* tempo = m_data.data() + m_dataOffset;
                // The three bytes are microseconds per beat, high byte first: 07 A1 20 is 500000,
                // giving 60000000 / 500000 = 120 beats per minute. Fractions are cut off, and 0
                // becomes -1 to avoid the division.
                const uint32_t micros = (static_cast<uint32_t>(tempo[0]) << 16) | (tempo[1] << 8) | tempo[2];
                m_song->AddTempoChange(m_ticks, micros == 0 ? -1 : static_cast<int>(60000000u / micros));
            } else {
                event = new MIDIMeta(m_data1, static_cast<int>(m_length), m_data.data() + m_dataOffset);
            }
            break;
        case Kind::OtherSystem:
            break;
        }
        if (event != nullptr) {
            event->Time(static_cast<double>(m_ticks));
            m_events.push_back(event);
            ++mEventIndex;
        }
        if (!NextEvent())
            return false;
    }
    return true;
}

void MIDITrack::Parse3()
{
    // Valid once per Parse2: the field holds ticks before and seconds after, so a second call
    // would convert seconds as if they were ticks.
    for (MIDIEvent* event : m_events)
        event->Time(m_song->CalcRealTime(event->Time()));
    // The end-of-track event is itself in the list, so silence before it counts towards the end
    // time.
    m_endTime = m_events.empty() ? 0.0 : m_events.back()->Time();
}

void MIDITrack::UsedNotes(int channel, int counts[128]) const
{
    for (int i = 0; i < 128; ++i)
        counts[i] = 0;
    for (const MIDIEvent* event : m_events) {
        // IsNoteEv guards the cast below. Note-ons with velocity 0 became note-offs while decoding
        // and are not counted.
        if (event->IsNoteEv() && event->EventType() == MIDIEvent::NOTE_ON && event->Channel() == channel) {
            const MIDINote* note = static_cast<const MIDINote*>(event);
            ++counts[note->NoteNum() & 0x7F];
        }
    }
}

int MIDITrack::NextChannel(int pos) const
{
    for (int channel = std::max(pos + 1, 0); channel < 16; ++channel) {
        if (m_channelUsed[channel])
            return channel;
    }
    return -1;
}

void MIDITrack::TurnOffAllNotes() const
{
    for (int channel = 0; channel < 16; ++channel) {
        // Parse1 marks only channels that carried a note message, so channels with nothing but
        // control messages are left alone.
        if (m_channelUsed[channel])
            MIDIChanDouble(static_cast<unsigned char>(channel), MIDIEvent::CONTROL_CHANGE, CONTROLLER_ALL_SOUND_OFF, 0)
                .SendMSG(nullptr);
    }
}

double MIDITrack::RealTime() const
{
    return Ended() ? AFTER_THE_END : m_events[m_playIndex]->Time();
}
