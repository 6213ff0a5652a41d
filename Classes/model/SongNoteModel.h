#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "model/ModelProperty.h"

class ChapterTiming;
class HeldNoteBlock;
class SongPeriodModel;

// The value of one duration letter: "G" 256 down to "O" 1, by halves; any other character 0.
int ConvertDurationType(char letter);
// The letters of a duration, largest first: 24 gives "KL", 3 gives "NO"; 512 or more gives
// the empty text.
std::string GetDurationStr(int beats);

// One note or chord of a voice, read from a note token such as c1[L] or (c1&e1)[KL].
class SongNoteModel final : public engine::Ref {
public:
    SongNoteModel() = default;
    // A note read from a token given as characters and length, which may hold 0 bytes.
    SongNoteModel(const char* token, size_t length);
    SongNoteModel(const SongNoteModel& other);
    SongNoteModel& operator=(const SongNoteModel& other);
    ~SongNoteModel() override;

    // A new note read from a token; the caller owns it.
    static SongNoteModel* create(const std::string& token);
    // The same for a token given as characters and length, which may hold 0 bytes.
    static SongNoteModel* create(const char* token, size_t length);
    // A full copy, note names included; the caller owns it.
    static SongNoteModel* create(SongNoteModel& note);

    // A loaded song holds thousands of notes that live and go together: they come from a pool
    // of equal blocks rather than one heap allocation each.
    static void* operator new(size_t size);
    static void operator delete(void* block, size_t size);

    // Sum of the letter values.
    static int getDurationByChar(const char* letters);

    // The note written back as a token: c1[L], (c1&e1)[K], mute[K].
    std::string toJson() const;

    // The names sounded together, in token order.
    int getNoteNameCount() const;
    // The name at a position 0 to getNoteNameCount() − 1, the empty text outside. The text
    // lives as long as the note, the names of the note-name table as long as the process.
    const std::string& getNoteName(int index) const;
    // A copy of every name, in token order.
    std::vector<std::string> getNoteNames() const;

    MODEL_PROPERTY(float, m_PlayTime, PlayTime, 0.0f)                  // how long it lasts, in seconds
    MODEL_PROPERTY(float, m_Length, Length, 0.0f)                      // number of note names
    MODEL_PROPERTY(int, m_NoteBeats, NoteBeats, 0)                     // duration units, sum of the letters
    MODEL_PROPERTY(SongPeriodModel*, m_PeriodModel, PeriodModel, nullptr) // the period it belongs to
    MODEL_PROPERTY(int, m_TileIndex, TileIndex, 0)                     // position of a main note in its period
    MODEL_PROPERTY(float, m_TileLength, TileLength, 0.0f)              // tile height in rows
    MODEL_PROPERTY(bool, m_IsEmpty, IsEmpty, false)                    // a rest: sounds nothing

public:
    // The token it was read from. A song holds thousands of notes and hardly any caller asks
    // for their tokens: the text is made only when asked for.
    virtual std::string getNoteStr() const;
    virtual void setNoteStr(const std::string& token);
    // Its length, without making the text.
    size_t getNoteStrLength() const;

private:
    friend class SongPeriodModel;

    // The room of a period's block for the tokens of the notes it holds.
    struct TokenRoom {
        char* begin = nullptr;   // the room
        size_t offsetInBlock = 0; // where it starts in the block's room
        size_t bytes = 0;
        size_t used = 0;
        // Bytes the block holds past the room, so that a short token is copied as one
        // 16-byte move whatever its length.
        static constexpr size_t SLACK = 16;
    };
    // Makes, in place, a note held in a block from the first token of a voice text, which ends
    // at the text's first "," or at its end, in a text readable up to readable bytes (at least
    // length) from its start; the token goes to the block's token room if it fits
    // there, else to the extras. The whole reading lives here, so that it is one call a note.
    static SongNoteModel* readHeld(void* place, HeldNoteBlock* block, const char* text, size_t length,
                                   size_t readable, TokenRoom& tokens);
    // What a period reads a voice into: the notes of its block and their token room, and the
    // voice's table of note pointers.
    struct HeldVoice {
        SongNoteModel* places;   // the block's notes
        int* placesUsed;         // how many of them are made
        int placesRoom;
        HeldNoteBlock* block;
        TokenRoom* tokens;
        SongNoteModel** table;   // the voice's table
        int* length;             // its length
        int tableRoom;
        SongPeriodModel* period; // each note's period
        ChapterTiming* timing;   // times each note when not null
        bool numbered;           // a note's TileIndex is its position in the voice
    };
    // Reads the tokens of a voice text, cut at "," with empty pieces skipped, each as readHeld
    // reads one, into the voice's table, until the text ends or the notes' or the table's room
    // is used up, timing each note when the voice has a timing; where in the text it stopped
    // (size when every token was read). The text may be read up to readable bytes from its
    // start (at least size). A long song holds thousands of notes: the whole reading of a
    // voice is one call.
    static size_t readHeldVoice(const HeldVoice& voice, const char* text, size_t size, size_t readable);
    // A token of that length at the start of a text that holds at least readable bytes, so
    // that a whole word may be read from it.
    struct Readable {
        size_t bytes;
    };
    SongNoteModel(const char* token, size_t length, Readable readable);

    // Reads the names and duration of a token.
    void readToken(const char* token, size_t length);
    // The same for the commonest tokens, a name of the table and its letters in at most
    // WORD_BYTES characters, read from one word of the text without a branch per character;
    // false, with nothing read, for any other token.
    static constexpr size_t WORD_BYTES = 8;
    bool readShortToken(const char* token, size_t length);

    // A song holds thousands of notes, nearly all of one to a few names of the note-name
    // table: those are kept as table positions inside the note, which then needs no
    // allocation of its own. A note with a name outside the table, or with more names than
    // fit, keeps every name as a text instead; either way the names read back the same.
    static constexpr int INLINE_NAMES = 6;

    // What a token of at most KNOWN_BYTES characters read to, when its names are all table
    // positions: a song repeats a few hundred tokens thousands of times, and what a token reads
    // to depends on its characters alone, so each thread keeps the last ones it read, by the
    // token's characters and length packed in a key.
    static constexpr size_t KNOWN_BYTES = 16;
    struct KnownToken;
    static thread_local KnownToken* s_knownTokens; // this thread's kept tokens, or null before the first
    // Reads a token of a text holding at least readable bytes from its start: what it read to
    // when it is kept, else read and then kept when it may be.
    void readAnyToken(const char* token, size_t length, size_t readable);
    // Takes what a kept token read to.
    void takeKnownToken(const KnownToken& known);
    // Copies a token into the room's next bytes (as one 16-byte move when it is short and the
    // text holds readable bytes) and takes them.
    static void putToken(TokenRoom& tokens, const char* token, size_t length, size_t readable);

    void addName(const char* name, size_t length);
    void moveNamesToTexts();

    unsigned char m_namePositions[INLINE_NAMES] = {}; // table positions of the first names
    unsigned char m_positionCount = 0;                 // names held as positions, 0 to INLINE_NAMES
    // What nearly no note needs, held apart from the note, which it would make larger than a
    // cache line: its names as texts when they are not all table positions, its token when it
    // lives nowhere else, and then also the note's block. A copy of the note copies the names.
    struct Extras {
        std::vector<std::string> names;
        std::string token;
        HeldNoteBlock* block = nullptr;
    };

    // Where the token's characters live.
    enum TokenHome : unsigned char {
        TOKEN_NONE,   // the empty token
        TOKEN_BLOCK,  // in the note's block, m_tokenOffset bytes into its room
        TOKEN_EXTRAS, // in the extras
    };

    Extras* extras() const
    {
        return (m_store & EXTRAS_BIT) != 0 ? reinterpret_cast<Extras*>(m_store & ~EXTRAS_BIT) : nullptr;
    }
    Extras& ensureExtras();
    // The block the note lives in if it is held, else the block it owns a share of for its
    // token, or null.
    HeldNoteBlock* block() const
    {
        if ((m_store & EXTRAS_BIT) != 0)
            return extras()->block;
        return reinterpret_cast<HeldNoteBlock*>(m_store);
    }
    void setBlock(HeldNoteBlock* block);
    size_t nameTextCount() const { return extras() == nullptr ? 0 : extras()->names.size(); }
    void addNameText(const char* text, size_t length) { ensureExtras().names.emplace_back(text, length); }
    const char* tokenData() const;

    // Points the token at characters of the note's block that live as long as its hold on it;
    // false, with nothing changed, when the place does not fit the note's fields.
    bool setTokenInBlock(size_t offset, size_t length);
    // Copies the token into the extras.
    void keepToken(const char* token, size_t length);
    // Takes the other note's token: a share of its block if it has one, else a copy.
    void takeTokenOf(const SongNoteModel& other);
    // Lets go of the share of a block this note holds for its token.
    void dropBlockShare();

    static constexpr uintptr_t EXTRAS_BIT = 1;

    bool m_held = false;                  // the note lives in its block, which its period read it into
    TokenHome m_tokenHome = TOKEN_NONE;
    uint16_t m_tokenOffset = 0;           // TOKEN_BLOCK: where the token starts in the block's room
    uint16_t m_tokenLength = 0;           // TOKEN_BLOCK: its length
    // The block, or the extras marked by EXTRAS_BIT (which then hold the block), or 0.
    uintptr_t m_store = 0;
};
