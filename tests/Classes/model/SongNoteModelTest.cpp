/*
 * Checks how a note token becomes a note and goes back to text, together with the name table
 * behind the keys. A token has a name, or several joined by "&" in parentheses, followed by
 * duration letters in brackets. Reading gives names, beats and a rest flag, while toJson() writes
 * a token from the note. Later tests read tokens by pointer and length, both alone and at the
 * start of a longer text, and expect equal results.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/NoteNameTable.h"
#include "model/SongNoteModel.h"
#include "model/SongPeriodModel.h"

namespace {

// One token and what reading it must give. The names are in reading order, beats is the sum of the
// duration letters, and isEmpty is true for the rests "O" and "mute" but not for the name "empty".
struct TokenCase {
    const char* token;
    std::vector<std::string> names;
    int beats;
    bool isEmpty;
};

// The caller owns the note through the unique_ptr, which deletes it directly and does not go
// through release().
std::unique_ptr<SongNoteModel> read(const std::string& token)
{
    return std::unique_ptr<SongNoteModel>(SongNoteModel::create(token));
}

TEST(SongNoteModel, ReadsTokens)
{
    const TokenCase cases[] = {
        {"c1[L]", {"c1"}, 8, false},
        {"(c1&e1)[KL]", {"c1", "e1"}, 24, false},
        {"(c1&e1&g1)[J]", {"c1", "e1", "g1"}, 32, false},
        {"O[K]", {"mute"}, 16, true},
        {"mute[K]", {"mute"}, 16, true},
        {"empty[K]", {"empty"}, 16, false},         // a name, not a rest
        {"c1[L]e1[L]", {"c1", "e1"}, 16, false},    // the second "]" counts both groups
        {"(c1&)[L]", {"c1", ""}, 8, false},         // the empty name after "&" is kept
        {"(c1&e1)", {"c1", "e1"}, 0, false},        // no brackets, no duration
        {"A<B>c1[M]", {"c1"}, 4, false},            // "<" and ">" drop what was read
        {"[L]", {}, 8, false},                      // no name at all
        {"c1", {}, 0, false},                       // a pending name is dropped
        {"c1[GHIJKLMNO]", {"c1"}, 511, false},      // every letter
        {"c1[KXz]", {"c1"}, 16, false},             // unknown letters count 0
        {"zz9[K]", {"zz9"}, 16, false},             // a name outside the table stays
    };
    // The letters G to O halve from 256 down to 1 and are added up: "KL" is 16 + 8 = 24, and all
    // nine give 511.
    for (const TokenCase& c : cases) {
        SCOPED_TRACE(c.token);
        auto note = read(c.token);
        EXPECT_EQ(note->getNoteNames(), c.names);
        // The length counts names, not beats, and an empty name counts as well: "(c1&)[L]" has
        // length 2.
        EXPECT_EQ(note->getLength(), static_cast<float>(c.names.size()));
        EXPECT_EQ(note->getNoteBeats(), c.beats);
        EXPECT_EQ(note->getIsEmpty(), c.isEmpty);
        // The token text is kept as given, so "O[K]" stays "O[K]" here although its name is read
        // as "mute".
        EXPECT_EQ(note->getNoteStr(), c.token);
        // Play time and tile length do not come from the token; they stay 0 until their setters
        // are called.
        EXPECT_EQ(note->getPlayTime(), 0.0f);
        EXPECT_EQ(note->getTileLength(), 0.0f);
    }
}

// Durations are written as the letters of their set bits, largest first: 7 = 4 + 2 + 1 gives
// "MNO". With each letter used once, 511 is the largest sum that can be written.
TEST(SongNoteModel, DurationLettersAndTheirText)
{
    const struct {
        int beats;
        const char* text;
    } cases[] = {
        {24, "KL"}, {3, "NO"}, {7, "MNO"}, {256, "G"}, {0, ""}, {1, "O"},
        {511, "GHIJKLMNO"}, {512, ""}, {1000, ""}, {-5, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.beats);
        EXPECT_EQ(GetDurationStr(c.beats), c.text);
    }
    EXPECT_EQ(ConvertDurationType('G'), 256);
    EXPECT_EQ(ConvertDurationType('O'), 1);
    // "P" comes right after the last letter, and a lower-case "k" is not "K"; both count 0.
    EXPECT_EQ(ConvertDurationType('P'), 0);
    EXPECT_EQ(ConvertDurationType('k'), 0);
    EXPECT_EQ(SongNoteModel::getDurationByChar("KL"), 24);
    EXPECT_EQ(SongNoteModel::getDurationByChar(nullptr), 0);
}

// The text is made from the names and beats, not from the stored token, so "O[K]" comes back as
// "mute[K]". Parentheses appear for a chord, and a note of no beats keeps its empty brackets.
TEST(SongNoteModel, WritesTokens)
{
    EXPECT_EQ(read("c1[L]")->toJson(), "c1[L]");
    EXPECT_EQ(read("O[K]")->toJson(), "mute[K]");
    EXPECT_EQ(read("(c1&e1)[KL]")->toJson(), "(c1&e1)[KL]");
    EXPECT_EQ(read("[L]")->toJson(), "");
    EXPECT_EQ(read("c1[]")->toJson(), "c1[]");
}

TEST(SongNoteModel, CopyKeepsEveryField)
{
    SongPeriodModel period;
    auto chord = read("(c1&e1)[K]");
    chord->setPlayTime(0.25f);
    chord->setTileLength(1.0f);
    chord->setTileIndex(3);
    chord->setPeriodModel(&period);

    // The copy points to the same period as the original, but it is an object of its own with one
    // reference.
    std::unique_ptr<SongNoteModel> copy(SongNoteModel::create(*chord));
    EXPECT_EQ(copy->getNoteNames(), chord->getNoteNames());
    EXPECT_EQ(copy->getLength(), 2.0f);
    EXPECT_EQ(copy->getNoteBeats(), 16);
    EXPECT_EQ(copy->getPlayTime(), 0.25f);
    EXPECT_EQ(copy->getTileLength(), 1.0f);
    EXPECT_EQ(copy->getTileIndex(), 3);
    EXPECT_EQ(copy->getPeriodModel(), &period);
    EXPECT_EQ(copy->getNoteStr(), "(c1&e1)[K]");
    EXPECT_FALSE(copy->getIsEmpty());
    EXPECT_EQ(copy->getReferenceCount(), 1u);

    SongNoteModel assigned;
    // The note assigned from is gone at the end of this statement, so the checks below also show
    // that the target does not depend on it.
    assigned = *read("O[K]");
    EXPECT_TRUE(assigned.getIsEmpty());
    EXPECT_EQ(assigned.getNoteNames(), std::vector<std::string>{"mute"});
}

// Positions 0 to 87 are keys in semitone steps, with "#" before the name for a sharp; 88 and 89
// hold "empty" and "mute". A key's MIDI number is its position plus 21, as in 39 + 21 = 60, while
// the two extra names give 0.
TEST(NoteNameTable, NamesAndMidiNumbers)
{
    EXPECT_STREQ(NoteNameTable::nameAt(0), "A-2");
    EXPECT_STREQ(NoteNameTable::nameAt(3), "C-1");
    EXPECT_STREQ(NoteNameTable::nameAt(27), "c");
    EXPECT_STREQ(NoteNameTable::nameAt(39), "c1");
    EXPECT_STREQ(NoteNameTable::nameAt(40), "#c1");
    EXPECT_STREQ(NoteNameTable::nameAt(87), "c5");
    EXPECT_STREQ(NoteNameTable::nameAt(88), "empty");
    EXPECT_STREQ(NoteNameTable::nameAt(89), "mute");
    EXPECT_EQ(NoteNameTable::nameAt(90), nullptr);
    EXPECT_EQ(NoteNameTable::nameAt(-1), nullptr);

    EXPECT_EQ(NoteNameTable::midiNumberAt(0), 21);
    EXPECT_EQ(NoteNameTable::midiNumberAt(39), 60); // c1 is middle C
    EXPECT_EQ(NoteNameTable::midiNumberAt(87), 108);
    EXPECT_EQ(NoteNameTable::midiNumberAt(88), 0);
    EXPECT_EQ(NoteNameTable::midiNumberAt(89), 0);
}

// Every name finds its own position, and names that only look like keys find none.
TEST(NoteNameTable, PositionsOfNames)
{
    for (int i = 0; i < NoteNameTable::COUNT; ++i) {
        const std::string name = NoteNameTable::nameAt(i);
        EXPECT_EQ(NoteNameTable::positionOf(name.data(), name.size()), i) << name;
        EXPECT_EQ(NoteNameTable::textAt(i), name);
    }
    // These come close to real names: sharps that have no key of their own, octaves outside the
    // table, the wrong letter case for the octave, or extra characters at the end.
    for (const std::string name : {"", "#e", "#b1", "d5", "C-2", "#B-2", "c6", "C1", "c-1", "mutes", "c1 ", "ccccc"})
        EXPECT_EQ(NoteNameTable::positionOf(name.data(), name.size()), -1) << name;
    // The given length decides, not a 0 byte: "c" alone is at position 27, but "c" with a 0 byte
    // after it is another name.
    EXPECT_EQ(NoteNameTable::positionOf(std::string("c\0", 2).data(), 2), -1);
    EXPECT_EQ(NoteNameTable::positionOf(nullptr, 3), -1);
    // Outside the table textAt() gives a string and not null, unlike nameAt(), so its result can
    // be compared without a null check.
    EXPECT_EQ(NoteNameTable::textAt(NoteNameTable::COUNT), "");
    EXPECT_EQ(NoteNameTable::textAt(-1), "");
}

} // namespace

// Tokens that the reader walks in place: long names outgrow the short-name room, "(" inside a
// name is skipped, and a 0 byte ends the duration letters as it ends a C text.
TEST(SongNoteModel, ReadsTokensGivenAsCharactersAndLength)
{
    // Forty characters, repeated with "y" added in a chord, so that two long names differ only at
    // their end.
    const std::string longName(40, 'x');
    const struct {
        std::string token;
        std::vector<std::string> names;
        int beats;
    } cases[] = {
        {longName + "[K]", {longName}, 16},
        {"(" + longName + "&" + longName + "y)[L]", {longName, longName + "y"}, 8},
        {"c(1[K]", {"c1"}, 16},
        {std::string("c1[K\0L]", 7), {"c1"}, 16},
        {std::string("a\0b[K]", 6), {std::string("a\0b", 3)}, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.token);
        // Passing the length keeps bytes after a 0 in the token. "c1[K\0L]" is 7 bytes long and
        // counts 16 for "K", not 24, yet getNoteStr() still returns all 7.
        std::unique_ptr<SongNoteModel> note(SongNoteModel::create(c.token.data(), c.token.size()));
        EXPECT_EQ(note->getNoteNames(), c.names);
        EXPECT_EQ(note->getNoteBeats(), c.beats);
        EXPECT_EQ(note->getNoteStr(), c.token);
    }
    std::unique_ptr<SongNoteModel> none(SongNoteModel::create(nullptr, 5));
    EXPECT_TRUE(none->getNoteNames().empty());
    EXPECT_EQ(none->getNoteStr(), "");
}

namespace {

// A repeated token reads to what it read the first time, whether it stands alone or at the
// start of a longer text, also when tokens differ only in their last or sixteenth character,
// or in bytes past their end.
TEST(SongNoteModel, RepeatedTokensReadTheSameAsTheFirstTime)
{
    // "(c1&e1&g1)[KLMN]" is exactly 16 characters long. The token ending in "[KLMNO]" shares its
    // first 15 and has "O" where the shorter one has "]", so comparing too few characters would
    // mix up 30 and 31 beats.
    const struct {
        std::string token;
        int beats;
        std::vector<std::string> names;
    } cases[] = {
        {"c1[K]", 16, {"c1"}},
        {"c1[L]", 8, {"c1"}},
        {"c1[KL]", 24, {"c1"}},
        {std::string("c1[K\0L]", 7), 16, {"c1"}},
        {"(c1&e1&g1)[J]", 32, {"c1", "e1", "g1"}},
        {"(c1&e1&g1)[K]", 16, {"c1", "e1", "g1"}},
        {"(c1&e1&g1)[KLMN]", 30, {"c1", "e1", "g1"}},
        {"(c1&e1&g1)[KLMNO]", 31, {"c1", "e1", "g1"}},
        {"(c1&e1&g2)[KLMN]", 30, {"c1", "e1", "g2"}},
        {"zz9[K]", 16, {"zz9"}},
    };
    // The leading "," ends the token under test. What follows are bytes that must not change its
    // result.
    const std::string filler = ",(c2&e2&g2)[KLMNO],(c2&e2&g2)[KLMNO]";
    // The second round reads each token again after all the others have been read, so a result
    // mixed up with another token's would show.
    for (int round = 0; round < 2; ++round) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.token);
            std::unique_ptr<SongNoteModel> alone(SongNoteModel::create(c.token.data(), c.token.size()));
            const std::string text = c.token + filler;
            SongPeriodModel period;
            const SongNoteModel* inText = period.readMainNote(text.data(), text.size());
            ASSERT_NE(inText, nullptr);
            // The two notes have different owners: the unique_ptr deletes one, while the period
            // holds the other, which the test must not delete.
            const SongNoteModel* const notes[] = {alone.get(), inText};
            for (const SongNoteModel* note : notes) {
                EXPECT_EQ(note->getNoteBeats(), c.beats);
                EXPECT_EQ(note->getNoteNames(), c.names);
                EXPECT_EQ(note->getLength(), static_cast<float>(c.names.size()));
                EXPECT_EQ(note->getNoteStr(), c.token);
            }
        }
    }
}

} // namespace
