#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "model/ModelProperty.h"

class SongPeriodModel;

// The value of one duration letter: "G" 256 down to "O" 1, by halves; any other character 0.
int ConvertDurationType(char letter);
// The letters of a duration, largest first: 24 gives "KL", 3 gives "NO"; 512 or more gives
// the empty text.
std::string GetDurationStr(int beats);

// One note or chord of a voice, read from a note token such as c1[L] or (c1&e1)[KL].
class SongNoteModel final : public engine::Ref {
public:
    SongNoteModel() = default;
    // A note read from a token given as characters and length, which may hold 0 bytes.
    SongNoteModel(const char* token, size_t length);
    SongNoteModel(const SongNoteModel& other) = default;
    SongNoteModel& operator=(const SongNoteModel& other) = default;
    ~SongNoteModel() override = default;

    // A new note read from a token; the caller owns it.
    static SongNoteModel* create(const std::string& token);
    // The same for a token given as characters and length, which may hold 0 bytes.
    static SongNoteModel* create(const char* token, size_t length);
    // A full copy, note names included; the caller owns it.
    static SongNoteModel* create(SongNoteModel& note);

    // Sum of the letter values.
    static int getDurationByChar(const char* letters);

    // The note written back as a token: c1[L], (c1&e1)[K], mute[K].
    std::string toJson() const;

    // The names sounded together, in token order.
    int getNoteNameCount() const;
    // The name at a position 0 to getNoteNameCount() − 1, the empty text outside. The text
    // lives as long as the note, the names of the note-name table as long as the process.
    const std::string& getNoteName(int index) const;
    // A copy of every name, in token order.
    std::vector<std::string> getNoteNames() const;

    MODEL_PROPERTY(float, m_PlayTime, PlayTime, 0.0f)                  // how long it lasts, in seconds
    MODEL_PROPERTY(float, m_Length, Length, 0.0f)                      // number of note names
    MODEL_PROPERTY(int, m_NoteBeats, NoteBeats, 0)                     // duration units, sum of the letters
    MODEL_PROPERTY(SongPeriodModel*, m_PeriodModel, PeriodModel, nullptr) // the period it belongs to
    MODEL_PROPERTY_TEXT(m_NoteStr, NoteStr)                            // the token it was read from
    MODEL_PROPERTY(int, m_TileIndex, TileIndex, 0)                     // position of a main note in its period
    MODEL_PROPERTY(float, m_TileLength, TileLength, 0.0f)              // tile height in rows
    MODEL_PROPERTY(bool, m_IsEmpty, IsEmpty, false)                    // a rest: sounds nothing

public:
    size_t getNoteStrLength() const { return m_NoteStr.size(); }

private:
    // Reads the names and duration letters of a token.
    void readToken(const char* token, size_t length);
    // Reads the duration letters of a bracket group, from just after its "[" up to and with its
    // "]"; where the reading stopped.
    size_t readLetters(const char* token, size_t length, size_t at, int& beats, bool& lettersEnded);
    void addName(const char* name, size_t length);
    void moveNamesToTexts();

    // A song holds thousands of notes, nearly all of one to a few names of the note-name table:
    // those are kept as table positions inside the note. A note with a name outside the table,
    // or with more names than fit, keeps every name as a text instead; either way the names
    // read back the same.
    static constexpr int INLINE_NAMES = 6;
    unsigned char m_namePositions[INLINE_NAMES] = {}; // table positions of the names
    unsigned char m_positionCount = 0;                 // names held as positions, 0 to INLINE_NAMES
    std::vector<std::string> m_nameTexts;              // every name, when they are not all positions
};
