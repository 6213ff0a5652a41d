#include "model/SongPeriodModel.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "model/BlockPool.h"
#include "model/ChapterTiming.h"
#include "model/HeldNoteBlock.h"
#include "model/SongNoteModel.h"

namespace {

// Never destroyed, so a period released during the exit still has its pool.
BlockPool& periodPool()
{
    static BlockPool* pool = new BlockPool(sizeof(SongPeriodModel), 256);
    return *pool;
}

int clampedCount(int count)
{
    return std::min(std::max(count, 0), SongPeriodModel::MAX_NOTES);
}

// The token room a note may take at most: a voice's tokens are a few characters each, and a
// text with longer ones should not make the block it stays in for the song's life as large.
constexpr size_t kTokenBytesPerNote = 32;

size_t notesBytes(int count)
{
    return static_cast<size_t>(count) * sizeof(SongNoteModel);
}

} // namespace

void* SongPeriodModel::operator new(size_t size)
{
    // Only a period's own size comes from the pool.
    if (!BlockPool::ENABLED || size != sizeof(SongPeriodModel))
        return ::operator new(size);
    return periodPool().take();
}

void SongPeriodModel::operator delete(void* block, size_t size)
{
    if (block == nullptr)
        return;
    if (!BlockPool::ENABLED || size != sizeof(SongPeriodModel)) {
        ::operator delete(block);
        return;
    }
    periodPool().give(block);
}

SongPeriodModel::~SongPeriodModel()
{
    // A note that a tile still retains outlives the period, and its block with it: each held
    // note owns the block from here on, counted at once rather than note by note.
    if (m_block != nullptr)
        m_block->retain(m_heldCount);
    for (int i = 0; i < m_heldCount; ++i)
        m_heldNotes[i].release();
    if (m_block != nullptr)
        m_block->release();
}

bool SongPeriodModel::reserveNotes(int mainCount, int secondCount, size_t textBytes)
{
    if (m_block != nullptr || m_mainVoice.notes != nullptr || m_secondVoice.notes != nullptr)
        return false;
    mainCount = clampedCount(mainCount);
    secondCount = clampedCount(secondCount);
    const int total = mainCount + secondCount;
    if (total == 0)
        return true;
    const size_t tablesBytes = static_cast<size_t>(total) * sizeof(SongNoteModel*);
    textBytes = std::min(textBytes, static_cast<size_t>(total) * kTokenBytesPerNote);
    m_block = HeldNoteBlock::make(notesBytes(total) + tablesBytes + textBytes + SongNoteModel::TokenRoom::SLACK);
    unsigned char* room = m_block->room();
    m_heldNotes = reinterpret_cast<SongNoteModel*>(room);
    m_heldRoom = total;
    SongNoteModel** tables = reinterpret_cast<SongNoteModel**>(room + notesBytes(total));
    // Cleared, so that a length raised through its setter still reads null past the notes.
    std::memset(tables, 0, tablesBytes);
    m_mainVoice.notes = tables;
    m_mainVoice.room = mainCount;
    m_secondVoice.notes = tables + mainCount;
    m_secondVoice.room = secondCount;
    m_tokens.begin = reinterpret_cast<char*>(room + notesBytes(total) + tablesBytes);
    m_tokens.offsetInBlock = notesBytes(total) + tablesBytes;
    m_tokens.bytes = textBytes;
    return true;
}

bool SongPeriodModel::append(Voice& voice, int& length, SongNoteModel* note)
{
    if (length < 0 || length >= MAX_NOTES)
        return false;
    if (length >= voice.room) {
        std::unique_ptr<SongNoteModel*[]> grown(new SongNoteModel*[MAX_NOTES]());
        if (voice.notes != nullptr)
            std::copy(voice.notes, voice.notes + voice.room, grown.get());
        voice.grown = std::move(grown);
        voice.notes = voice.grown.get();
        voice.room = MAX_NOTES;
    }
    voice.notes[length] = note;
    ++length;
    return true;
}

SongNoteModel* SongPeriodModel::readNote(Voice& voice, int& length, const char* text, size_t size, size_t readable)
{
    if (m_heldCount >= m_heldRoom || length < 0 || length >= MAX_NOTES)
        return nullptr;
    SongNoteModel* note = SongNoteModel::readHeld(&m_heldNotes[m_heldCount], m_block, text, size, readable, m_tokens);
    note->m_PeriodModel = this;
    if (&voice == &m_mainVoice)
        note->m_TileIndex = length;
    ++m_heldCount;
    if (length < voice.room)
        voice.notes[length++] = note;
    else
        append(voice, length, note);
    return note;
}

bool SongPeriodModel::readVoice(Voice& voice, int& length, const char* text, size_t size, size_t readable,
                                ChapterTiming* timing)
{
    size_t start = 0;
    if (m_block != nullptr && length >= 0) {
        // Into the room the period made; what lies beyond it, note by note below.
        const SongNoteModel::HeldVoice held{m_heldNotes, &m_heldCount, m_heldRoom, m_block, &m_tokens,
                                            voice.notes, &length, std::min(voice.room, MAX_NOTES),
                                            this, timing, &voice == &m_mainVoice};
        start = SongNoteModel::readHeldVoice(held, text, size, readable);
    }
    while (start < size) {
        if (text[start] == ',') {
            ++start;
            continue;
        }
        SongNoteModel* note = readNote(voice, length, text + start, size - start, readable - start);
        if (note == nullptr)
            return false;
        if (timing != nullptr)
            timing->apply(note);
        start += note->getNoteStrLength();
    }
    return true;
}

bool SongPeriodModel::readMainVoice(const char* text, size_t length, size_t readable, ChapterTiming* timing)
{
    if (text == nullptr)
        length = 0;
    return readVoice(m_mainVoice, m_MainLength, text, length, std::max(length, readable), timing);
}

bool SongPeriodModel::readSecondVoice(const char* text, size_t length, size_t readable, ChapterTiming* timing)
{
    if (text == nullptr)
        length = 0;
    return readVoice(m_secondVoice, m_SecondLength, text, length, std::max(length, readable), timing);
}

bool SongPeriodModel::addMainNote(SongNoteModel* note)
{
    return append(m_mainVoice, m_MainLength, note);
}

bool SongPeriodModel::addSecondNote(SongNoteModel* note)
{
    return append(m_secondVoice, m_SecondLength, note);
}

SongNoteModel* SongPeriodModel::readMainNote(const char* text, size_t length)
{
    return readNote(m_mainVoice, m_MainLength, text, length, length);
}

SongNoteModel* SongPeriodModel::readSecondNote(const char* text, size_t length)
{
    return readNote(m_secondVoice, m_SecondLength, text, length, length);
}

void SongPeriodModel::prefetchNotes() const
{
    if (m_block == nullptr)
        return;
    constexpr size_t kLine = 64;
    const unsigned char* begin = reinterpret_cast<const unsigned char*>(m_heldNotes);
    const size_t bytes = notesBytes(m_heldRoom) + static_cast<size_t>(m_heldRoom) * sizeof(SongNoteModel*);
    for (size_t offset = 0; offset < bytes; offset += kLine)
        __builtin_prefetch(begin + offset);
}
