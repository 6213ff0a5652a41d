#include "model/NoteNameTable.h"

#include <cstdint>

namespace {

constexpr const char* kNoteNames[NoteNameTable::COUNT] = {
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
            text[i] = kNoteNames[i];
    }
};

const NoteTexts& noteTexts()
{
    static const NoteTexts texts;
    return texts;
}

// The longest name, "empty".
constexpr size_t kLongestName = 5;

// A name of at most kLongestName characters packed with its length into one number, so that a
// look-up compares once instead of text by text.
constexpr uint64_t keyOf(const char* name, size_t length)
{
    uint64_t key = length;
    for (size_t i = 0; i < length; ++i)
        key |= uint64_t(static_cast<unsigned char>(name[i])) << (8 * (i + 1));
    return key;
}

constexpr size_t lengthOf(const char* text)
{
    size_t length = 0;
    while (text[length] != '\0')
        ++length;
    return length;
}

// Every name's key in a table where no two names share a slot, built at compile time: a song
// holds thousands of names to look up, and one probe with no loop keeps the look-up free of
// branches that depend on the name. The multiplier was searched for once, among odd numbers,
// as one that spreads the 90 names apart; the build checks that it still does. A slot holds
// the key with 1 + the position in its top byte, so that a look-up reads one small table.
struct NamePositions {
    static constexpr size_t SLOTS = 256;
    static constexpr int SHIFT = 56; // 64 − log2(SLOTS)
    static constexpr int POSITION_SHIFT = 56;
    static constexpr uint64_t KEY_BITS = (1ull << POSITION_SHIFT) - 1;
    static constexpr uint64_t MULTIPLIER = 0x49e709fae63a8075ull;
    uint64_t slot[SLOTS] = {}; // 0 for a free slot; no key is 0, as each holds its length
    bool apart = true;         // no two names share a slot

    static constexpr size_t slotOf(uint64_t nameKey) { return static_cast<size_t>((nameKey * MULTIPLIER) >> SHIFT); }

    constexpr NamePositions()
    {
        for (int i = 0; i < NoteNameTable::COUNT; ++i) {
            const uint64_t nameKey = keyOf(kNoteNames[i], lengthOf(kNoteNames[i]));
            uint64_t& entry = slot[slotOf(nameKey)];
            apart = apart && entry == 0 && (nameKey & ~KEY_BITS) == 0;
            entry = nameKey | (uint64_t(i + 1) << POSITION_SHIFT);
        }
    }
};

constexpr NamePositions kNamePositions;
static_assert(kNamePositions.apart, "the multiplier must give every note name a slot of its own");

} // namespace

const char* NoteNameTable::nameAt(int position)
{
    if (position < 0 || position >= COUNT)
        return nullptr;
    return kNoteNames[position];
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
    if (name == nullptr || length == 0 || length > kLongestName)
        return -1;
    const uint64_t key = keyOf(name, length);
    const uint64_t entry = kNamePositions.slot[NamePositions::slotOf(key)];
    if ((entry & NamePositions::KEY_BITS) != key)
        return -1;
    return static_cast<int>(entry >> NamePositions::POSITION_SHIFT) - 1;
}

int NoteNameTable::positionOfPacked(uint64_t packed, size_t length)
{
    if (length == 0 || length > kLongestName)
        return -1;
    const uint64_t key = length | ((packed & ((1ull << (8 * length)) - 1)) << 8);
    const uint64_t entry = kNamePositions.slot[NamePositions::slotOf(key)];
    if ((entry & NamePositions::KEY_BITS) != key)
        return -1;
    return static_cast<int>(entry >> NamePositions::POSITION_SHIFT) - 1;
}

int NoteNameTable::midiNumberAt(int position)
{
    if (position < 0 || position >= KEY_COUNT)
        return 0;
    return FIRST_MIDI_NOTE + position;
}
