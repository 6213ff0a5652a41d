#include "model/SongNoteModel.h"

#include <climits>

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

} // namespace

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

void SongNoteModel::endName(std::string& name)
{
    if (name.size() == 1 && name[0] == 'O')
        name = kRestName;
    if (name.size() == 4 && name == kRestName)
        m_IsEmpty = true;
    m_noteNames.push_back(name);
    m_Length += 1.0f;
    name.clear();
}

SongNoteModel* SongNoteModel::create(const std::string& token)
{
    SongNoteModel* note = new SongNoteModel();
    note->m_NoteStr = token;
    std::string name;
    std::string duration;
    bool inBrackets = false;
    for (char c : token) {
        switch (c) {
        case '[':
            inBrackets = true;
            if (!name.empty())
                note->endName(name);
            break;
        case ']':
            inBrackets = false;
            // The letters of every bracket group so far count, not only this one's.
            note->m_NoteBeats = getDurationByChar(duration.c_str());
            break;
        case '&':
        case ')':
            note->endName(name);
            break;
        case '<':
        case '>':
            name.clear();
            break;
        case '(':
            break;
        default:
            if (inBrackets)
                duration += c;
            else
                name += c;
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
