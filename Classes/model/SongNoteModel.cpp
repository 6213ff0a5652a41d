#include "model/SongNoteModel.h"

#include <climits>

#include "model/NoteNameTable.h"

namespace {

struct DurationLetter {
    char letter;
    int value;
};

// Largest first, as GetDurationStr writes them.
constexpr DurationLetter kDurationLetters[] = {
    {'G', 256}, {'H', 128}, {'I', 64}, {'J', 32}, {'K', 16}, {'L', 8}, {'M', 4}, {'N', 2}, {'O', 1},
};

// The characters that shape a token; every other one belongs to a name or is a duration letter.
// Tested before the switches on them, so that the common characters take one predictable test.
bool isTokenMark(char c)
{
    return c == '[' || c == ']' || c == '(' || c == ')' || c == '&' || c == '<' || c == '>';
}

// Saturates rather than overflows on an absurdly long run of letters.
int addLetter(int sum, char letter)
{
    const int value = ConvertDurationType(letter);
    return sum > INT_MAX - value ? INT_MAX : sum + value;
}

} // namespace

int ConvertDurationType(char letter)
{
    switch (letter) {
    case 'G': return 256;
    case 'H': return 128;
    case 'I': return 64;
    case 'J': return 32;
    case 'K': return 16;
    case 'L': return 8;
    case 'M': return 4;
    case 'N': return 2;
    case 'O': return 1;
    default: return 0;
    }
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
    int sum = 0;
    for (const char* p = letters; p != nullptr && *p != '\0'; ++p)
        sum = addLetter(sum, *p);
    return sum;
}

SongNoteModel* SongNoteModel::create(const std::string& token)
{
    return create(token.data(), token.size());
}

SongNoteModel* SongNoteModel::create(const char* token, size_t length)
{
    return new SongNoteModel(token, length);
}

SongNoteModel* SongNoteModel::create(SongNoteModel& note)
{
    return new SongNoteModel(note);
}

SongNoteModel::SongNoteModel(const char* token, size_t length)
    : m_NoteStr(token != nullptr ? token : "", token != nullptr ? length : 0)
{
    if (token != nullptr)
        readToken(token, length);
}

void SongNoteModel::readToken(const char* token, size_t length)
{
    // A name gathers the characters outside brackets since the last name ended. It is nearly
    // always one run of the token, named where it stands; a "(" or a "]" inside a name is
    // skipped, and the name goes on after it, gathered in a text of its own.
    std::string gathered;
    size_t runStart = 0;
    auto hasName = [&](size_t runEnd) { return runEnd > runStart || !gathered.empty(); };
    auto endName = [&](size_t runEnd) {
        if (gathered.empty()) {
            addName(token + runStart, runEnd - runStart);
        } else {
            gathered.append(token + runStart, runEnd - runStart);
            addName(gathered.data(), gathered.size());
            gathered.clear();
        }
    };
    // The letters of every bracket group so far count, not only the last one's.
    int beats = 0;
    bool lettersEnded = false;
    size_t i = 0;
    while (i < length) {
        const size_t at = i++;
        if (!isTokenMark(token[at]))
            continue;
        switch (token[at]) {
        case '[':
            if (hasName(at))
                endName(at);
            i = readLetters(token, length, i, beats, lettersEnded);
            runStart = i;
            break;
        case '&':
        case ')':
            endName(at);
            runStart = i;
            break;
        case '<':
        case '>':
            gathered.clear();
            runStart = i;
            break;
        case ']':
        case '(':
            if (token[at] == ']')
                m_NoteBeats = beats;
            if (at > runStart)
                gathered.append(token + runStart, at - runStart);
            runStart = i;
            break;
        default:
            break;
        }
    }
    // A name with no "[" or ")" after it is dropped.
}

size_t SongNoteModel::readLetters(const char* token, size_t length, size_t at, int& beats, bool& lettersEnded)
{
    // A name does not grow inside brackets: it is empty there, so "&" and ")" end empty names.
    // A 0 byte ends the letters, as it would end a C text of them.
    while (at < length) {
        const char letter = token[at++];
        if (!isTokenMark(letter)) {
            lettersEnded = lettersEnded || letter == '\0';
            if (!lettersEnded)
                beats = addLetter(beats, letter);
            continue;
        }
        switch (letter) {
        case ']':
            m_NoteBeats = beats;
            return at;
        case '&':
        case ')':
            addName("", 0);
            break;
        default: // "[", "<", ">" and "(" are skipped
            break;
        }
    }
    return at;
}

void SongNoteModel::addName(const char* read, size_t readLength)
{
    // "O" alone is a rest.
    const bool rest = readLength == 1 && read[0] == 'O';
    const int position = rest ? NoteNameTable::MUTE_POSITION : NoteNameTable::positionOf(read, readLength);
    if (position == NoteNameTable::MUTE_POSITION)
        m_IsEmpty = true;
    if (m_nameTexts.empty() && position >= 0 && m_positionCount < INLINE_NAMES) {
        m_namePositions[m_positionCount++] = static_cast<unsigned char>(position);
    } else {
        moveNamesToTexts();
        if (rest)
            m_nameTexts.push_back(NoteNameTable::textAt(NoteNameTable::MUTE_POSITION));
        else
            m_nameTexts.emplace_back(read, readLength);
    }
    m_Length += 1.0f;
}

void SongNoteModel::moveNamesToTexts()
{
    for (int i = 0; i < m_positionCount; ++i)
        m_nameTexts.push_back(NoteNameTable::textAt(m_namePositions[i]));
    m_positionCount = 0;
}

int SongNoteModel::getNoteNameCount() const
{
    return m_nameTexts.empty() ? m_positionCount : static_cast<int>(m_nameTexts.size());
}

const std::string& SongNoteModel::getNoteName(int index) const
{
    if (index < 0 || index >= getNoteNameCount())
        return NoteNameTable::textAt(-1);
    if (!m_nameTexts.empty())
        return m_nameTexts[static_cast<size_t>(index)];
    return NoteNameTable::textAt(m_namePositions[index]);
}

std::vector<std::string> SongNoteModel::getNoteNames() const
{
    std::vector<std::string> names;
    for (int i = 0; i < getNoteNameCount(); ++i)
        names.push_back(getNoteName(i));
    return names;
}

std::string SongNoteModel::toJson() const
{
    const int count = getNoteNameCount();
    if (count == 0)
        return std::string();
    std::string token;
    if (count == 1) {
        token = getNoteName(0);
    } else {
        token = "(";
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                token += '&';
            token += getNoteName(i);
        }
        token += ')';
    }
    return token + "[" + GetDurationStr(m_NoteBeats) + "]";
}
