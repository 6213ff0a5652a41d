#pragma once

#include <cstddef>
#include <memory>

#include "engine/base/Ref.h"
#include "model/ModelProperty.h"
#include "model/SongNoteModel.h"

class ChapterTiming;
class SongChapterModel;
class SongNoteModel;
class HeldNoteBlock;

// One period of a chapter: a main voice, whose notes make the tiles, and a second voice that
// accompanies it. The cursor fields are moved by the song manager's tile stepping.
//
// The notes read from a song file live inside their period, side by side in one block with
// the two voices' tables, sized to what the period holds: a long song has a thousand periods
// and sixteen thousand notes, and a table of room for 200 pointers a voice or a heap object
// a note cost more than reading them. Notes made elsewhere can still be added by pointer.
class SongPeriodModel final : public engine::Ref {
public:
    static constexpr int MAX_NOTES = 200;

    SongPeriodModel() = default;
    // Releases the notes the period holds itself; notes added by pointer stay their owner's.
    ~SongPeriodModel() override;
    SongPeriodModel(const SongPeriodModel&) = delete;
    SongPeriodModel& operator=(const SongPeriodModel&) = delete;

    // Periods come by the thousand with their song: from a pool of equal blocks.
    static void* operator new(size_t size);
    static void operator delete(void* block, size_t size);

    // Append a note at the next position of its voice and raise the length. A full voice
    // refuses the note (false); the caller keeps the note.
    bool addMainNote(SongNoteModel* note);
    bool addSecondNote(SongNoteModel* note);
    // The note at a position, null outside 0 to the length − 1. Inline: the tile walk asks
    // for every note.
    SongNoteModel* getMainNote(int index) const { return noteAt(m_mainVoice, m_MainLength, index); }
    SongNoteModel* getSecondNote(int index) const { return noteAt(m_secondVoice, m_SecondLength, index); }

    // Makes room, once and before any note is added, for the notes that the period will read
    // itself: up to MAX_NOTES a voice, and textBytes of their tokens, which the notes then keep
    // beside them instead of a text each (a token beyond that room is kept apart). False when
    // the period already has its room.
    bool reserveNotes(int mainCount, int secondCount, size_t textBytes = 0);
    // The first token of a voice text, which ends at the text's first "," or at its end, read
    // as SongNoteModel::create reads a token into a note held by the period, and appended to
    // the voice like addMainNote or addSecondNote; the note's PeriodModel is the period, and a
    // main note's TileIndex its position in the voice. The note's NoteStr is the token, so its
    // length tells where the next token starts. Null, with nothing read, when the voice is
    // full or the room that reserveNotes made is used up.
    SongNoteModel* readMainNote(const char* text, size_t length);
    SongNoteModel* readSecondNote(const char* text, size_t length);
    // Every token of a voice text, cut at "," with empty pieces skipped, read in order as
    // readMainNote or readSecondNote reads them. The text may be read up to readable bytes from
    // its start (at least its length; less counts as its length), so that the last tokens are
    // read a word at a time too. With a timing, each note read is timed by it. False when
    // tokens were left unread because the voice is full or the room is used up.
    bool readMainVoice(const char* text, size_t length, size_t readable = 0, ChapterTiming* timing = nullptr);
    bool readSecondVoice(const char* text, size_t length, size_t readable = 0, ChapterTiming* timing = nullptr);

    // Asks the processor to bring the notes the period read towards its caches, ahead of a walk
    // through them: the notes of a long song do not stay in the nearest caches.
    void prefetchNotes() const;

    MODEL_PROPERTY(int, m_CurMainIndex, CurMainIndex, 0)     // tile cursor: next main note
    MODEL_PROPERTY(int, m_CurSecondIndex, CurSecondIndex, 0) // tile cursor: next second note
    MODEL_PROPERTY(int, m_MainLength, MainLength, 0)         // number of main notes, 0 to MAX_NOTES
    MODEL_PROPERTY(int, m_SecondLength, SecondLength, 0)     // number of second notes, 0 to MAX_NOTES

private:
    // A voice's table of note pointers, in playing order; not owned. Its room grows from what
    // reserveNotes gave to MAX_NOTES when notes are added beyond it.
    struct Voice {
        SongNoteModel** notes = nullptr;
        int room = 0;
        std::unique_ptr<SongNoteModel*[]> grown; // the table once it outgrew the block
    };

    static bool append(Voice& voice, int& length, SongNoteModel* note);
    static SongNoteModel* noteAt(const Voice& voice, int length, int index)
    {
        if (index < 0 || index >= length || index >= voice.room)
            return nullptr;
        return voice.notes[index];
    }
    SongNoteModel* readNote(Voice& voice, int& length, const char* text, size_t size, size_t readable);
    bool readVoice(Voice& voice, int& length, const char* text, size_t size, size_t readable, ChapterTiming* timing);

    Voice m_mainVoice;   // main voice
    Voice m_secondVoice; // second voice

    MODEL_PROPERTY(SongChapterModel*, m_ChapterModel, ChapterModel, nullptr) // chapter it belongs to
    MODEL_PROPERTY(int, m_MainBeatsIndex, MainBeatsIndex, 0)     // tile cursor: main beats taken
    MODEL_PROPERTY(int, m_SecondBeatsIndex, SecondBeatsIndex, 0) // tile cursor: second beats taken

private:
    HeldNoteBlock* m_block = nullptr;     // head of the block: the held notes, then both voices' first tables
    SongNoteModel* m_heldNotes = nullptr; // notes the period read itself, in reading order
    int m_heldCount = 0;
    int m_heldRoom = 0;
    SongNoteModel::TokenRoom m_tokens;    // the held notes' tokens, after the tables
};
