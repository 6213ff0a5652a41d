#pragma once

#include <bitset>
#include <cstddef>
#include <vector>

#include "engine/base/Ref.h"
#include "model/ModelProperty.h"

class ChapterTiming;
class SongChapterModel;
class SongNoteModel;

// One period of a chapter: a main voice, whose notes make the tiles, and a second voice that
// accompanies it. The cursor fields are moved by the song manager's tile stepping.
class SongPeriodModel final : public engine::Ref {
public:
    static constexpr int MAX_NOTES = 200;

    SongPeriodModel() = default;
    // Releases the notes the period read itself; notes added by pointer stay their owner's.
    ~SongPeriodModel() override;
    SongPeriodModel(const SongPeriodModel&) = delete;
    SongPeriodModel& operator=(const SongPeriodModel&) = delete;

    // Append a note at the next position of its voice and raise the length. A full voice
    // refuses the note (false); the caller keeps the note.
    bool addMainNote(SongNoteModel* note);
    bool addSecondNote(SongNoteModel* note);
    // The note at a position, null outside 0 to the length − 1.
    SongNoteModel* getMainNote(int index) const { return noteAt(m_mainNotes, m_MainLength, index); }
    SongNoteModel* getSecondNote(int index) const { return noteAt(m_secondNotes, m_SecondLength, index); }

    // The first token of a voice text, which ends at the text's first "," or at its end, read
    // as SongNoteModel::create reads a token into a note the period holds, and appended to the
    // voice like addMainNote or addSecondNote; the note's PeriodModel is the period, and a
    // main note's TileIndex its position in the voice. The note's NoteStr is the token, so its
    // length tells where the next token starts. Null, with nothing read, when the voice is full.
    SongNoteModel* readMainNote(const char* text, size_t length);
    SongNoteModel* readSecondNote(const char* text, size_t length);
    // Every token of a voice text, cut at "," with empty pieces skipped, read in order as
    // readMainNote or readSecondNote reads them. With a timing, each note read is timed by it.
    // False when tokens were left unread because the voice is full.
    bool readMainVoice(const char* text, size_t length, ChapterTiming* timing = nullptr);
    bool readSecondVoice(const char* text, size_t length, ChapterTiming* timing = nullptr);

    MODEL_PROPERTY(int, m_CurMainIndex, CurMainIndex, 0)     // tile cursor: next main note
    MODEL_PROPERTY(int, m_CurSecondIndex, CurSecondIndex, 0) // tile cursor: next second note
    MODEL_PROPERTY(int, m_MainLength, MainLength, 0)         // number of main notes, 0 to MAX_NOTES
    MODEL_PROPERTY(int, m_SecondLength, SecondLength, 0)     // number of second notes, 0 to MAX_NOTES

private:
    struct Voice {
        std::vector<SongNoteModel*> notes;
        // The places whose note the period read itself and so holds one reference to (a tile may
        // retain a note past its period).
        std::bitset<MAX_NOTES> read;
    };

    bool append(Voice& voice, int& length, SongNoteModel* note, bool read);
    static SongNoteModel* noteAt(const Voice& voice, int length, int index)
    {
        if (index < 0 || index >= length || index >= static_cast<int>(voice.notes.size()))
            return nullptr;
        return voice.notes[static_cast<size_t>(index)];
    }
    SongNoteModel* readNote(Voice& voice, int& length, const char* text, size_t size);
    // Makes a note of a token, which the period then holds, and appends it to the voice.
    SongNoteModel* addReadNote(Voice& voice, int& length, const char* token, size_t tokenLength);
    bool readVoice(Voice& voice, int& length, const char* text, size_t size, ChapterTiming* timing);

    // The voices in playing order.
    Voice m_mainNotes;   // main voice
    Voice m_secondNotes; // second voice

    MODEL_PROPERTY(SongChapterModel*, m_ChapterModel, ChapterModel, nullptr) // chapter it belongs to
    MODEL_PROPERTY(int, m_MainBeatsIndex, MainBeatsIndex, 0)     // tile cursor: main beats taken
    MODEL_PROPERTY(int, m_SecondBeatsIndex, SecondBeatsIndex, 0) // tile cursor: second beats taken

private:
    // Notes the period read whose place a later note took (a length set lower through its
    // setter); still held, and released with the period like the rest.
    std::vector<SongNoteModel*> m_replacedNotes;
};
