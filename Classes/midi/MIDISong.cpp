/*
 * Reads a MIDI file into tracks, maps ticks to seconds and hands the events out. Parse checks the
 * chunks, runs three passes over the tracks and builds the tempo map between the second and third.
 * Afterwards the events can be played by time with PlayUpdate, stepped through with nextNote or
 * nextVoilinNote, or turned into game records by ExtractNotes. PlayUpdate and nextNote share the
 * tracks' own cursors, so using one moves the other, while nextVoilinNote walks m_violinNotes with
 * m_violinCursor. Play, Ready or Reset puts both kinds of cursor back to the start.
 */
#include "midi/MIDISong.h"

#include <algorithm>
#include <cstring>

#include "engine/platform/MessageBox.h"
#include "midi/MIDIEvent.h"
#include "midi/MIDINote.h"
#include "midi/MIDITrack.h"
#include "midi/Mapper.h"
#include "midi/MidiHelpers.h"

namespace {

constexpr size_t HEADER_SIZE = 14;  // "MThd", length 6, format, tracks, division
// A four-byte tag followed by a four-byte big-endian length.
constexpr size_t CHUNK_HEAD_SIZE = 8;
// Events due within this much of the play time are played in the same step.
constexpr double PLAY_SLACK = 0.001;
// Two note-ons of one note this close together: the first stops half-way.
constexpr double RETRIGGER_WINDOW = 0.005;
// Time-code divisions write 29.97 frames per second as 29.
constexpr int DROP_FRAME_RATE = 29;

// Returns false so that a caller can report and leave in one statement.
bool fail(const char* message)
{
    engine::MessageBox::show(message, "Error");
    return false;
}

} // namespace

constexpr double MIDISong::DifficultyTime[4];

MIDISong::MIDISong()
{
    Clear();
}

MIDISong::~MIDISong()
{
    Clear();
}

// Parse begins with this, so a speed or a SetPlay choice made before parsing is lost.
void MIDISong::Clear()
{
    for (MIDITrack* track : m_tracks)
        delete track;
    m_tracks.clear();
    m_tempoChanges.clear();
    // These pointers are dropped without delete, as the list does not own its notes.
    m_violinNotes.clear();
    m_playBuffer.clear();
    m_format = 0;
    m_numTracks = 0;
    m_division = 0;
    m_tempo = DEFAULT_TEMPO;
    m_parsed = false;
    m_playTime = 0.0;
    m_speedIndex = 0;
    m_selTrack = 0;
    m_selChannel = 0;
    m_playOpts = false;
    m_maxMetaLength = 0;
    mNumTempos = 0;
    m_violinCount = 0;
    m_targetTrack = -1;
    m_violinCursor = 0;
    // Forgets the sounding notes without ending them; StopAllTracks has to run before this if any
    // still sound.
    std::memset(m_noteOn, 0, sizeof m_noteOn);
}

bool MIDISong::Parse(const unsigned char* data, size_t size)
{
    Clear();
    if (data == nullptr || size < HEADER_SIZE || std::memcmp(data, "MThd", 4) != 0 || readBigEndianLong(data + 4) != 6)
        return fail("This is not a MIDI file.");
    m_format = readBigEndianShort(data + 8);
    if (m_format != 0 && m_format != 1)
        return fail("This is not MIDI specification 0 or 1.");
    m_numTracks = readBigEndianShort(data + 10);
    m_division = readBigEndianShort(data + 12);

    // Chunks, each checked against what is left of the file.
    size_t offset = HEADER_SIZE;
    bool parsed = true;
    for (int i = 0; i < m_numTracks; ++i) {
        // offset never exceeds size, so the unsigned subtraction cannot wrap; the length check
        // below keeps this true for the next round.
        if (size - offset < CHUNK_HEAD_SIZE || std::memcmp(data + offset, "MTrk", 4) != 0) {
            fail("This is not a MIDI track.");
            parsed = false;
            break;
        }
        const uint32_t length = readBigEndianLong(data + offset + 4);
        if (length > size - offset - CHUNK_HEAD_SIZE) {
            fail("This is not a MIDI track.");
            parsed = false;
            break;
        }
        MIDITrack* track = new MIDITrack(this);
        track->SetData(data + offset + CHUNK_HEAD_SIZE, length);
        m_tracks.push_back(track);
        offset += CHUNK_HEAD_SIZE + length;
        // Parse1 stands first so that it runs even after an earlier track has failed; the other
        // way round, && would skip it.
        parsed = track->Parse1() && parsed;
    }
    m_parsed = parsed;
    if (!m_parsed)
        return false;

    for (size_t i = 0; i < m_tracks.size(); ++i) {
        if (!m_tracks[i]->Parse2()) {
            m_parsed = false;
            return false;
        }
        // Asked only after Parse2, and the first track with a violin program wins; PlayUpdate can
        // mute that track.
        if (!HasTargetTrack() && IsViolinProgram(m_tracks[i]->Program()))
            m_targetTrack = static_cast<int>(i);
    }
    // Sorting and timing need the tempo changes of all tracks, so this waits for the loop above;
    // the third pass can then rely on finished start times.
    CalcTempoChanges();
    for (MIDITrack* track : m_tracks)
        track->Parse3();
    CalcVoilinNotesCount();
    return true;
}

// Accepts more than program 40, the General MIDI violin counted from zero: 51 and 55 pass, 52 does
// not.
bool MIDISong::IsViolinProgram(int program) const
{
    return (program >= 40 && program <= 51) || program == 55;
}

void MIDISong::AddTempoChange(long long tick, int bpm)
{
    TempoChange change;
    change.tick = tick;
    change.bpm = bpm;
    m_tempoChanges.push_back(change);
}

void MIDISong::NoteMetaLength(int length)
{
    m_maxMetaLength = std::max(m_maxMetaLength, length);
}

void MIDISong::AddViolinNote(MIDINote* note)
{
    m_violinNotes.push_back(note);
}

void MIDISong::CalcTempoChanges()
{
    // A stable sort keeps changes on the same tick in the order they were added, and CalcRealTime
    // then uses the last of them.
    std::stable_sort(m_tempoChanges.begin(), m_tempoChanges.end(),
                     [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
    // The first change starts at the time its tick takes at the default tempo, so that time
    // never runs backwards at a first tempo that is not at tick 0.
    for (size_t i = 0; i < m_tempoChanges.size(); ++i) {
        if (i == 0)
            m_tempoChanges[i].start = TempoTime(static_cast<double>(m_tempoChanges[i].tick), DEFAULT_TEMPO);
        else
            m_tempoChanges[i].start =
                m_tempoChanges[i - 1].start +
                TempoTime(static_cast<double>(m_tempoChanges[i].tick - m_tempoChanges[i - 1].tick), m_tempoChanges[i - 1].bpm);
    }
}

// Converts a span of ticks at one tempo to seconds. With a division of 480 ticks per quarter note,
// 960 ticks at 120 bpm take 960 × 60 / (120 × 480) = 1 s.
double MIDISong::TempoTime(double ticks, int bpm) const
{
    if ((m_division & 0x8000) == 0) {
        // A tempo of 0 microseconds gives no usable tempo: the default stands in for it.
        const int tempo = bpm > 0 ? bpm : DEFAULT_TEMPO;
        return m_division == 0 ? 0.0 : ticks * 60.0 / (static_cast<double>(tempo) * m_division);
    }
    // The high byte holds the negated frame rate and the low byte the ticks per frame. 0xE728
    // gives 25 frames of 40 ticks, so 500 ticks last 0.5 s whatever the tempo.
    int framesPerSecond = -static_cast<signed char>(m_division >> 8);
    const double rate = framesPerSecond == DROP_FRAME_RATE ? 29.97 : framesPerSecond;
    const int ticksPerFrame = m_division & 0xFF;
    if (rate <= 0.0 || ticksPerFrame == 0)
        return 0.0;
    return ticks / (rate * ticksPerFrame);
}

// Finds the last change at or before the tick and adds the time since then. With a division of
// 480, 120 bpm from tick 0 and 60 bpm from tick 960, the second change starts at 1 s and tick 1440
// falls at 1 + 1 = 2 s. The early break relies on the sorting in CalcTempoChanges.
double MIDISong::CalcRealTime(double tick) const
{
    const TempoChange* last = nullptr;
    for (const TempoChange& change : m_tempoChanges) {
        if (static_cast<double>(change.tick) <= tick)
            last = &change;
        else
            break;
    }
    if (last == nullptr)
        return TempoTime(tick, DEFAULT_TEMPO);
    return last->start + TempoTime(tick - static_cast<double>(last->tick), last->bpm);
}

void MIDISong::Reset()
{
    m_tempo = DEFAULT_TEMPO;
    m_playTime = 0.0;
    for (MIDITrack* track : m_tracks)
        track->Rewind();
    m_violinCursor = 0;
}

bool MIDISong::IsPlayingTrack(size_t index) const
{
    return m_format != 2 || static_cast<int>(index) == m_selTrack;
}

void MIDISong::ReadyBGMusic()
{
    m_playTime = 0.0;
    for (size_t i = 0; i < m_tracks.size(); ++i) {
        if (IsPlayingTrack(i))
            m_tracks[i]->Rewind();
    }
}

void MIDISong::Ready()
{
    m_violinCursor = 0;
    ReadyBGMusic();
    // Clears the marks without sending note-offs, so notes still sounding must be ended with
    // StopAllTracks beforehand.
    std::memset(m_noteOn, 0, sizeof m_noteOn);
}

void MIDISong::Play()
{
    Reset();
    // Sized from the longest length reported through NoteMetaLength, so call this after Parse.
    // Until then the buffer is empty and events are sent with a null pointer.
    m_playBuffer.assign(static_cast<size_t>(m_maxMetaLength) + 16, 0);
}

void MIDISong::SetPlay(int track, int channel)
{
    m_selTrack = track;
    m_selChannel = channel;
}

// Moves the play time on by dt, scaled by the chosen speed, and sends every event that has become
// due. Returns true once all playing tracks have ended.
bool MIDISong::PlayUpdate(double dt, bool playTarget, bool playNotes)
{
    m_playTime += dt * DifficultyTime[m_speedIndex];
    bool allEnded = true;
    for (size_t i = 0; i < m_tracks.size(); ++i) {
        if (!IsPlayingTrack(i))
            continue;
        MIDITrack* track = m_tracks[i];
        while (MIDIEvent* event = track->CurrentEvent()) {
            if (event->Time() > m_playTime + PLAY_SLACK)
                break;
            if (event->IsNoteEv()) {
                // Muted notes are skipped here but still advanced past below, so a silent track
                // keeps pace with the others and can be switched on midway.
                if (playNotes && (playTarget || static_cast<int>(i) != m_targetTrack)) {
                    const MIDINote* note = static_cast<const MIDINote*>(event);
                    event->SendMSG(nullptr);
                    // Records what sounds now, which lets StopAllTracks end exactly those notes.
                    markNoteOn(note->Channel(), note->NoteNum(), note->EventType() == MIDIEvent::NOTE_ON);
                }
            } else {
                event->SendMSG(m_playBuffer.empty() ? nullptr : m_playBuffer.data());
            }
            track->Advance();
        }
        allEnded = allEnded && track->Ended();
    }
    return allEnded;
}

void MIDISong::markNoteOn(int channel, int note, bool on)
{
    if (channel >= 0 && channel < CHANNELS && note >= 0 && note < NOTES)
        m_noteOn[channel][note] = on;
}

bool MIDISong::isNoteOn(int channel, int note) const
{
    return channel >= 0 && channel < CHANNELS && note >= 0 && note < NOTES && m_noteOn[channel][note];
}

// Sends a note-off for each marked note and unmarks it, so a second call sends nothing. It does
// not move the tracks' cursors.
void MIDISong::StopAllTracks()
{
    for (int channel = 0; channel < CHANNELS; ++channel) {
        for (int note = 0; note < NOTES; ++note) {
            if (!m_noteOn[channel][note])
                continue;
            MIDINote(static_cast<unsigned char>(channel), MIDIEvent::NOTE_OFF, static_cast<unsigned char>(note), 0)
                .SendMSG(nullptr);
            m_noteOn[channel][note] = false;
        }
    }
}

// Fills notes from the selected track alone, while endTime covers all tracks and count is the
// mapper's total rather than the size of notes. Both are set even when the selection or the map is
// unusable and notes stays empty.
void MIDISong::ExtractNotes(std::vector<MIDINoteGame>& notes, int& count, const unsigned char noteMap[NOTES],
                            double& endTime)
{
    notes.clear();
    count = 0;
    Mapper* mapper = Mapper::Map();
    for (int i = 0; i < mapper->LastIndex(); ++i)
        count += mapper->NoteCount(i);
    endTime = 0.0;
    for (const MIDITrack* track : m_tracks)
        endTime = std::max(endTime, track->EndTime());
    if (m_selTrack < 0 || m_selTrack >= static_cast<int>(m_tracks.size()) || noteMap == nullptr)
        return;
    // Runs parallel to notes: open[r] tells whether notes[r] still waits for its stop, so both
    // must grow together.
    std::vector<bool> open;
    for (const MIDIEvent* event : m_tracks[m_selTrack]->Events()) {
        if (!event->IsNoteEv())
            continue;
        const MIDINote* note = static_cast<const MIDINote*>(event);
        // A map entry of 255 leaves the note out; the mask keeps the index within 0 to 127.
        if (noteMap[note->NoteNum() & 0x7F] == 255)
            continue;
        const double now = note->Time();
        const unsigned char channel = note->Channel() & 0x0F;
        auto close = [&](MIDINoteGame& record, double stop, unsigned char velocity) {
            // Keeps a note from stopping before it starts.
            record.mStopTime = std::max(stop, record.mStartTime);
            record.mOffStatus = static_cast<unsigned char>(0x80 + channel);
            record.mOffNote = note->NoteNum();
            record.mOffVelocity = velocity;
        };
        if (note->EventType() == MIDIEvent::NOTE_ON) {
            for (size_t r = 0; r < notes.size(); ++r) {
                if (!open[r] || notes[r].mNote != note->NoteNum())
                    continue;
                // A note started at 1.000 s and struck again at 1.004 s stops at 1.002 s; struck
                // again at 1.5 s, it stops at 1.5 s.
                const double stop = now - notes[r].mStartTime < RETRIGGER_WINDOW ? (notes[r].mStartTime + now) / 2 : now;
                close(notes[r], stop, 0);
                open[r] = false;
            }
            MIDINoteGame record;
            record.mStartTime = now;
            record.mOnStatus = static_cast<unsigned char>(0x90 + channel);
            record.mNote = note->NoteNum();
            record.mVelocity = note->Volume();
            notes.push_back(record);
            open.push_back(true);
        } else {
            // Matches by note number alone. A note-on closes earlier records of its number, so at
            // most one is open here; a note-off without one is ignored, and a note never ended
            // keeps the stop time 0.
            for (size_t r = 0; r < notes.size(); ++r) {
                if (open[r] && notes[r].mNote == note->NoteNum()) {
                    close(notes[r], now, note->Volume());
                    open[r] = false;
                    break;
                }
            }
        }
    }
}

// Steps to the next violin note, sending everything it passes on the way. Tracks are drained one
// after another, not merged by time. Only one of on and off is filled per call, and the violin
// note itself is left for the caller to sound.
bool MIDISong::nextNote(MIDINote& on, MIDINote& off, std::vector<MIDIEvent*>& others)
{
    others.clear();
    for (size_t i = 0; i < m_tracks.size(); ++i) {
        if (!IsPlayingTrack(i))
            continue;
        MIDITrack* track = m_tracks[i];
        while (MIDIEvent* event = track->CurrentEvent()) {
            if (!event->IsNoteEv()) {
                event->SendMSG(m_playBuffer.empty() ? nullptr : m_playBuffer.data());
                // The pointers still belong to the song and become invalid when Clear deletes the
                // tracks.
                others.push_back(event);
                track->Advance();
                continue;
            }
            MIDINote* note = static_cast<MIDINote*>(event);
            const bool considered =
                !m_playOpts || (static_cast<int>(i) == m_selTrack && note->Channel() == m_selChannel);
            // Advances before the tests below, so an ignored or returned note is not met again.
            track->Advance();
            if (!considered)
                continue;
            if (note->IsViolinNote()) {
                if (note->EventType() == MIDIEvent::NOTE_ON)
                    on = *note;
                else
                    off = *note;
                return true;
            }
            note->SendMSG(nullptr);
        }
    }
    return false;
}

bool MIDISong::nextVoilinNote(MIDINote& on, MIDINote& off, float& tileLength, bool& finished)
{
    const size_t count = m_violinNotes.size();
    finished = false;
    // Testing for zero first keeps count - 1 from wrapping; with fewer than two events left no
    // pair can follow.
    if (count == 0 || m_violinCursor >= count - 1)
        return false;
    // The gap is measured from the last event consumed, or from tick 0 at the beginning.
    const int base = m_violinCursor < 2 ? 0 : m_violinNotes[m_violinCursor - 1]->Runtime();
    for (size_t i = m_violinCursor; i < count; ++i) {
        const MIDINote* start = m_violinNotes[i];
        if (start->EventType() != MIDIEvent::NOTE_ON)
            continue;
        on = *start;
        // With a division of 480, a gap of 240 ticks gives 240 × 2 / 480 = 1. Without a gap,
        // tileLength keeps the caller's value.
        if (start->Runtime() > base && m_division != 0)
            tileLength = static_cast<float>(start->Runtime() - base) * 2.0f / m_division;
        for (size_t j = i + 1; j < count; ++j) {
            const MIDINote* end = m_violinNotes[j];
            if (end->EventType() == MIDIEvent::NOTE_OFF && end->Channel() == start->Channel() &&
                end->NoteNum() == start->NoteNum()) {
                off = *end;
                // Continues after the note-off, so events between the two are skipped. For on,
                // off, on, off the cursor goes to 2, and the second call reports finished and
                // returns it to 0 for another round.
                m_violinCursor = j + 1;
                if (m_violinCursor >= count - 1) {
                    finished = true;
                    m_violinCursor = 0;
                }
                return true;
            }
        }
        // on has already been overwritten here, so the outputs count only when the result is true.
        return false;
    }
    return false;
}

void MIDISong::CalcVoilinNotesCount()
{
    m_violinCount = 0;
    // Only the latest note-on is remembered: on A, on B, off A, off B counts one pair, that of B.
    const MIDINote* lastOn = nullptr;
    for (const MIDINote* note : m_violinNotes) {
        if (note->EventType() == MIDIEvent::NOTE_ON) {
            lastOn = note;
        } else if (lastOn != nullptr && note->Channel() == lastOn->Channel() && note->NoteNum() == lastOn->NoteNum()) {
            ++m_violinCount;
            lastOn = nullptr;
        }
    }
    m_violinCursor = 0;
}
