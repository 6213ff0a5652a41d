#include "model/NoteNameTable.h"

#include <string_view>

namespace {

constexpr std::string_view kNoteNames[NoteNameTable::COUNT] = {
    "A-2", "#A-2", "B-2",
    "C-1", "#C-1", "D-1", "#D-1", "E-1", "F-1", "#F-1", "G-1", "#G-1", "A-1", "#A-1", "B-1",
    "C-0", "#C-0", "D-0", "#D-0", "E-0", "F-0", "#F-0", "G-0", "#G-0", "A-0", "#A-0", "B-0",
    "c", "#c", "d", "#d", "e", "f", "#f", "g", "#g", "a", "#a", "b",
    "c1", "#c1", "d1", "#d1", "e1", "f1", "#f1", "g1", "#g1", "a1", "#a1", "b1",
    "c2", "#c2", "d2", "#d2", "e2", "f2", "#f2", "g2", "#g2", "a2", "#a2", "b2",
    "c3", "#c3", "d3", "#d3", "e3", "f3", "#f3", "g3", "#g3", "a3", "#a3", "b3",
    "c4", "#c4", "d4", "#d4", "e4", "f4", "#f4", "g4", "#g4", "a4", "#a4", "b4",
    "c5", "empty", "mute",
};

struct NoteTexts {
    std::string text[NoteNameTable::COUNT + 1]; // the last one stays empty, for outside positions

    NoteTexts()
    {
        for (int i = 0; i < NoteNameTable::COUNT; ++i)
            text[i] = std::string(kNoteNames[i]);
    }
};

const NoteTexts& noteTexts()
{
    static const NoteTexts texts;
    return texts;
}

// Semitones of a letter above c, c to b; -1 for any other character.
int semitoneOf(char letter)
{
    switch (letter) {
    case 'c': case 'C': return 0;
    case 'd': case 'D': return 2;
    case 'e': case 'E': return 4;
    case 'f': case 'F': return 5;
    case 'g': case 'G': return 7;
    case 'a': case 'A': return 9;
    case 'b': case 'B': return 11;
    default: return -1;
    }
}

// The octave of the text after a key's letter, counted from the octave of "C-2": "-2", "-1"
// and "-0" after a capital, nothing or "1" to "5" after a small letter; -1 for anything else.
int octaveOf(bool capital, std::string_view mark)
{
    if (capital)
        return mark.size() == 2 && mark[0] == '-' && mark[1] >= '0' && mark[1] <= '2' ? 2 - (mark[1] - '0') : -1;
    if (mark.empty())
        return 3;
    return mark.size() == 1 && mark[0] >= '1' && mark[0] <= '5' ? 3 + (mark[0] - '0') : -1;
}

// The table starts at "A-2", nine semitones above "C-2".
constexpr int kFirstKeyFromC = 9;

// The position of a key's name, -1 for any other text. The keys rise by semitones, so a key's
// position follows from its sharp, letter and octave. There is no sharp of "e" or "b", and the
// keys run from "A-2" to "c5".
int keyPositionOf(std::string_view text)
{
    const bool sharp = text[0] == '#';
    if (text.size() <= (sharp ? 1u : 0u))
        return -1;
    const char letter = text[sharp ? 1 : 0];
    const int semitone = semitoneOf(letter);
    const int octave = octaveOf(letter >= 'A' && letter <= 'Z', text.substr(sharp ? 2 : 1));
    if (semitone < 0 || octave < 0 || (sharp && (semitone == 4 || semitone == 11)))
        return -1;
    const int position = octave * 12 + semitone + (sharp ? 1 : 0) - kFirstKeyFromC;
    return position >= 0 && position < NoteNameTable::KEY_COUNT ? position : -1;
}

} // namespace

const char* NoteNameTable::nameAt(int position)
{
    if (position < 0 || position >= COUNT)
        return nullptr;
    return kNoteNames[position].data(); // each ends in a 0 byte, as a literal
}

const std::string& NoteNameTable::textAt(int position)
{
    const NoteTexts& texts = noteTexts();
    if (position < 0 || position >= COUNT)
        return texts.text[COUNT];
    return texts.text[position];
}

int NoteNameTable::positionOf(const char* name, size_t length)
{
    if (name == nullptr || length == 0)
        return -1;
    const std::string_view text(name, length);
    const int key = keyPositionOf(text);
    if (key >= 0)
        return key;
    if (text == kNoteNames[EMPTY_POSITION])
        return EMPTY_POSITION;
    if (text == kNoteNames[MUTE_POSITION])
        return MUTE_POSITION;
    return -1;
}

int NoteNameTable::midiNumberAt(int position)
{
    if (position < 0 || position >= KEY_COUNT)
        return 0;
    return FIRST_MIDI_NOTE + position;
}
