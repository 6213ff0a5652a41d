#include "model/SongPeriodModel.h"

namespace {

bool appendNote(SongNoteModel** notes, int& length, SongNoteModel* note)
{
    if (length < 0 || length >= SongPeriodModel::MAX_NOTES)
        return false;
    notes[length] = note;
    ++length;
    return true;
}

SongNoteModel* noteAt(SongNoteModel* const* notes, int length, int index)
{
    if (index < 0 || index >= length || index >= SongPeriodModel::MAX_NOTES)
        return nullptr;
    return notes[index];
}

} // namespace

bool SongPeriodModel::addMainNote(SongNoteModel* note)
{
    return appendNote(m_mainNotes, m_MainLength, note);
}

bool SongPeriodModel::addSecondNote(SongNoteModel* note)
{
    return appendNote(m_secondNotes, m_SecondLength, note);
}

SongNoteModel* SongPeriodModel::getMainNote(int index) const
{
    return noteAt(m_mainNotes, m_MainLength, index);
}

SongNoteModel* SongPeriodModel::getSecondNote(int index) const
{
    return noteAt(m_secondNotes, m_SecondLength, index);
}
