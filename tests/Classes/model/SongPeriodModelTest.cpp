#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "model/SongNoteModel.h"
#include "model/SongPeriodModel.h"

namespace {

// Every token read from a voice text, where it ends at the next ",", gives the note that the
// token read alone gives.
TEST(SongPeriodModel, ReadsEachTokenOfAVoiceAsTheTokenAlone)
{
    const std::string longName(40, 'x');
    const std::vector<std::string> tokens = {
        "c1[L]", "(c1&e1&g1)[J]", "O[K]", "mute[K]", "empty[K]", "c1[L]e1[L]", "(c1&)[L]", "(c1&e1)",
        "A<B>c1[M]", "[L]", "c1", "c(1[K]", "c]1[K]", "zz9[K]", "(c1&zz9&e1)[K]",
        "(c1&d1&e1&f1&g1&a1&b1)[K]", longName + "[K]", "c1[K&]", "#A-2[GHIJKLMNO]",
    };
    std::string voice;
    for (const std::string& token : tokens)
        voice += token + ",";

    SongPeriodModel period;
    size_t start = 0;
    for (size_t i = 0; i < tokens.size(); ++i) {
        SCOPED_TRACE(tokens[i]);
        SongNoteModel* read = period.readMainNote(voice.data() + start, voice.size() - start);
        ASSERT_NE(read, nullptr);
        std::unique_ptr<SongNoteModel> alone(SongNoteModel::create(tokens[i]));
        EXPECT_EQ(read->getNoteStr(), tokens[i]);
        EXPECT_EQ(read->getNoteNames(), alone->getNoteNames());
        EXPECT_EQ(read->getLength(), alone->getLength());
        EXPECT_EQ(read->getNoteBeats(), alone->getNoteBeats());
        EXPECT_EQ(read->getIsEmpty(), alone->getIsEmpty());
        EXPECT_EQ(read->toJson(), alone->toJson());
        EXPECT_EQ(read->getPeriodModel(), &period);
        EXPECT_EQ(read->getTileIndex(), static_cast<int>(i));
        EXPECT_EQ(period.getMainNote(static_cast<int>(i)), read);
        start += tokens[i].size() + 1;
    }
    EXPECT_EQ(period.getMainLength(), static_cast<int>(tokens.size()));
}

// A whole voice read in one call, empty pieces skipped, gives the notes its tokens give alone:
// the first time and again, into an empty voice and into one with room for only five more
// (the rest refused).
TEST(SongPeriodModel, ReadsAWholeVoiceAsItsTokensAlone)
{
    const std::vector<std::string> tokens = {
        "c1[L]", "(c1&e1&g1)[J]", "O[K]", "mute[K]", "#A-2[GHIJKLMNO]", "zz9[K]", "(c1&d1&e1&f1&g1&a1&b1)[K]",
        "c1[L]", "d1[KL]", "c(1[K]", std::string(20, 'x') + "[K]", "e1[M]",
    };
    std::string voice = ",";
    for (const std::string& token : tokens)
        voice += token + ",,";
    voice.pop_back();
    struct Case {
        const char* name;
        int filled; // notes already in the voice
    };
    const Case cases[] = {
        {"an empty voice", 0},
        {"room for five", SongPeriodModel::MAX_NOTES - 5},
    };
    SongNoteModel outside;
    for (const Case& c : cases) {
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(std::string(c.name) + (pass == 0 ? ", first read" : ", read again"));
            // Read from a copy that is gone before the notes are looked at.
            auto text = std::make_unique<std::string>(voice);
            auto* period = new SongPeriodModel();
            for (int i = 0; i < c.filled; ++i)
                ASSERT_TRUE(period->addMainNote(&outside));
            const int read = std::min(static_cast<int>(tokens.size()), SongPeriodModel::MAX_NOTES - c.filled);
            EXPECT_EQ(period->readMainVoice(text->data(), text->size()), read == static_cast<int>(tokens.size()));
            text.reset();
            ASSERT_EQ(period->getMainLength(), c.filled + read);
            for (int i = 0; i < read; ++i) {
                SCOPED_TRACE(tokens[static_cast<size_t>(i)]);
                const SongNoteModel* note = period->getMainNote(c.filled + i);
                ASSERT_NE(note, nullptr);
                std::unique_ptr<SongNoteModel> alone(SongNoteModel::create(tokens[static_cast<size_t>(i)]));
                EXPECT_EQ(note->getNoteStr(), tokens[static_cast<size_t>(i)]);
                EXPECT_EQ(note->getNoteNames(), alone->getNoteNames());
                EXPECT_EQ(note->getLength(), alone->getLength());
                EXPECT_EQ(note->getNoteBeats(), alone->getNoteBeats());
                EXPECT_EQ(note->getIsEmpty(), alone->getIsEmpty());
                EXPECT_EQ(note->getPeriodModel(), period);
                EXPECT_EQ(note->getTileIndex(), c.filled + i);
            }
            period->release();
        }
    }
}

// Notes read and notes added by pointer share a voice, which holds MAX_NOTES at most: a full
// voice refuses both, and the notes already in it stay where they are.
TEST(SongPeriodModel, AFullVoiceRefusesReadAndAddedNotes)
{
    const std::string voice = "c1[K],d1[K]";
    SongNoteModel outside;
    SongPeriodModel period;
    SongNoteModel* first = period.readMainNote(voice.data(), voice.size());
    ASSERT_NE(first, nullptr);
    SongNoteModel* second = period.readSecondNote(voice.data() + 6, voice.size() - 6);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getTileIndex(), 0); // second notes keep TileIndex 0
    EXPECT_EQ(period.getMainLength(), 1);

    for (int i = 1; i < SongPeriodModel::MAX_NOTES; ++i)
        ASSERT_TRUE(period.addMainNote(&outside));
    EXPECT_FALSE(period.addMainNote(&outside));
    EXPECT_EQ(period.readMainNote(voice.data(), voice.size()), nullptr);
    EXPECT_EQ(period.getMainLength(), SongPeriodModel::MAX_NOTES);
    EXPECT_EQ(period.getMainNote(0), first);
    EXPECT_EQ(period.getMainNote(SongPeriodModel::MAX_NOTES - 1), &outside);
    EXPECT_EQ(period.getSecondNote(0), second);
    EXPECT_EQ(period.getSecondNote(1), nullptr);
}

// A tile may retain a note past its period: the note stays whole until its own last release,
// and copies of it are notes of their own.
TEST(SongPeriodModel, ARetainedNoteOutlivesItsPeriod)
{
    const std::string voice = "(c1&zz9)[K],e1[L]";
    SongPeriodModel* period = new SongPeriodModel();
    SongNoteModel* kept = period->readMainNote(voice.data(), voice.size());
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(period->readMainNote(voice.data() + 12, voice.size() - 12), nullptr);
    kept->retain();
    SongNoteModel copy;
    copy = *kept;
    std::unique_ptr<SongNoteModel> created(SongNoteModel::create(*kept));
    period->release();

    EXPECT_EQ(kept->getNoteNames(), (std::vector<std::string>{"c1", "zz9"}));
    EXPECT_EQ(kept->getNoteStr(), "(c1&zz9)[K]");
    EXPECT_EQ(copy.toJson(), "(c1&zz9)[K]");
    kept->release();
    EXPECT_EQ(created->getNoteNames(), (std::vector<std::string>{"c1", "zz9"}));
    EXPECT_EQ(copy.getNoteName(1), "zz9");
}

// A length set higher through the setter leaves places that hold no note below the next one.
TEST(SongPeriodModel, ANoteAddedPastALongerLengthLeavesEmptyPlacesBelowIt)
{
    SongPeriodModel period;
    SongNoteModel added;
    period.setMainLength(2);
    ASSERT_TRUE(period.addMainNote(&added));
    period.setSecondLength(1);
    SongNoteModel* read = period.readSecondNote("c1[K]", 5);

    EXPECT_EQ(period.getMainNote(0), nullptr);
    EXPECT_EQ(period.getMainNote(1), nullptr);
    EXPECT_EQ(period.getMainNote(2), &added);
    EXPECT_EQ(period.getMainLength(), 3);
    EXPECT_EQ(period.getSecondNote(0), nullptr);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(period.getSecondNote(1), read);
}

// A note the period read stays held by it when a shorter length set through the setter lets
// a later note take its place, and goes with the period (a leak or an early release shows here
// and under the leak checker).
TEST(SongPeriodModel, AReadNoteWhosePlaceIsTakenStaysHeldUntilThePeriodGoes)
{
    const std::string voice = "c1[K],e1[L]";
    SongPeriodModel* period = new SongPeriodModel();
    ASSERT_TRUE(period->readMainVoice(voice.data(), voice.size()));
    SongNoteModel* first = period->getMainNote(0);
    first->retain();
    period->setMainLength(0);
    SongNoteModel* taking = period->readMainNote("g1[M]", 5);

    ASSERT_NE(taking, nullptr);
    EXPECT_EQ(period->getMainNote(0), taking);
    EXPECT_EQ(period->getMainLength(), 1);
    EXPECT_EQ(first->getReferenceCount(), 2u);
    period->release();
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_EQ(first->getNoteStr(), "c1[K]");
    first->release();
}

} // namespace

namespace {

// The tokens of the notes a period read outlive the text they were read from and the period
// itself, in the notes, in their copies and in copies assigned over.
TEST(SongPeriodModel, TokensOutliveTheirTextAndThePeriod)
{
    SongPeriodModel* period = new SongPeriodModel();
    std::unique_ptr<std::string> voice(new std::string("(c1&zz9)[K],e1[L],g1[M],(c1&e1&g1&b1)[J]"));
    SongNoteModel* kept = period->readMainNote(voice->data(), voice->size());
    SongNoteModel* second = period->readMainNote(voice->data() + 12, voice->size() - 12);
    SongNoteModel* third = period->readMainNote(voice->data() + 18, voice->size() - 18);
    SongNoteModel* apart = period->readSecondNote(voice->data() + 24, voice->size() - 24);
    ASSERT_TRUE(kept != nullptr && second != nullptr && third != nullptr && apart != nullptr);
    voice.reset();

    EXPECT_EQ(apart->getNoteStr(), "(c1&e1&g1&b1)[J]");
    EXPECT_EQ(apart->getNoteStrLength(), 16u);
    *third = *kept;
    EXPECT_EQ(third->getNoteStr(), "(c1&zz9)[K]");
    EXPECT_EQ(third->getNoteNames(), (std::vector<std::string>{"c1", "zz9"}));
    *kept = *apart;
    EXPECT_EQ(kept->getNoteStr(), "(c1&e1&g1&b1)[J]");
    *kept = *third;
    kept->retain();
    SongNoteModel copy(*second);
    SongNoteModel assigned;
    assigned = *kept;
    assigned = *second;
    SongNoteModel renamed(*second);
    renamed.setNoteStr("a1[K]");
    period->release();

    EXPECT_EQ(kept->getNoteStr(), "(c1&zz9)[K]");
    EXPECT_EQ(kept->getNoteNames(), (std::vector<std::string>{"c1", "zz9"}));
    EXPECT_EQ(copy.getNoteStr(), "e1[L]");
    EXPECT_EQ(assigned.getNoteStr(), "e1[L]");
    EXPECT_EQ(renamed.getNoteStr(), "a1[K]");
    kept->release();
    EXPECT_EQ(copy.getNoteStr(), "e1[L]");
    EXPECT_EQ(copy.toJson(), "e1[L]");
}

} // namespace
