#pragma once

// Maps the notes of a note game to keyboard keys, MIDI codes and gamepad buttons, and keeps
// the notes in play order (the index list). Positions and notes that do not exist answer 255.
class Mapper {
public:
    static constexpr int NOTES = 128;
    static constexpr unsigned char NONE = 255;
    static constexpr int TEXT_SIZE = 16;

    static Mapper* Map();
    static void Destroy();

    void InitMaps();
    void ClearKeys();
    // Appends a note to the index list and gives its position; NONE when the note does not
    // exist or the list is full.
    unsigned char AddIndex(int note);
    unsigned char AddIndex(int note, int count);
    unsigned char NoteIndex(int note) const;
    void SwapIndices(int i, int j);
    // The note at position i takes the MIDI code; the note that had it takes the old one.
    void MIDICode(int i, int code);
    unsigned char FindKey(int key) const;
    unsigned char FindMIDI(int code) const;
    unsigned char FindGamepad(int code) const;
    unsigned char CodeKey(int key) const;
    unsigned char CodeMIDI(int code) const;
    unsigned char CodeGamepad(int code) const;
    // The next position after pos whose note is used; NONE when there is none.
    unsigned char GetUsedInd(int pos) const;
    int NoteCount(int i) const;
    const wchar_t* NoteCountS(int i);
    const wchar_t* UseS(int i);
    const wchar_t* MIDIS(int i);
    const wchar_t* GamepadS(int i);
    // The lowest and highest used note, how many there are, and whether they rise in index
    // order.
    void FindRange(int& low, int& high, bool& ascending, int& count);
    bool LoadMap(const char*) { return true; }
    bool SaveMap(const char*) { return true; }

    void SetKey(int note, int key);
    void SetGamepad(int note, int code);
    int LastIndex() const { return m_lastIndex; }

private:
    Mapper() { InitMaps(); }
    // The note at a position, or -1.
    int NoteAt(int i) const { return i >= 0 && i < m_lastIndex ? m_index[i] : -1; }
    template <class Match>
    unsigned char FindPosition(Match match) const;

    static Mapper* gMapper;

    bool m_used[NOTES] = {};          // the note is in the index list
    int m_key[NOTES] = {};            // keyboard key; 0 none
    int m_midi[NOTES] = {};           // MIDI code; the note itself at first
    int m_gamepad[NOTES] = {};        // gamepad button; NONE none
    int m_count[NOTES] = {};          // notes of this number in the song
    unsigned char m_index[NOTES] = {}; // notes in play order
    int m_lastIndex = 0;              // length of the index list
    int m_low = 0, m_high = 0, m_rangeCount = 0;
    bool m_ascending = false;
    wchar_t m_countText[TEXT_SIZE] = {};
    wchar_t m_midiText[TEXT_SIZE] = {};
    wchar_t m_gamepadText[TEXT_SIZE] = {};
};
