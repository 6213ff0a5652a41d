/*
 * Keeps one shared set of tables linking game notes to input codes, with two kinds of number in
 * play: a note, 0 to 127, and a position in the index list. The list turns a position into a note,
 * while the key, MIDI, gamepad, count and used tables are indexed by note. The Find methods return
 * positions, and the Code methods go one step further to the note. A note must be added with
 * AddIndex before a search can find it.
 */
#include "midi/Mapper.h"

#include <cwchar>

Mapper* Mapper::gMapper = nullptr;

namespace {

bool isNote(int note)
{
    return note >= 0 && note < Mapper::NOTES;
}

} // namespace

Mapper* Mapper::Map()
{
    if (gMapper == nullptr)
        gMapper = new Mapper();
    return gMapper;
}

// Pointers obtained from Map become invalid here; the next Map call builds a new object with the
// initial maps.
void Mapper::Destroy()
{
    delete gMapper;
    gMapper = nullptr;
}

void Mapper::InitMaps()
{
    for (int note = 0; note < NOTES; ++note) {
        m_used[note] = false;
        m_key[note] = 0;
        m_midi[note] = note;
        m_gamepad[note] = NONE;
        m_count[note] = 0;
        m_index[note] = 0;
    }
    m_lastIndex = 0;
    m_low = m_high = m_rangeCount = 0;
    m_ascending = false;
}

void Mapper::ClearKeys()
{
    for (int& key : m_key)
        key = 0;
}

// The same note can be added twice and then has two positions, of which NoteIndex gives the first.
// Positions stop at 127, so 255 cannot be a real one.
unsigned char Mapper::AddIndex(int note)
{
    if (!isNote(note) || m_lastIndex >= NOTES)
        return NONE;
    m_index[m_lastIndex] = static_cast<unsigned char>(note);
    m_used[note] = true;
    return static_cast<unsigned char>(m_lastIndex++);
}

unsigned char Mapper::AddIndex(int note, int count)
{
    const unsigned char position = AddIndex(note);
    if (position != NONE)
        m_count[note] = count;
    return position;
}

unsigned char Mapper::NoteIndex(int note) const
{
    for (int i = 0; i < m_lastIndex; ++i) {
        if (m_index[i] == note)
            return static_cast<unsigned char>(i);
    }
    return NONE;
}

void Mapper::SwapIndices(int i, int j)
{
    if (NoteAt(i) < 0 || NoteAt(j) < 0)
        return;
    unsigned char first = m_index[i];
    m_index[i] = m_index[j];
    m_index[j] = first;
}

// Trading codes keeps them distinct. With the initial maps, giving note 60 the code 62 leaves note
// 62 with code 60.
void Mapper::MIDICode(int i, int code)
{
    const int note = NoteAt(i);
    if (note < 0)
        return;
    const int old = m_midi[note];
    for (int other = 0; other < NOTES; ++other) {
        if (other != note && m_midi[other] == code)
            m_midi[other] = old;
    }
    m_midi[note] = code;
}

// Walks the list in play order, so the earliest listed note wins when several match.
template <class Match>
unsigned char Mapper::FindPosition(Match match) const
{
    for (int i = 0; i < m_lastIndex; ++i) {
        if (match(m_index[i]))
            return static_cast<unsigned char>(i);
    }
    return NONE;
}

// Key 0 means none, so asking for 0 finds the first listed note without a key.
unsigned char Mapper::FindKey(int key) const
{
    return FindPosition([&](int note) { return m_key[note] == key; });
}

unsigned char Mapper::FindMIDI(int code) const
{
    return FindPosition([&](int note) { return m_midi[note] == code; });
}

unsigned char Mapper::FindGamepad(int code) const
{
    return FindPosition([&](int note) { return m_gamepad[note] == code; });
}

unsigned char Mapper::CodeKey(int key) const
{
    const unsigned char position = FindKey(key);
    return position == NONE ? NONE : m_index[position];
}

unsigned char Mapper::CodeMIDI(int code) const
{
    const unsigned char position = FindMIDI(code);
    return position == NONE ? NONE : m_index[position];
}

unsigned char Mapper::CodeGamepad(int code) const
{
    const unsigned char position = FindGamepad(code);
    return position == NONE ? NONE : m_index[position];
}

unsigned char Mapper::GetUsedInd(int pos) const
{
    for (int i = pos < 0 ? 0 : pos + 1; i < m_lastIndex; ++i) {
        if (m_used[m_index[i]])
            return static_cast<unsigned char>(i);
    }
    return NONE;
}

int Mapper::NoteCount(int i) const
{
    const int note = NoteAt(i);
    return note < 0 ? 0 : m_count[note];
}

// The text lives in a member buffer that the next call overwrites.
const wchar_t* Mapper::NoteCountS(int i)
{
    std::swprintf(m_countText, TEXT_SIZE, L"%d", NoteCount(i));
    return m_countText;
}

const wchar_t* Mapper::UseS(int i)
{
    const int note = NoteAt(i);
    return note >= 0 && m_used[note] ? L"use" : L"";
}

const wchar_t* Mapper::MIDIS(int i)
{
    const int note = NoteAt(i);
    m_midiText[0] = L'\0';
    if (note >= 0 && m_midi[note] != note)
        std::swprintf(m_midiText, TEXT_SIZE, L"%d", m_midi[note]);
    return m_midiText;
}

const wchar_t* Mapper::GamepadS(int i)
{
    const int note = NoteAt(i);
    m_gamepadText[0] = L'\0';
    if (note >= 0 && m_gamepad[note] != NONE)
        std::swprintf(m_gamepadText, TEXT_SIZE, L"%d", m_gamepad[note]);
    return m_gamepadText;
}

// For a list of 60, 64, 62 the result is low 60, high 64, count 3 and not ascending, because 62
// follows 64. A repeated neighbour also breaks the rise. An empty list gives 0 for low, high and
// count but still reports ascending.
void Mapper::FindRange(int& low, int& high, bool& ascending, int& count)
{
    low = NOTES;
    high = -1;
    count = 0;
    ascending = true;
    int previous = -1;
    for (int i = 0; i < m_lastIndex; ++i) {
        const int note = m_index[i];
        if (!m_used[note])
            continue;
        low = note < low ? note : low;
        high = note > high ? note : high;
        if (previous >= 0 && note <= previous)
            ascending = false;
        previous = note;
        ++count;
    }
    if (count == 0)
        low = high = 0;
    m_low = low;
    m_high = high;
    m_rangeCount = count;
    m_ascending = ascending;
}

void Mapper::SetKey(int note, int key)
{
    if (isNote(note))
        m_key[note] = key;
}

void Mapper::SetGamepad(int note, int code)
{
    if (isNote(note))
        m_gamepad[note] = code;
}
