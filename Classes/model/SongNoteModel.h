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
class SongNoteModel : public engine::Ref {
public:
    SongNoteModel() = default;
    SongNoteModel(const SongNoteModel&) = default;
    SongNoteModel& operator=(const SongNoteModel&) = default;
    ~SongNoteModel() override = default;

    // A new note read from a token; the caller owns it.
    static SongNoteModel* create(const std::string& token);
    // The same for a token given as characters and length, which may hold 0 bytes.
    static SongNoteModel* create(const char* token, size_t length);
    // A full copy, note names included; the caller owns it.
    static SongNoteModel* create(SongNoteModel& note);

    // A loaded song holds thousands of notes that live and go together: they come from a pool
    // of equal blocks rather than one heap allocation each.
    static void* operator new(size_t size);
    static void operator delete(void* block, size_t size);

    // Sum of the letter values.
    static int getDurationByChar(const char* letters);

    // The note written back as a token: c1[L], (c1&e1)[K], mute[K].
    std::string toJson() const;

    MODEL_PROPERTY(float, m_PlayTime, PlayTime, 0.0f)                  // how long it lasts, in seconds
    MODEL_PROPERTY(float, m_Length, Length, 0.0f)                      // number of note names
    MODEL_PROPERTY(int, m_NoteBeats, NoteBeats, 0)                     // duration units, sum of the letters
    MODEL_PROPERTY(SongPeriodModel*, m_PeriodModel, PeriodModel, nullptr) // the period it belongs to
    MODEL_PROPERTY_TEXT(m_NoteStr, NoteStr)                            // the token it was read from
    MODEL_PROPERTY(int, m_TileIndex, TileIndex, 0)                     // position of a main note in its period
    MODEL_PROPERTY(float, m_TileLength, TileLength, 0.0f)              // tile height in rows
    MODEL_PROPERTY(bool, m_IsEmpty, IsEmpty, false)                    // a rest: sounds nothing

public:
    // The names sounded together, in token order.
    std::vector<std::string> m_noteNames;

private:
    void endName(const char* name, size_t length);
};
