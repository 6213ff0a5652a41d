#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Ref.h"
#include "midi/MIDINoteGame.h"

class MIDIEvent;
class MIDINote;
class MIDITrack;

// A whole Standard MIDI File (format 0 or 1) read into memory: one track per track chunk, a
// tempo map, event times in seconds, timed playback and note extraction for a note game.
// Every length, count and offset is checked against the file; a damaged file gives a message
// box and a false result, never a read past the data.
class MIDISong : public engine::Ref {
public:
    // Play speeds by speed index.
    static constexpr double DifficultyTime[4] = {1.0, 0.75, 0.5, 0.33};
    static constexpr int DEFAULT_TEMPO = 120;
    static constexpr int CHANNELS = 16;
    static constexpr int NOTES = 128;

    struct TempoChange {
        long long tick = 0;  // absolute ticks
        int bpm = 0;         // beats per minute; -1 for a tempo of 0 microseconds
        double start = 0.0;  // seconds at which it starts
    };

    MIDISong();
    ~MIDISong() override;

    // Reads a whole file held in memory; the caller keeps the bytes. True when every track
    // parsed.
    bool Parse(const unsigned char* data, size_t size);

    void Clear();
    void Reset();
    void ReadyBGMusic();
    void Ready();
    void Play();

    void SetPlay(int track, int channel);
    void PlayOpts(bool on) { m_playOpts = on; }
    void TargetTrackIndex(int track) { m_targetTrack = track; }
    int TargetTrackIndex() const { return m_targetTrack; }

    // One playback step; true when every track has ended.
    bool PlayUpdate(double dt, bool playTarget, bool playNotes);
    void markNoteOn(int channel, int note, bool on);
    bool isNoteOn(int channel, int note) const;
    void StopAllTracks();

    // The notes of the selected track whose note noteMap maps (not 255), as start and stop
    // times; count is the Mapper's total note count, endTime the latest track end.
    void ExtractNotes(std::vector<MIDINoteGame>& notes, int& count, const unsigned char noteMap[NOTES],
                      double& endTime);
    bool nextNote(MIDINote& on, MIDINote& off, std::vector<MIDIEvent*>& others);
    bool nextVoilinNote(MIDINote& on, MIDINote& off, float& tileLength, bool& finished);
    void CalcVoilinNotesCount();

    // Tempo map.
    void CalcTempoChanges();
    double TempoTime(double ticks, int bpm) const;
    double CalcRealTime(double tick) const;

    // Read by the tracks while they parse.
    void AddTempoChange(long long tick, int bpm);
    void NoteMetaLength(int length);
    void AddViolinNote(MIDINote* note);
    bool HasTargetTrack() const { return m_targetTrack >= 0; }
    int CountTempo() { return ++mNumTempos; }

    int Format() const { return m_format; }
    int NumTracks() const { return m_numTracks; }
    unsigned short Division() const { return m_division; }
    int Tempo() const { return m_tempo; }
    bool IsParsed() const { return m_parsed; }
    double PlayTime() const { return m_playTime; }
    const std::vector<MIDITrack*>& Tracks() const { return m_tracks; }
    const std::vector<TempoChange>& TempoChanges() const { return m_tempoChanges; }
    const std::vector<MIDINote*>& ViolinNotes() const { return m_violinNotes; }
    int ViolinNoteCount() const { return m_violinCount; }

private:
    bool IsViolinProgram(int program) const;
    bool IsPlayingTrack(size_t index) const;

    int m_format = 0;                 // 0 or 1
    int m_numTracks = 0;              // from the header
    unsigned short m_division = 0;    // ticks per quarter note, or time code when the top bit is set
    int m_tempo = DEFAULT_TEMPO;      // beats per minute
    std::vector<MIDITrack*> m_tracks; // owned
    bool m_parsed = false;
    double m_playTime = 0.0;          // seconds
    int m_speedIndex = 0;             // into DifficultyTime
    int m_selTrack = 0;
    int m_selChannel = 0;
    bool m_playOpts = false;
    std::vector<unsigned char> m_playBuffer; // longest meta event + 16 bytes
    int m_maxMetaLength = 0;
    std::vector<TempoChange> m_tempoChanges; // by tick after CalcTempoChanges
    int mNumTempos = 0;
    int m_violinCount = 0;            // note-on/note-off pairs of the violin list
    int m_targetTrack = -1;
    bool m_noteOn[CHANNELS][NOTES] = {};
    std::vector<MIDINote*> m_violinNotes; // not owned: the tracks own the notes
    size_t m_violinCursor = 0;
};
