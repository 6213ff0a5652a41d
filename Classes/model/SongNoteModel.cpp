#include "model/SongNoteModel.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "model/BlockPool.h"
#include "model/ChapterTiming.h"
#include "model/HeldNoteBlock.h"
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

const char* const kRestName = "mute";

// What a character of a token does. "(" marks nothing: it is skipped.
enum TokenMark : unsigned char {
    MARK_NONE,          // part of a name, or a duration letter inside brackets
    MARK_OPEN_LETTERS,  // "["
    MARK_CLOSE_LETTERS, // "]"
    MARK_END_NAME,      // "&" or ")"
    MARK_DROP_NAME,     // "<" or ">"
    MARK_SKIP,          // "("
};

struct TokenMarks {
    TokenMark mark[256] = {};

    constexpr TokenMarks()
    {
        mark[static_cast<unsigned char>('[')] = MARK_OPEN_LETTERS;
        mark[static_cast<unsigned char>(']')] = MARK_CLOSE_LETTERS;
        mark[static_cast<unsigned char>('&')] = MARK_END_NAME;
        mark[static_cast<unsigned char>(')')] = MARK_END_NAME;
        mark[static_cast<unsigned char>('<')] = MARK_DROP_NAME;
        mark[static_cast<unsigned char>('>')] = MARK_DROP_NAME;
        mark[static_cast<unsigned char>('(')] = MARK_SKIP;
    }
};

constexpr TokenMarks kTokenMarks;

// The length of a voice text's first token, up to its first "," or its end. Tokens are a few
// characters long: sixteen bytes at a time find the end without a library search per token,
// and the text may be read up to readable bytes from its start, so the last token too.
__attribute__((always_inline)) inline size_t tokenLengthOf(const char* text, size_t length, size_t readable)
{
    if (text == nullptr)
        return 0;
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i comma = _mm_set1_epi8(',');
    for (; i + 16 <= readable && i < length; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        const unsigned commas = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, comma)));
        if (commas != 0)
            return std::min(length, i + static_cast<size_t>(__builtin_ctz(commas)));
    }
    if (i >= length)
        return length;
#elif defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    (void)readable;
    const uint64_t ones = 0x0101010101010101ull;
    const uint64_t highs = 0x8080808080808080ull;
    for (; i + 8 <= length; i += 8) {
        uint64_t word;
        std::memcpy(&word, text + i, 8);
        const uint64_t x = word ^ (ones * static_cast<unsigned char>(','));
        // The lowest high bit set marks the first "," of the word; those above may be false.
        const uint64_t commas = (x - ones) & ~x & highs;
        if (commas != 0)
            return i + static_cast<size_t>(__builtin_ctzll(commas) >> 3);
    }
#else
    (void)readable;
#endif
    for (; i < length; ++i) {
        if (text[i] == ',')
            return i;
    }
    return length;
}

// ConvertDurationType as a table of every character.
struct DurationValues {
    uint16_t value[256] = {}; // small, so that it stays near while a song is read

    constexpr DurationValues()
    {
        for (const DurationLetter& entry : kDurationLetters)
            value[static_cast<unsigned char>(entry.letter)] = static_cast<uint16_t>(entry.value);
    }
};

constexpr DurationValues kDurationValues;

// A token of 1 to 16 characters as a key of two words, the bytes past it cleared. A text
// holding 16 bytes from the token on is read a word at a time.
struct TokenKey {
    uint64_t low;
    uint64_t high;
};

__attribute__((always_inline)) inline TokenKey tokenKey(const char* token, size_t length, size_t readable)
{
    TokenKey key{0, 0};
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    if (readable >= 16) {
        std::memcpy(&key.low, token, 8);
        std::memcpy(&key.high, token + 8, 8);
        auto low = [](size_t bytes) { return bytes >= 8 ? ~0ull : (1ull << (8 * bytes)) - 1; };
        key.low &= low(length);
        key.high &= length > 8 ? low(length - 8) : 0;
        return key;
    }
#endif
    unsigned char bytes[16] = {};
    std::memcpy(bytes, token, length);
    std::memcpy(&key.low, bytes, 8);
    std::memcpy(&key.high, bytes + 8, 8);
    return key;
}

constexpr size_t kKnownSlots = 512;

size_t knownSlotOf(TokenKey key, size_t length)
{
    // One multiply: two tokens of one slot only cost a reading.
    const uint64_t mixed = key.low ^ (key.high * 0x9E3779B97F4A7C15ull) ^ length;
    return static_cast<size_t>((mixed * 0xD6E8FEB86659FD93ull) >> 55); // 64 − log2(kKnownSlots)
}

// Never destroyed, so a note released during the exit still has its pool.
BlockPool& notePool()
{
    static BlockPool* pool = new BlockPool(sizeof(SongNoteModel), 1024);
    return *pool;
}

// The block of the held note being deleted on this thread, handed from the destructor to
// operator delete: the memory of a held note is its block's, not the pool's.
thread_local HeldNoteBlock* t_deletedHeldNote = nullptr;

} // namespace

SongNoteModel::~SongNoteModel()
{
    // A held note ends only through its last release, which deletes it at once.
    if (m_held)
        t_deletedHeldNote = block();
    else
        dropBlockShare();
    delete extras();
}

SongNoteModel::SongNoteModel(const SongNoteModel& other)
    : engine::Ref(other), m_PlayTime(other.m_PlayTime), m_Length(other.m_Length), m_NoteBeats(other.m_NoteBeats),
      m_PeriodModel(other.m_PeriodModel), m_TileIndex(other.m_TileIndex), m_TileLength(other.m_TileLength),
      m_IsEmpty(other.m_IsEmpty), m_positionCount(other.m_positionCount)
{
    std::memcpy(m_namePositions, other.m_namePositions, sizeof m_namePositions);
    if (other.nameTextCount() > 0)
        ensureExtras().names = other.extras()->names;
    takeTokenOf(other);
}

SongNoteModel& SongNoteModel::operator=(const SongNoteModel& other)
{
    if (this == &other)
        return *this;
    // The share of the old token's block goes only once the new token is held.
    HeldNoteBlock* oldShare = m_held ? nullptr : block();
    if (!m_held)
        setBlock(nullptr);
    m_PlayTime = other.m_PlayTime;
    m_Length = other.m_Length;
    m_NoteBeats = other.m_NoteBeats;
    m_PeriodModel = other.m_PeriodModel;
    m_TileIndex = other.m_TileIndex;
    m_TileLength = other.m_TileLength;
    m_IsEmpty = other.m_IsEmpty;
    std::memcpy(m_namePositions, other.m_namePositions, sizeof m_namePositions);
    m_positionCount = other.m_positionCount;
    if (other.nameTextCount() > 0)
        ensureExtras().names = other.extras()->names;
    else if (Extras* mine = extras())
        mine->names.clear();
    takeTokenOf(other);
    if (oldShare != nullptr)
        oldShare->release();
    return *this;
}

SongNoteModel::Extras& SongNoteModel::ensureExtras()
{
    if (Extras* existing = extras())
        return *existing;
    Extras* made = new Extras();
    made->block = block();
    m_store = reinterpret_cast<uintptr_t>(made) | EXTRAS_BIT;
    return *made;
}

void SongNoteModel::setBlock(HeldNoteBlock* held)
{
    if (Extras* existing = extras())
        existing->block = held;
    else
        m_store = reinterpret_cast<uintptr_t>(held);
}

const char* SongNoteModel::tokenData() const
{
    if (m_tokenHome == TOKEN_BLOCK)
        return reinterpret_cast<const char*>(block()->room()) + m_tokenOffset;
    if (m_tokenHome == TOKEN_EXTRAS)
        return extras()->token.data();
    return "";
}

std::string SongNoteModel::getNoteStr() const
{
    return std::string(tokenData(), getNoteStrLength());
}

size_t SongNoteModel::getNoteStrLength() const
{
    if (m_tokenHome == TOKEN_EXTRAS)
        return extras()->token.size();
    return m_tokenHome == TOKEN_BLOCK ? m_tokenLength : 0;
}

bool SongNoteModel::setTokenInBlock(size_t offset, size_t length)
{
    if (length == 0 || offset > UINT16_MAX || length > UINT16_MAX)
        return false;
    m_tokenOffset = static_cast<uint16_t>(offset);
    m_tokenLength = static_cast<uint16_t>(length);
    m_tokenHome = TOKEN_BLOCK;
    if (Extras* existing = extras())
        existing->token.clear();
    return true;
}

void SongNoteModel::keepToken(const char* token, size_t length)
{
    m_tokenOffset = 0;
    m_tokenLength = 0;
    if (length == 0) {
        m_tokenHome = TOKEN_NONE;
        if (Extras* existing = extras())
            existing->token.clear();
        return;
    }
    ensureExtras().token.assign(token, length);
    m_tokenHome = TOKEN_EXTRAS;
}

void SongNoteModel::takeTokenOf(const SongNoteModel& other)
{
    HeldNoteBlock* otherBlock = other.block();
    if (other.m_tokenHome == TOKEN_BLOCK && (!m_held || otherBlock == block())) {
        // A note of its own shares the block, which then lives as long as the note; a held
        // note of the same block has it already.
        if (!m_held) {
            otherBlock->retain(1);
            setBlock(otherBlock);
        }
        setTokenInBlock(other.m_tokenOffset, other.m_tokenLength);
        return;
    }
    keepToken(other.tokenData(), other.getNoteStrLength());
}

void SongNoteModel::dropBlockShare()
{
    HeldNoteBlock* share = block();
    if (m_held || share == nullptr)
        return;
    setBlock(nullptr);
    share->release();
}

void SongNoteModel::setNoteStr(const std::string& token)
{
    HeldNoteBlock* oldShare = m_held ? nullptr : block();
    if (!m_held)
        setBlock(nullptr);
    keepToken(token.data(), token.size());
    if (oldShare != nullptr)
        oldShare->release();
}

struct SongNoteModel::KnownToken {
    uint64_t key[2];
    uint32_t length; // 0 for a free slot
    int beats;
    float nameCount;
    unsigned char positions[INLINE_NAMES];
    unsigned char positionCount;
    bool isEmpty;
};

thread_local SongNoteModel::KnownToken* SongNoteModel::s_knownTokens = nullptr;

SongNoteModel* SongNoteModel::readHeld(void* place, HeldNoteBlock* block, const char* text, size_t length,
                                       size_t readable, TokenRoom& tokens)
{
    const size_t tokenLength = text != nullptr ? tokenLengthOf(text, length, std::max(length, readable)) : 0;
    SongNoteModel* note = ::new (place) SongNoteModel(text, tokenLength, Readable{text != nullptr ? std::max(length, readable) : 0});
    note->m_held = true;
    note->setBlock(block);
    if (tokenLength <= tokens.bytes - tokens.used && note->setTokenInBlock(tokens.offsetInBlock + tokens.used, tokenLength)) {
        putToken(tokens, text, tokenLength, readable);
    } else {
        note->keepToken(text, tokenLength);
    }
    return note;
}

void SongNoteModel::putToken(TokenRoom& tokens, const char* token, size_t length, size_t readable)
{
    char* to = tokens.begin + tokens.used;
    if (length <= TokenRoom::SLACK && readable >= TokenRoom::SLACK)
        std::memcpy(to, token, TokenRoom::SLACK); // the bytes past the token are written over later
    else
        std::memcpy(to, token, length);
    tokens.used += length;
}

void SongNoteModel::takeKnownToken(const KnownToken& known)
{
    m_NoteBeats = known.beats;
    m_Length = known.nameCount;
    std::memcpy(m_namePositions, known.positions, sizeof m_namePositions);
    m_positionCount = known.positionCount;
    m_IsEmpty = known.isEmpty;
}

size_t SongNoteModel::readHeldVoice(const HeldVoice& voice, const char* text, size_t size, size_t readable)
{
    readable = std::max(size, readable);
    int used = *voice.placesUsed;
    int length = *voice.length;
    const KnownToken* const known = s_knownTokens;
    size_t start = 0;
    while (start < size) {
        if (text[start] == ',') {
            ++start;
            continue;
        }
        if (used >= voice.placesRoom || length >= voice.tableRoom)
            break;
        const char* token = text + start;
        const size_t left = readable - start;
        SongNoteModel* place = &voice.places[used];
        SongNoteModel* note = nullptr;
        size_t tokenLength = 0;
        // The commonest case in a few steps: a token this thread has read before, whose
        // characters fit the token room as one 16-byte move.
        TokenRoom& tokens = *voice.tokens;
        const size_t offset = tokens.offsetInBlock + tokens.used;
        if (known != nullptr && left >= KNOWN_BYTES && offset <= UINT16_MAX) {
            tokenLength = tokenLengthOf(token, size - start, left);
            if (tokenLength <= KNOWN_BYTES && tokenLength <= tokens.bytes - tokens.used) {
                const TokenKey key = tokenKey(token, tokenLength, left);
                const KnownToken& slot = known[knownSlotOf(key, tokenLength)];
                if (slot.length == tokenLength && slot.key[0] == key.low && slot.key[1] == key.high) {
                    // As readHeld makes it, without reading the token again.
                    note = ::new (place) SongNoteModel();
                    note->takeKnownToken(slot);
                    note->m_held = true;
                    note->setBlock(voice.block);
                    note->setTokenInBlock(offset, tokenLength);
                    putToken(tokens, token, tokenLength, left);
                }
            }
        }
        if (note == nullptr) {
            note = readHeld(place, voice.block, token, size - start, left, tokens);
            tokenLength = note->getNoteStrLength();
        }
        note->m_PeriodModel = voice.period;
        if (voice.numbered)
            note->m_TileIndex = length;
        if (voice.timing != nullptr)
            voice.timing->apply(note);
        ++used;
        voice.table[length++] = note;
        start += tokenLength;
    }
    *voice.placesUsed = used;
    *voice.length = length;
    return start;
}

void* SongNoteModel::operator new(size_t size)
{
    // Only a note's own size comes from the pool.
    if (!BlockPool::ENABLED || size != sizeof(SongNoteModel))
        return ::operator new(size);
    return notePool().take();
}

void SongNoteModel::operator delete(void* block, size_t size)
{
    if (block == nullptr)
        return;
    if (HeldNoteBlock* held = t_deletedHeldNote) {
        t_deletedHeldNote = nullptr;
        held->release();
        return;
    }
    if (!BlockPool::ENABLED || size != sizeof(SongNoteModel)) {
        ::operator delete(block);
        return;
    }
    notePool().give(block);
}

void SongNoteModel::readAnyToken(const char* token, size_t length, size_t readable)
{
    const bool keyed = length > 0 && length <= KNOWN_BYTES;
    TokenKey key{0, 0};
    KnownToken* slot = nullptr;
    if (keyed) {
        key = tokenKey(token, length, readable);
        if (s_knownTokens != nullptr) {
            slot = &s_knownTokens[knownSlotOf(key, length)];
            if (slot->length == length && slot->key[0] == key.low && slot->key[1] == key.high) {
                takeKnownToken(*slot);
                return;
            }
        }
    }
    if (readable < WORD_BYTES || length > WORD_BYTES || !readShortToken(token, length))
        readToken(token, length);
    // Kept only when every name is a table position, which the slot holds.
    if (!keyed || nameTextCount() > 0)
        return;
    if (slot == nullptr) {
        // Kept for the thread's life, as the songs it reads are; cleared, so every slot is free.
        static thread_local std::unique_ptr<KnownToken[]> known(new KnownToken[kKnownSlots]());
        s_knownTokens = known.get();
        slot = &s_knownTokens[knownSlotOf(key, length)];
    }
    slot->key[0] = key.low;
    slot->key[1] = key.high;
    slot->length = static_cast<uint32_t>(length);
    slot->beats = m_NoteBeats;
    slot->nameCount = m_Length;
    std::memcpy(slot->positions, m_namePositions, sizeof slot->positions);
    slot->positionCount = m_positionCount;
    slot->isEmpty = m_IsEmpty;
}

int ConvertDurationType(char letter)
{
    return kDurationValues.value[static_cast<unsigned char>(letter)];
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

void SongNoteModel::addName(const char* name, size_t length)
{
    if (length == 1 && name[0] == 'O') {
        name = kRestName;
        length = 4;
    }
    const int position = NoteNameTable::positionOf(name, length);
    if (position == NoteNameTable::MUTE_POSITION)
        m_IsEmpty = true;
    if (nameTextCount() == 0 && position >= 0 && m_positionCount < INLINE_NAMES) {
        m_namePositions[m_positionCount++] = static_cast<unsigned char>(position);
    } else {
        moveNamesToTexts();
        addNameText(name, length);
    }
    m_Length += 1.0f;
}

void SongNoteModel::moveNamesToTexts()
{
    if (m_positionCount == 0)
        return;
    for (int i = 0; i < m_positionCount; ++i) {
        const std::string& text = NoteNameTable::textAt(m_namePositions[i]);
        addNameText(text.data(), text.size());
    }
    m_positionCount = 0;
}

int SongNoteModel::getNoteNameCount() const
{
    const size_t texts = nameTextCount();
    return texts == 0 ? m_positionCount : static_cast<int>(texts);
}

const std::string& SongNoteModel::getNoteName(int index) const
{
    if (nameTextCount() > 0) {
        const std::vector<std::string>& texts = extras()->names;
        if (index < 0 || index >= static_cast<int>(texts.size()))
            return NoteNameTable::textAt(-1);
        return texts[static_cast<size_t>(index)];
    }
    if (index < 0 || index >= m_positionCount)
        return NoteNameTable::textAt(-1);
    return NoteNameTable::textAt(m_namePositions[index]);
}

std::vector<std::string> SongNoteModel::getNoteNames() const
{
    std::vector<std::string> names;
    const int count = getNoteNameCount();
    names.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        names.push_back(getNoteName(i));
    return names;
}

SongNoteModel* SongNoteModel::create(const std::string& token)
{
    return create(token.data(), token.size());
}

SongNoteModel* SongNoteModel::create(const char* token, size_t length)
{
    return new SongNoteModel(token, length);
}

SongNoteModel::SongNoteModel(const char* token, size_t length)
{
    if (token == nullptr)
        return;
    readAnyToken(token, length, length);
    keepToken(token, length);
}

SongNoteModel::SongNoteModel(const char* token, size_t length, Readable readable)
{
    // The token stays the caller's: the period gives it a home.
    if (token != nullptr)
        readAnyToken(token, length, readable.bytes);
}

bool SongNoteModel::readShortToken(const char* token, size_t length)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    static_assert(WORD_BYTES == sizeof(uint64_t), "one word of the text");
    if (length < 3)
        return false;
    const uint64_t ones = 0x0101010101010101ull;
    const uint64_t low7 = 0x7F7F7F7F7F7F7F7Full;
    uint64_t word;
    std::memcpy(&word, token, WORD_BYTES);
    const uint64_t inToken = length == WORD_BYTES ? ~0ull : (1ull << (8 * length)) - 1;
    // The high bit of each byte of the token equal to c, and of no other.
    auto bytesOf = [&](char c) {
        const uint64_t x = word ^ (ones * static_cast<unsigned char>(c));
        return ~(((x & low7) + low7) | x | low7) & inToken;
    };
    const uint64_t open = bytesOf('[');
    const uint64_t close = bytesOf(']');
    const uint64_t others = bytesOf('&') | bytesOf(')') | bytesOf('<') | bytesOf('>') | bytesOf('(') | bytesOf('\0');
    // Exactly name[letters]: one "[" and one "]", the "]" last, no other mark and no 0 byte.
    if (others != 0 || open == 0 || (open & (open - 1)) != 0 || close != (0x80ull << (8 * (length - 1))))
        return false;
    const size_t nameLength = static_cast<size_t>(__builtin_ctzll(open) >> 3);
    int position = -1;
    if (nameLength == 1 && token[0] == 'O')
        position = NoteNameTable::MUTE_POSITION;
    else if (nameLength > 0)
        position = NoteNameTable::positionOfPacked(word, nameLength);
    if (nameLength > 0 && position < 0)
        return false;
    // The letters lie between the two marks; every other byte counts 0.
    int beats = 0;
    for (size_t k = nameLength + 1; k + 1 < length; ++k)
        beats += kDurationValues.value[static_cast<unsigned char>(token[k])];
    m_NoteBeats = beats;
    if (nameLength > 0) {
        m_namePositions[0] = static_cast<unsigned char>(position);
        m_positionCount = 1;
        m_Length = 1.0f;
        m_IsEmpty = position == NoteNameTable::MUTE_POSITION;
    }
    return true;
#else
    (void)token;
    (void)length;
    return false;
#endif
}

void SongNoteModel::readToken(const char* token, size_t length)
{
    const TokenMark* const marks = kTokenMarks.mark;
    // A name gathers the characters outside brackets since the last end. It is nearly always
    // one run of the token, named where it stands; only a "(" or "]" inside a name, which are
    // skipped, makes it gather its runs in a text of its own.
    std::string gathered;
    size_t runStart = 0;
    auto endName = [&](size_t runEnd) {
        if (gathered.empty()) {
            addName(token + runStart, runEnd - runStart);
        } else {
            gathered.append(token + runStart, runEnd - runStart);
            addName(gathered.data(), gathered.size());
            gathered.clear();
        }
    };
    // The letters of every bracket group so far count, not only the last one's; a 0 byte ends
    // them, as it would end a C text of the letters.
    int beats = 0;
    bool lettersEnded = false;
    size_t i = 0;
    while (i < length) {
        const size_t at = i++;
        const TokenMark mark = marks[static_cast<unsigned char>(token[at])];
        if (mark == MARK_NONE)
            continue;
        if (mark == MARK_OPEN_LETTERS) {
            if (at > runStart || !gathered.empty())
                endName(at);
            // The letters up to "]". A name does not grow inside brackets: it is empty there,
            // so "&" and ")" end empty names.
            while (i < length) {
                const char letter = token[i++];
                const TokenMark inside = marks[static_cast<unsigned char>(letter)];
                if (inside == MARK_NONE) {
                    lettersEnded = lettersEnded || letter == '\0';
                    if (!lettersEnded) {
                        // Saturates rather than overflows on an absurdly long run of letters.
                        const int value = kDurationValues.value[static_cast<unsigned char>(letter)];
                        beats = beats > INT_MAX - value ? INT_MAX : beats + value;
                    }
                } else if (inside == MARK_CLOSE_LETTERS) {
                    m_NoteBeats = beats;
                    break;
                } else if (inside == MARK_END_NAME) {
                    addName(token, 0);
                }
            }
            runStart = i;
        } else if (mark == MARK_END_NAME) {
            endName(at);
            runStart = i;
        } else if (mark == MARK_DROP_NAME) {
            gathered.clear();
            runStart = i;
        } else {
            // "(" or a "]" outside brackets: skipped, the name goes on after it.
            if (mark == MARK_CLOSE_LETTERS)
                m_NoteBeats = beats;
            if (at > runStart)
                gathered.append(token + runStart, at - runStart);
            runStart = i;
        }
    }
    // A name with no "[" or ")" after it is dropped.
}

SongNoteModel* SongNoteModel::create(SongNoteModel& note)
{
    return new SongNoteModel(note);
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
