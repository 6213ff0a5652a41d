#pragma once

#include <cstddef>
#include <string>

// The 90 note names of the song files: the 88 keys of a piano in rising semitones, then
// "empty" and "mute". A name's number is its position; the keys are MIDI notes 21 to 108.
class NoteNameTable {
public:
    static constexpr int COUNT = 90;
    static constexpr int KEY_COUNT = 88;
    static constexpr int FIRST_MIDI_NOTE = 21;
    static constexpr int EMPTY_POSITION = 88;
    static constexpr int MUTE_POSITION = 89;

    // The name at a position 0 to 89; null outside.
    static const char* nameAt(int position);
    // The same as a text that lives as long as the process; the empty text outside.
    static const std::string& textAt(int position);
    // The position of a name given as characters and length; -1 for a name outside the table.
    static int positionOf(const char* name, size_t length);
    // 21 + position for the keys, 0 for "empty", "mute" and positions outside the table.
    static int midiNumberAt(int position);
};
