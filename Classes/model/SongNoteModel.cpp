#include "model/SongNoteModel.h"

#include <climits>
#include <cstring>

#include "model/BlockPool.h"

namespace {

struct DurationLetter {
    char letter;
    int value;
};

// Largest first, as GetDurationStr writes them.
const DurationLetter kDurationLetters[] = {
    {'G', 256}, {'H', 128}, {'I', 64}, {'J', 32}, {'K', 16}, {'L', 8}, {'M', 4}, {'N', 2}, {'O', 1},
};

const char* const kRestName = "mute";

// Never destroyed, so a note released during the exit still has its pool.
BlockPool& notePool()
{
    static BlockPool* pool = new BlockPool(sizeof(SongNoteModel), 1024);
    return *pool;
}

} // namespace

void* SongNoteModel::operator new(size_t size)
{
    // A derived class of another size takes the ordinary heap.
    if (!BlockPool::ENABLED || size != sizeof(SongNoteModel))
        return ::operator new(size);
    return notePool().take();
}

void SongNoteModel::operator delete(void* block, size_t size)
{
    if (block == nullptr)
        return;
    if (!BlockPool::ENABLED || size != sizeof(SongNoteModel)) {
        ::operator delete(block);
        return;
    }
    notePool().give(block);
}

int ConvertDurationType(char letter)
{
    for (const DurationLetter& entry : kDurationLetters) {
        if (entry.letter == letter)
            return entry.value;
    }
    return 0;
}

std::string GetDurationStr(int beats)
{
    std::string letters;
    for (const DurationLetter& entry : kDurationLetters) {
        if (entry.value == 1)
            break;
        if (beats / entry.value == 1) {
            letters += entry.letter;
            beats %= entry.value;
        }
    }
    if (beats == 1)
        letters += 'O';
    return letters;
}

int SongNoteModel::getDurationByChar(const char* letters)
{
    // Saturates rather than overflows on an absurdly long run of letters.
    int sum = 0;
    for (const char* p = letters; p != nullptr && *p != '\0'; ++p) {
        const int value = ConvertDurationType(*p);
        sum = sum > INT_MAX - value ? INT_MAX : sum + value;
    }
    return sum;
}

void SongNoteModel::endName(const char* name, size_t length)
{
    if (length == 1 && name[0] == 'O') {
        name = kRestName;
        length = 4;
    }
    if (length == 4 && std::memcmp(name, kRestName, 4) == 0)
        m_IsEmpty = true;
    m_noteNames.emplace_back(name, length);
    m_Length += 1.0f;
}

SongNoteModel* SongNoteModel::create(const std::string& token)
{
    return create(token.data(), token.size());
}

SongNoteModel* SongNoteModel::create(const char* token, size_t length)
{
    // Every field has its own initializer; "()" would clear the whole object first.
    SongNoteModel* note = new SongNoteModel;
    if (token == nullptr)
        length = 0;
    note->m_NoteStr.assign(token != nullptr ? token : "", length);
    // Each name ends at "&", ")" or "[", so their count bounds the list: one allocation a note.
    size_t ends = 0;
    for (size_t i = 0; i < length; ++i) {
        const char c = token[i];
        ends += c == '&' || c == ')' || c == '[';
    }
    note->m_noteNames.reserve(ends);
    // A name gathers the characters outside brackets since the last end; "(" is skipped, so it
    // need not be one run of the token. Names are short: a longer one moves to the heap.
    char inlineName[32];
    std::string longName;
    size_t nameLength = 0;
    auto addToName = [&](char c) {
        if (nameLength < sizeof inlineName) {
            inlineName[nameLength++] = c;
            return;
        }
        if (longName.empty())
            longName.assign(inlineName, nameLength);
        longName += c;
        ++nameLength;
    };
    auto endName = [&]() {
        note->endName(nameLength <= sizeof inlineName ? inlineName : longName.data(), nameLength);
        nameLength = 0;
        longName.clear();
    };
    // The letters of every bracket group so far count, not only the last one's; a 0 byte ends
    // them, as it would end a C text of the letters.
    int beats = 0;
    bool lettersEnded = false;
    bool inBrackets = false;
    for (size_t i = 0; i < length; ++i) {
        const char c = token[i];
        switch (c) {
        case '[':
            inBrackets = true;
            if (nameLength > 0)
                endName();
            break;
        case ']':
            inBrackets = false;
            note->m_NoteBeats = beats;
            break;
        case '&':
        case ')':
            endName();
            break;
        case '<':
        case '>':
            nameLength = 0;
            longName.clear();
            break;
        case '(':
            break;
        default:
            if (!inBrackets) {
                addToName(c);
            } else if (c == '\0') {
                lettersEnded = true;
            } else if (!lettersEnded) {
                // Saturates rather than overflows on an absurdly long run of letters.
                const int value = ConvertDurationType(c);
                beats = beats > INT_MAX - value ? INT_MAX : beats + value;
            }
            break;
        }
    }
    // A name with no "[" or ")" after it is dropped.
    return note;
}

SongNoteModel* SongNoteModel::create(SongNoteModel& note)
{
    return new SongNoteModel(note);
}

std::string SongNoteModel::toJson() const
{
    if (m_noteNames.empty())
        return std::string();
    std::string token;
    if (m_noteNames.size() == 1) {
        token = m_noteNames[0];
    } else {
        token = "(";
        for (size_t i = 0; i < m_noteNames.size(); ++i) {
            if (i > 0)
                token += '&';
            token += m_noteNames[i];
        }
        token += ')';
    }
    return token + "[" + GetDurationStr(m_NoteBeats) + "]";
}
