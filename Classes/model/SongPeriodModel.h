#pragma once

#include "engine/base/Ref.h"
#include "model/ModelProperty.h"

class SongChapterModel;
class SongNoteModel;

// One period of a chapter: a main voice, whose notes make the tiles, and a second voice that
// accompanies it. The cursor fields are moved by the song manager's tile stepping.
class SongPeriodModel : public engine::Ref {
public:
    static constexpr int MAX_NOTES = 200;

    SongPeriodModel() = default;
    ~SongPeriodModel() override = default;

    // Append a note at the next position of its voice and raise the length. A full voice
    // refuses the note (false); the caller keeps the note.
    bool addMainNote(SongNoteModel* note);
    bool addSecondNote(SongNoteModel* note);
    // The note at a position, null outside 0 to the length − 1.
    SongNoteModel* getMainNote(int index) const;
    SongNoteModel* getSecondNote(int index) const;

    MODEL_PROPERTY(int, m_CurMainIndex, CurMainIndex, 0)     // tile cursor: next main note
    MODEL_PROPERTY(int, m_CurSecondIndex, CurSecondIndex, 0) // tile cursor: next second note
    MODEL_PROPERTY(int, m_MainLength, MainLength, 0)         // number of main notes, 0 to MAX_NOTES
    MODEL_PROPERTY(int, m_SecondLength, SecondLength, 0)     // number of second notes, 0 to MAX_NOTES

public:
    SongNoteModel* m_mainNotes[MAX_NOTES] = {};   // main voice, in playing order; not owned
    SongNoteModel* m_secondNotes[MAX_NOTES] = {}; // second voice, in playing order; not owned

    MODEL_PROPERTY(SongChapterModel*, m_ChapterModel, ChapterModel, nullptr) // chapter it belongs to
    MODEL_PROPERTY(int, m_MainBeatsIndex, MainBeatsIndex, 0)     // tile cursor: main beats taken
    MODEL_PROPERTY(int, m_SecondBeatsIndex, SecondBeatsIndex, 0) // tile cursor: second beats taken
};
