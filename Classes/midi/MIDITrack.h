#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class MIDIEvent;
class MIDISong;

// One track chunk of a MIDI file: its own copy of the chunk's bytes, the event under the read
// position while the file is read, and the events it keeps, in file order.
class MIDITrack {
public:
    static constexpr int NAME_SIZE = 256;  // wide characters, terminator included

    explicit MIDITrack(MIDISong* song);
    ~MIDITrack();
    MIDITrack(const MIDITrack&) = delete;
    MIDITrack& operator=(const MIDITrack&) = delete;

    // Copies the chunk's event bytes (after its 8-byte head).
    void SetData(const unsigned char* bytes, size_t length);
    // First pass: counts the events and notes and reads the names; false on damaged data.
    bool Parse1();
    // Second pass: makes the events, times in absolute ticks.
    bool Parse2();
    // Third pass: event times in seconds through the song's tempo map.
    void Parse3();

    // Reads the event at the read position into the fields below; false when the data ends
    // inside it or it makes no sense.
    bool DecodeEvent();
    // Moves the read position past the decoded event.
    bool NextEvent();

    // Counts the note-ons of each note on one channel.
    void UsedNotes(int channel, int counts[128]) const;
    // The next used channel after pos; -1 when none.
    int NextChannel(int pos) const;
    // Control change 120 (all sound off) on every used channel.
    void TurnOffAllNotes() const;
    // Time of the current playing event; 1000000.0 after the last.
    double RealTime() const;

    // Playback cursor over the events.
    void Rewind() { m_playIndex = 0; }
    bool Ended() const { return m_playIndex >= m_events.size(); }
    MIDIEvent* CurrentEvent() const { return Ended() ? nullptr : m_events[m_playIndex]; }
    void Advance() { ++m_playIndex; }

    const std::vector<MIDIEvent*>& Events() const { return m_events; }
    int NumEvents() const { return mNumEvents; }
    int NumNotes() const { return mNumNotes; }
    int EventIndex() const { return mEventIndex; }
    bool ChannelUsed(int channel) const { return channel >= 0 && channel < 16 && m_channelUsed[channel]; }
    double EndTime() const { return m_endTime; }
    int Program() const { return m_program; }
    const wchar_t* TrackName() const { return m_trackName; }
    const wchar_t* InstrumentName() const { return m_instrumentName; }
    bool IsParsed() const { return m_parsed; }

private:
    enum class Kind { Channel, Meta, SystemExclusive, OtherSystem };

    void Rewind1();
    bool Fail(const char* message);

    MIDISong* m_song;                        // the song the track belongs to; not owned
    wchar_t m_trackName[NAME_SIZE] = {};      // meta type 3
    wchar_t m_instrumentName[NAME_SIZE] = {}; // meta type 4
    std::vector<unsigned char> m_data;        // the chunk's event bytes, owned
    size_t m_pos = 0;                         // read position in m_data
    size_t m_nextPos = 0;                     // start of the next event
    bool m_decoded = false;                   // the event under the read position is decoded
    bool m_parsed = false;                    // every pass so far succeeded

    // The event under the read position.
    uint32_t m_delta = 0;          // ticks since the previous event
    uint32_t m_length = 0;         // data length of a meta or system-exclusive event
    Kind m_kind = Kind::Channel;
    unsigned char m_type = 0;      // channel message type, or the whole system status
    unsigned char m_runningType = 0; // the running status byte, 0 while there is none
    unsigned char m_channel = 0;
    unsigned char m_data1 = 0;     // first data byte, or the meta type
    unsigned char m_data2 = 0;
    size_t m_dataOffset = 0;       // where a meta or system-exclusive event's data starts
    bool m_endOfTrack = false;

    int m_program = 0;             // the track's current program
    int64_t m_ticks = 0;           // ticks so far
    int mNumEvents = 0;            // events other than notes
    int mNumNotes = 0;
    std::vector<MIDIEvent*> m_events; // mNumEvents + mNumNotes events, owned, in file order
    int mEventIndex = 0;
    bool m_channelUsed[16] = {};
    double m_endTime = 0.0;        // seconds of the last event
    size_t m_playIndex = 0;        // playback cursor
};
