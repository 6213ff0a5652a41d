/*
 * Fills the two voices of a period, from comma-separated note texts or from notes handed in by
 * pointer, and gives back its references when the period goes. Both ways end in append, which puts
 * the note at the place named by the voice's length and raises that length. The read bit of a
 * place tells the destructor whether the period holds its note, so place and bit must change
 * together.
 */
#include "model/SongPeriodModel.h"

#include <algorithm>

#include "model/ChapterTiming.h"
#include "model/SongNoteModel.h"

SongPeriodModel::~SongPeriodModel()
{
    // Goes through the whole table, not just up to the length: a length set lower would hide notes
    // that are still held.
    for (const Voice* voice : {&m_mainNotes, &m_secondNotes}) {
        for (size_t i = 0; i < voice->notes.size(); ++i) {
            if (voice->read[i])
                voice->notes[i]->release();
        }
    }
    for (SongNoteModel* note : m_replacedNotes)
        note->release();
}

bool SongPeriodModel::append(Voice& voice, int& length, SongNoteModel* note, bool read)
{
    // This also keeps the position inside the 200 bits of voice.read.
    if (length < 0 || length >= MAX_NOTES)
        return false;
    const size_t position = static_cast<size_t>(length);
    // With 5 places, length 5 pushes the note, length 8 grows the table to 9 with places 5 to 7
    // null, and length 2 overwrites place 2.
    if (voice.notes.size() == position) {
        voice.notes.push_back(note);
    } else {
        // A length set through its setter may leave places below it that hold no note (null),
        // or places above it that a note the period read still holds.
        if (voice.notes.size() < position)
            voice.notes.resize(position + 1, nullptr);
        else if (voice.read[position])
            m_replacedNotes.push_back(voice.notes[position]);
        voice.notes[position] = note;
    }
    // Written for handed-in notes too: a bit left over from a replaced note would make the
    // destructor release the caller's note.
    voice.read[position] = read;
    ++length;
    return true;
}

namespace {

// The length of the token at the start of a text: up to its first "," or its end.
size_t tokenLengthOf(const char* text, size_t size)
{
    size_t length = 0;
    while (length < size && text[length] != ',')
        ++length;
    return length;
}

} // namespace

SongNoteModel* SongPeriodModel::readNote(Voice& voice, int& length, const char* text, size_t size)
{
    // A null text still appends a note, read from an empty token, whereas readVoice skips empty
    // pieces.
    return addReadNote(voice, length, text, text != nullptr ? tokenLengthOf(text, size) : 0);
}

SongNoteModel* SongPeriodModel::addReadNote(Voice& voice, int& length, const char* token, size_t tokenLength)
{
    // Checked before the note is made, so append cannot refuse it and leave it without a holder.
    if (length < 0 || length >= MAX_NOTES)
        return nullptr;
    SongNoteModel* note = new SongNoteModel(token, tokenLength);
    note->setPeriodModel(this);
    if (&voice == &m_mainNotes)
        note->setTileIndex(length);
    append(voice, length, note, true);
    return note;
}

bool SongPeriodModel::readVoice(Voice& voice, int& length, const char* text, size_t size, ChapterTiming* timing)
{
    if (text == nullptr)
        return true;
    // One more than the commas: room for every token, so the table grows once.
    const size_t tokens = static_cast<size_t>(std::count(text, text + size, ',')) + 1;
    voice.notes.reserve(voice.notes.size() + std::min(tokens, static_cast<size_t>(MAX_NOTES)));
    // For "c1[L],,d1[K]" start goes 0, 6, 7, 13: two notes are read and the empty piece at 6 is
    // skipped.
    for (size_t start = 0; start < size;) {
        const size_t tokenLength = tokenLengthOf(text + start, size - start);
        if (tokenLength > 0) {
            SongNoteModel* note = addReadNote(voice, length, text + start, tokenLength);
            if (note == nullptr)
                return false;
            if (timing != nullptr)
                timing->apply(note);
        }
        start += tokenLength + 1; // past the token and its ","
    }
    return true;
}

bool SongPeriodModel::readMainVoice(const char* text, size_t length, ChapterTiming* timing)
{
    return readVoice(m_mainNotes, m_MainLength, text, length, timing);
}

bool SongPeriodModel::readSecondVoice(const char* text, size_t length, ChapterTiming* timing)
{
    return readVoice(m_secondNotes, m_SecondLength, text, length, timing);
}

bool SongPeriodModel::addMainNote(SongNoteModel* note)
{
    return append(m_mainNotes, m_MainLength, note, false);
}

bool SongPeriodModel::addSecondNote(SongNoteModel* note)
{
    return append(m_secondNotes, m_SecondLength, note, false);
}

SongNoteModel* SongPeriodModel::readMainNote(const char* text, size_t length)
{
    return readNote(m_mainNotes, m_MainLength, text, length);
}

SongNoteModel* SongPeriodModel::readSecondNote(const char* text, size_t length)
{
    return readNote(m_secondNotes, m_SecondLength, text, length);
}
