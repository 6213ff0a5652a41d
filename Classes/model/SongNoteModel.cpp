#include "model/SongNoteModel.h"

#include <atomic>
#include <climits>
#include <cstring>
#include <new>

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

// Equal blocks for notes, handed out from large chunks and taken back onto a free list. The
// chunks are kept for the process's life, which a song's notes share in the game anyway; they
// stay reachable from the pool. Loading runs on one thread, but a spin flag keeps a stray
// note from another thread safe at a few cycles a call.
class NoteBlockPool {
public:
    static constexpr size_t BLOCK_SIZE = (sizeof(SongNoteModel) + alignof(std::max_align_t) - 1) /
                                         alignof(std::max_align_t) * alignof(std::max_align_t);
    static constexpr size_t BLOCKS_PER_CHUNK = 1024;

    void* take()
    {
        Lock lock(m_busy);
        if (m_free == nullptr)
            addChunk();
        FreeBlock* block = m_free;
        m_free = block->next;
        return block;
    }

    void give(void* block)
    {
        Lock lock(m_busy);
        FreeBlock* freed = static_cast<FreeBlock*>(block);
        freed->next = m_free;
        m_free = freed;
    }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    // A chunk begins with the link to the chunk before it, padded to a block.
    struct Chunk {
        Chunk* previous;
    };

    struct Lock {
        std::atomic_flag& flag;
        explicit Lock(std::atomic_flag& f) : flag(f)
        {
            while (flag.test_and_set(std::memory_order_acquire)) {
            }
        }
        ~Lock() { flag.clear(std::memory_order_release); }
    };

    void addChunk()
    {
        unsigned char* memory = static_cast<unsigned char*>(::operator new(BLOCK_SIZE * (BLOCKS_PER_CHUNK + 1)));
        Chunk* chunk = reinterpret_cast<Chunk*>(memory);
        chunk->previous = m_chunks;
        m_chunks = chunk;
        // Threaded so that the first block of the chunk is handed out first.
        for (size_t i = BLOCKS_PER_CHUNK; i >= 1; --i) {
            FreeBlock* block = reinterpret_cast<FreeBlock*>(memory + i * BLOCK_SIZE);
            block->next = m_free;
            m_free = block;
        }
    }

    std::atomic_flag m_busy = ATOMIC_FLAG_INIT;
    FreeBlock* m_free = nullptr;
    Chunk* m_chunks = nullptr;
};

// Never destroyed, so a note released during the exit still has its pool.
NoteBlockPool& notePool()
{
    static NoteBlockPool* pool = new NoteBlockPool();
    return *pool;
}

// Under the address checker every note keeps its own allocation, so a use after release is
// still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

} // namespace

void* SongNoteModel::operator new(size_t size)
{
    // A derived class of another size takes the ordinary heap.
    if (!kPooled || size != sizeof(SongNoteModel))
        return ::operator new(size);
    return notePool().take();
}

void SongNoteModel::operator delete(void* block, size_t size)
{
    if (block == nullptr)
        return;
    if (!kPooled || size != sizeof(SongNoteModel)) {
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
