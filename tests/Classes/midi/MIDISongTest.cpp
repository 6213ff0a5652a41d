/*
 * Builds small MIDI files byte by byte and checks how MIDISong reads, times, plays, extracts and
 * steps through them; the variable-length helpers and the Mapper have tests of their own at the
 * end. Event bytes go through fileOf, which puts the header and track chunks around them, then
 * through parse, after which the tests read the song's tracks and events. Parse errors arrive in
 * boxes through the message box presenter, and played events arrive in the fixture's Java record.
 * The Mapper is one shared instance, so tests that fill it must destroy it afterwards.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/MessageBox.h"
#include "midi/MIDIMeta.h"
#include "midi/MIDINote.h"
#include "midi/MIDISong.h"
#include "midi/MIDISystem.h"
#include "midi/MIDITrack.h"
#include "midi/Mapper.h"
#include "midi/MidiHelpers.h"
#include "tests/Classes/data/SongFixture.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Takes ints so that values above 127 and shifted sizes need no cast at the call; only the low 8
// bits of each are kept.
void append(Bytes& bytes, std::initializer_list<int> values)
{
    for (int v : values)
        bytes.push_back(static_cast<unsigned char>(v));
}

// Returns void because ASSERT_TRUE can only leave such a function. A failed assertion ends this
// helper, not the test that called it.
void appendVarLen(Bytes& bytes, uint32_t value)
{
    unsigned char buffer[4];
    unsigned char* p = buffer;
    // EncodeVarLen moves p past the bytes it wrote, so buffer to p is the encoded value: 480
    // becomes 0x83 0x60.
    ASSERT_TRUE(EncodeVarLen(p, buffer + 4, value));
    bytes.insert(bytes.end(), buffer, p);
}

// The chunk length is fixed at 6, followed by three big-endian 16-bit values; a division of 480 is
// written as 0x01 0xE0.
Bytes header(int format, int tracks, int division)
{
    Bytes bytes = {'M', 'T', 'h', 'd', 0, 0, 0, 6};
    append(bytes, {0, format, tracks >> 8, tracks & 0xFF, division >> 8, division & 0xFF});
    return bytes;
}

// Writes the true size as a big-endian 32-bit length, so a track with damaged events still has a
// correct chunk around them and the damage alone is tested.
void appendTrack(Bytes& file, const Bytes& events)
{
    append(file, {'M', 'T', 'r', 'k'});
    const uint32_t n = static_cast<uint32_t>(events.size());
    append(file, {int(n >> 24), int((n >> 16) & 0xFF), int((n >> 8) & 0xFF), int(n & 0xFF)});
    file.insert(file.end(), events.begin(), events.end());
}

Bytes fileOf(const std::vector<Bytes>& tracks, int division = 480, int format = 1)
{
    Bytes file = header(format, static_cast<int>(tracks.size()), division);
    for (const Bytes& track : tracks)
        appendTrack(file, track);
    return file;
}

// Delta time 0, then the end-of-track meta event with a length of 0.
const Bytes kEndOfTrack = {0x00, 0xFF, 0x2F, 0x00};

class MIDISongTest : public songstest::SongFixture {
protected:
    void SetUp() override
    {
        SongFixture::SetUp();
        // The presenter captures this fixture, so TearDown has to take it out before the fixture
        // is destroyed.
        engine::MessageBox::setPresenter(
            [this](const std::string& text, const std::string& title) { boxes.push_back(title + ": " + text); });
    }
    void TearDown() override
    {
        engine::MessageBox::setPresenter(nullptr);
        // Indices added by one test would otherwise still be in the shared Mapper for the next.
        Mapper::Destroy();
        SongFixture::TearDown();
    }
    // The file is often a temporary that is gone when the events are read, so the song must not
    // keep pointers into these bytes.
    bool parse(const Bytes& file) { return song.Parse(file.data(), file.size()); }

    std::vector<std::string> boxes;
    MIDISong song;
};

TEST_F(MIDISongTest, RefusesWhatIsNotAMidiFile)
{
    // Each case breaks one thing: the chunk name, the size, the header length, the format number,
    // or the track chunk.
    const struct {
        Bytes file;
        const char* box;
    } cases[] = {
        {Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 6, 0, 0, 0, 1, 1, 0xE0}, "Error: This is not a MIDI file."},
        {Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0}, "Error: This is not a MIDI file."},  // too short
        {Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 7, 0, 0, 0, 1, 1, 0xE0}, "Error: This is not a MIDI file."},
        {fileOf({kEndOfTrack}, 480, 2), "Error: This is not MIDI specification 0 or 1."},
        {header(1, 1, 480), "Error: This is not a MIDI track."},  // the track chunk is missing
        {[] { Bytes f = header(0, 1, 480); append(f, {'M', 'T', 'r', 'x', 0, 0, 0, 0}); return f; }(),
         "Error: This is not a MIDI track."},
        {[] { Bytes f = header(0, 1, 480); append(f, {'M', 'T', 'r', 'k', 0x7F, 0xFF, 0xFF, 0xFF, 0}); return f; }(),
         "Error: This is not a MIDI track."},  // longer than the file
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        boxes.clear();
        EXPECT_FALSE(parse(c.file));
        EXPECT_FALSE(song.IsParsed());
        // Exactly one box per refusal. The same song object goes through every case, so a failed
        // parse must also leave it ready for another.
        EXPECT_EQ(boxes, std::vector<std::string>{c.box});
    }
    EXPECT_FALSE(song.Parse(nullptr, 0));
}

TEST_F(MIDISongTest, DamagedEventsFailTheirTrack)
{
    // The lengths matter most here: 0x81 0x00 claims 128 bytes where one follows, and 0x8F 0xFF
    // 0xFF 0x7F claims 33,554,431. A length has to be checked against what is left of the track
    // before it is used.
    const Bytes damaged[] = {
        {0x00, 0x90, 60},                    // note-on cut short
        {0x00, 0x40, 0x40},                  // data byte with no running status
        {0x00, 0xFF, 0x03, 0x81, 0x00, 'a'}, // meta longer than the track
        {0x00, 0xF0, 0x8F, 0xFF, 0xFF, 0x7F}, // system exclusive of 32 MB in a 6-byte track
        {0xFF, 0xFF, 0xFF, 0xFF, 0x7F},      // delta time of 5 bytes
        {0x80},                              // delta time cut short
    };
    for (const Bytes& events : damaged) {
        boxes.clear();
        // The damaged track comes second, after a good one, so one bad track is enough to fail the
        // whole file.
        EXPECT_FALSE(parse(fileOf({kEndOfTrack, events})));
        EXPECT_EQ(boxes, std::vector<std::string>{"Error: Current parsing position has not been decoded"});
    }
}

TEST_F(MIDISongTest, ReadsEventsWithRunningStatus)
{
    Bytes events;
    append(events, {0x00, 0xFF, 0x03, 0x04, 'L', 'e', 'a', 'd'});  // track name
    append(events, {0x00, 0xC3, 41});                              // program change, channel 3
    append(events, {0x00, 0x93, 60, 100});                         // note-on
    // 60 is below 0x80 and so is data, which makes the previous status 0x93 apply again after a
    // delta of 96 ticks.
    append(events, {0x60, 60, 0});                                 // running status, velocity 0: a note-off
    // Five more deltas and statuses in one row: control change, pitch bend after 16 ticks, channel
    // pressure and key pressure, all on channel 3.
    append(events, {0x00, 0xB3, 7, 90, 0x10, 0xE3, 0x00, 0x40, 0x00, 0xD3, 30, 0x00, 0xA3, 60, 10});
    // The 0xF1 status has no data and leaves no event in the list; the delta time that follows is
    // read as usual.
    append(events, {0x00, 0xF1, 0x00, 0xFF, 0x01, 0x02, 'h', 'i'});  // a stray system status, a text meta
    events.insert(events.end(), kEndOfTrack.begin(), kEndOfTrack.end());
    append(events, {0x12, 0x34});  // after the end of the track: never read
    ASSERT_TRUE(parse(fileOf({events})));
    const MIDITrack* track = song.Tracks()[0];
    EXPECT_EQ(std::wstring(track->TrackName()), L"Lead");
    EXPECT_EQ(track->NumNotes(), 2);
    EXPECT_EQ(track->NumEvents(), 8);  // program, control, bend, pressure, key pressure, 3 metas
    // The two notes and the eight other events make up the ten entries of the list.
    EXPECT_EQ(track->EventIndex(), 10);
    EXPECT_TRUE(track->ChannelUsed(3));
    // -1 starts the search, which gives the next used channel above its argument, and -1 again
    // when there is none.
    EXPECT_EQ(track->NextChannel(-1), 3);
    EXPECT_EQ(track->NextChannel(3), -1);
    const std::vector<MIDIEvent*>& list = track->Events();
    ASSERT_EQ(list.size(), 10u);
    // The casts rely on the order of the list: the track name is at 0, the program change at 1,
    // and the note pair at 2 and 3.
    const MIDINote* on = static_cast<const MIDINote*>(list[2]);
    const MIDINote* off = static_cast<const MIDINote*>(list[3]);
    EXPECT_EQ(on->EventType(), MIDIEvent::NOTE_ON);
    // The note takes the program last set on its channel, by the change just before it.
    EXPECT_EQ(on->Program(), 41);
    EXPECT_TRUE(on->IsViolinNote());  // program 41 is a violin program
    EXPECT_EQ(off->EventType(), MIDIEvent::NOTE_OFF);
    EXPECT_EQ(off->Channel(), 3);
    EXPECT_EQ(off->NoteNum(), 60);
    EXPECT_EQ(off->DeltaTime(), 0x60);
    // Run time is the sum of the deltas so far; everything before this note-off had a delta of 0.
    EXPECT_EQ(off->Runtime(), 0x60);
    // A quarter note of 480 ticks is 2 units of tile length, so 96 ticks give 0.4.
    EXPECT_FLOAT_EQ(off->TileLength(), 0x60 * 2.0f / 480);
    EXPECT_DOUBLE_EQ(off->Time(), 0x60 * 60.0 / (120 * 480));  // no tempo: 120 beats per minute
    EXPECT_EQ(list[4]->EventType(), MIDIEvent::CONTROL_CHANGE);
    EXPECT_EQ(list[5]->EventType(), MIDIEvent::PITCH_BEND);
    EXPECT_EQ(list[6]->EventType(), MIDIEvent::CHANNEL_PRESSURE);
    EXPECT_EQ(list[7]->EventType(), MIDIEvent::POLYPHONIC_KEY_PRESSURE);
    const MIDIMeta* text = static_cast<const MIDIMeta*>(list[8]);
    // A meta event reports its own meta type, 1 for text, and not a channel status value.
    EXPECT_EQ(text->EventType(), 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(text->Data()), text->Length()), "hi");
    EXPECT_EQ(song.TargetTrackIndex(), 0);  // the first track that ends on a violin program
    // Only the note-on is counted; its note-off belongs to the same note.
    EXPECT_EQ(song.ViolinNoteCount(), 1);

    int counts[128];
    track->UsedNotes(3, counts);
    EXPECT_EQ(counts[60], 1);
    // The second call must overwrite the whole array, or the 1 counted for channel 3 would remain.
    track->UsedNotes(0, counts);
    EXPECT_EQ(counts[60], 0);
}

TEST_F(MIDISongTest, TempoMapTimesEveryEvent)
{
    Bytes tempoTrack;
    append(tempoTrack, {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20});  // 500000 µs: 120 bpm
    // 960 ticks are two quarter notes of 0.5 s, which puts the tempo change at 1.0 s.
    appendVarLen(tempoTrack, 960);
    append(tempoTrack, {0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40});  // 1000000 µs: 60 bpm at 1.0 s
    tempoTrack.insert(tempoTrack.end(), kEndOfTrack.begin(), kEndOfTrack.end());
    Bytes notes;
    appendVarLen(notes, 960);
    append(notes, {0x90, 60, 80});
    appendVarLen(notes, 480);
    append(notes, {0x80, 60, 0});
    notes.insert(notes.end(), kEndOfTrack.begin(), kEndOfTrack.end());
    ASSERT_TRUE(parse(fileOf({tempoTrack, notes})));
    ASSERT_EQ(song.TempoChanges().size(), 2u);
    EXPECT_EQ(song.TempoChanges()[0].bpm, 120);
    EXPECT_EQ(song.TempoChanges()[1].bpm, 60);
    EXPECT_DOUBLE_EQ(song.TempoChanges()[1].start, 1.0);
    // The tempo changes stand in track 0 and time the notes of track 1 as well. The note-on falls
    // on the very tick of the change, at 1.0 s, and one quarter at 60 bpm brings the note-off to
    // 2.0 s.
    const std::vector<MIDIEvent*>& list = song.Tracks()[1]->Events();
    EXPECT_DOUBLE_EQ(list[0]->Time(), 1.0);
    EXPECT_DOUBLE_EQ(list[1]->Time(), 2.0);  // 480 ticks at 60 bpm
    EXPECT_DOUBLE_EQ(song.Tracks()[1]->EndTime(), 2.0);

    // A tempo of 0 µs is kept as -1 but times at the default tempo.
    Bytes zero;
    append(zero, {0x00, 0xFF, 0x51, 0x03, 0, 0, 0});
    appendVarLen(zero, 960);
    append(zero, {0x90, 60, 80});
    // This track has no end-of-track event; running out of bytes between two events also ends it
    // properly.
    ASSERT_TRUE(parse(fileOf({zero})));
    EXPECT_EQ(song.TempoChanges()[0].bpm, -1);
    // Entry 0 is the note, since the tempo event goes to the tempo map and not into the event
    // list. 960 ticks at 120 bpm are 1.0 s.
    EXPECT_DOUBLE_EQ(song.Tracks()[0]->Events()[0]->Time(), 1.0);

    // A division of 0 gives no time rather than dividing by it.
    ASSERT_TRUE(parse(fileOf({zero}, 0)));
    EXPECT_DOUBLE_EQ(song.Tracks()[0]->Events()[0]->Time(), 0.0);
}

TEST_F(MIDISongTest, SkipsLongSystemExclusiveWhole)
{
    Bytes events = {0x00, 0xF0};
    // 200 is encoded as 0x81 0x48. Taking the length from one byte would lose the place in the
    // track, and the note after the block would not be read correctly.
    appendVarLen(events, 200);  // two length bytes
    events.insert(events.end(), 200, 0x11);
    append(events, {0x00, 0x91, 64, 90});
    ASSERT_TRUE(parse(fileOf({events})));
    const std::vector<MIDIEvent*>& list = song.Tracks()[0]->Events();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->EventType(), MIDIEvent::SYSTEM_EXCLUSIVE);
    EXPECT_EQ(static_cast<const MIDISystem*>(list[0])->Length(), 200);
    const MIDINote* note = static_cast<const MIDINote*>(list[1]);
    EXPECT_EQ(note->Channel(), 1);
    EXPECT_EQ(note->NoteNum(), 64);
    EXPECT_EQ(note->Volume(), 90);
}

TEST_F(MIDISongTest, PlaysEventsOnTime)
{
    Bytes events;
    append(events, {0x00, 0xC0, 27, 0x00, 0x90, 60, 80});
    appendVarLen(events, 480);  // 0.5 s
    append(events, {0x80, 60, 0, 0x00, 0x90, 62, 80});
    events.insert(events.end(), kEndOfTrack.begin(), kEndOfTrack.end());
    ASSERT_TRUE(parse(fileOf({events})));
    // Play starts the clock, and the updates below add up their steps: 0.1, 0.4 and then 0.5 s.
    song.Play();
    EXPECT_FALSE(song.PlayUpdate(0.1, true, true));
    EXPECT_EQ(java.take(), (std::vector<std::string>{"program 0 27", "noteOn 0 60 80"}));
    EXPECT_TRUE(song.isNoteOn(0, 60));
    EXPECT_FALSE(song.PlayUpdate(0.3, true, true));
    EXPECT_TRUE(java.take().empty());
    // The last events are due at exactly 0.5 s and go out in this update, note-off before note-on
    // as in the file. The result is true because no events remain.
    EXPECT_TRUE(song.PlayUpdate(0.1, true, true));
    EXPECT_EQ(java.take(), (std::vector<std::string>{"noteOff 0 60 0", "noteOn 0 62 80"}));
    EXPECT_FALSE(song.isNoteOn(0, 60));
    // Note 62 has no note-off in the file, so stopping must send one, with velocity 0, or it would
    // go on sounding.
    song.StopAllTracks();
    EXPECT_EQ(java.take(), (std::vector<std::string>{"noteOff 0 62 0"}));
    // Controller 120 is the standard All Sound Off message; it goes to channel 0, the one this
    // track uses.
    song.Tracks()[0]->TurnOffAllNotes();
    EXPECT_EQ(java.take(), (std::vector<std::string>{"control 0 120 0"}));
    EXPECT_EQ(song.Tracks()[0]->RealTime(), 1000000.0);

    // Without notes, only the other events are sent.
    song.Play();
    // One step covers the whole song. The program change goes out again, so Play begins at the
    // first event even after a stop.
    EXPECT_TRUE(song.PlayUpdate(1.0, true, false));
    EXPECT_EQ(java.take(), (std::vector<std::string>{"program 0 27"}));
}

TEST_F(MIDISongTest, ExtractsMappedNotes)
{
    Bytes events;
    append(events, {0x00, 0x90, 60, 80, 0x00, 0x90, 61, 70});
    appendVarLen(events, 480);
    append(events, {0x80, 60, 5, 0x00, 0x90, 61, 90});  // 61 again: the first 61 closes
    appendVarLen(events, 480);
    append(events, {0x80, 61, 0});
    ASSERT_TRUE(parse(fileOf({events})));
    Mapper* mapper = Mapper::Map();
    mapper->AddIndex(60, 1);
    mapper->AddIndex(61, 2);
    unsigned char noteMap[128];
    // 255 marks a pitch as left out; only 61 gets an entry, so the notes at 60 are not extracted.
    std::fill(std::begin(noteMap), std::end(noteMap), 255);
    noteMap[61] = 0;
    std::vector<MIDINoteGame> notes;
    int count = 0;
    double endTime = 0;
    song.ExtractNotes(notes, count, noteMap, endTime);
    // The count takes in all three note-ons, 60 and twice 61, while the list holds just the two at
    // 61.
    EXPECT_EQ(count, 3);
    EXPECT_DOUBLE_EQ(endTime, 1.0);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_DOUBLE_EQ(notes[0].mStartTime, 0.0);
    EXPECT_DOUBLE_EQ(notes[0].mStopTime, 0.5);
    EXPECT_EQ(notes[0].mOnStatus, 0x90);
    // No note-off for the first 61 exists in the file. The repeated note-on at 0.5 s closes it,
    // with an off status and velocity 0 filled in.
    EXPECT_EQ(notes[0].mOffStatus, 0x80);
    EXPECT_EQ(notes[0].mOffVelocity, 0);
    EXPECT_DOUBLE_EQ(notes[1].mStartTime, 0.5);
    EXPECT_DOUBLE_EQ(notes[1].mStopTime, 1.0);
    EXPECT_EQ(notes[1].mVelocity, 90);
}

TEST_F(MIDISongTest, StepsViolinNotes)
{
    Bytes events;
    // Program 40 makes this a violin track, so its three notes are the ones counted and stepped
    // below.
    append(events, {0x00, 0xC0, 40, 0x00, 0x90, 60, 80});
    appendVarLen(events, 240);
    append(events, {0x80, 60, 0});
    appendVarLen(events, 240);  // a rest before the next note: its tile spans from the last note-off
    append(events, {0x90, 62, 80});
    appendVarLen(events, 240);
    append(events, {0x80, 62, 0, 0x00, 0x90, 64, 80});
    appendVarLen(events, 240);
    append(events, {0x80, 64, 0});
    ASSERT_TRUE(parse(fileOf({events})));
    EXPECT_EQ(song.ViolinNoteCount(), 3);
    MIDINote on, off;
    float tileLength = 0;
    bool finished = false;
    // Each call gives a note-on together with its note-off and moves on to the next pair.
    ASSERT_TRUE(song.nextVoilinNote(on, off, tileLength, finished));
    EXPECT_EQ(on.NoteNum(), 60);
    EXPECT_EQ(off.NoteNum(), 60);
    EXPECT_FALSE(finished);
    ASSERT_TRUE(song.nextVoilinNote(on, off, tileLength, finished));
    EXPECT_EQ(on.NoteNum(), 62);
    // Note 62 starts at tick 480 and the last note-off was at tick 240, so the tile length is 240
    // * 2 / 480 = 1.0.
    EXPECT_FLOAT_EQ(tileLength, (480 - 240) * 2.0f / 480);
    ASSERT_TRUE(song.nextVoilinNote(on, off, tileLength, finished));
    EXPECT_EQ(on.NoteNum(), 64);
    // finished is set along with the last note, not by a further call that finds nothing.
    EXPECT_TRUE(finished);

    // Rewinds the song after the violin steps above, so that nextNote starts at note 60 again.
    song.Ready();
    std::vector<MIDIEvent*> others;
    ASSERT_TRUE(song.nextNote(on, off, others));
    EXPECT_EQ(others.size(), 1u);  // the program change, sent on the way
    EXPECT_EQ(on.NoteNum(), 60);
    // nextNote moves one note event at a time, so the note-off that nextVoilinNote gives along
    // with its note-on needs a second call here.
    ASSERT_TRUE(song.nextNote(on, off, others));
    EXPECT_EQ(off.NoteNum(), 60);
    EXPECT_EQ(off.EventType(), MIDIEvent::NOTE_OFF);
}

TEST(MidiHelpers, VariableLengthQuantities)
{
    // The values sit at the edges where the encoding grows: 0x7F is the largest in one byte and
    // 0x3FFF in two, while 0x80 and 0x4000 each need one more.
    const struct {
        uint32_t value;
        Bytes bytes;
    } cases[] = {
        {0, {0x00}}, {0x40, {0x40}}, {0x7F, {0x7F}}, {0x80, {0x81, 0x00}}, {0x2000, {0xC0, 0x00}},
        {0x3FFF, {0xFF, 0x7F}}, {0x4000, {0x81, 0x80, 0x00}}, {0x0FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        unsigned char buffer[4];
        unsigned char* p = buffer;
        ASSERT_TRUE(EncodeVarLen(p, buffer + 4, c.value));
        EXPECT_EQ(Bytes(buffer, p), c.bytes);
        const unsigned char* q = c.bytes.data();
        uint32_t decoded = 0;
        ASSERT_TRUE(DecodeVarLen(q, c.bytes.data() + c.bytes.size(), decoded));
        EXPECT_EQ(decoded, c.value);
        // The decoder must stop right behind the value, since the caller goes on reading the track
        // from there.
        EXPECT_EQ(q, c.bytes.data() + c.bytes.size());
    }
    unsigned char small[1];
    unsigned char* p = small;
    // 0x80 needs two bytes and the buffer has one. 0x10000000 needs more than the 28 bits that
    // four bytes can hold.
    EXPECT_FALSE(EncodeVarLen(p, small + 1, 0x80));
    EXPECT_FALSE(EncodeVarLen(p, small + 1, 0x10000000));
    const unsigned char cut[] = {0x81, 0x80};
    const unsigned char* q = cut;
    uint32_t value = 0;
    EXPECT_FALSE(DecodeVarLen(q, cut + 2, value));
    // Both bytes announce another one, so the value is incomplete, and a failed read leaves the
    // pointer where it was.
    EXPECT_EQ(q, cut);

    unsigned char word[4] = {1, 2, 3, 4};
    ChangeEndianLong(word);
    EXPECT_EQ(Bytes(word, word + 4), (Bytes{4, 3, 2, 1}));
    // Swaps only the first two bytes, 4 and 3; the rest of the word is not touched.
    ChangeEndianShort(word);
    EXPECT_EQ(Bytes(word, word + 2), (Bytes{3, 4}));
    wchar_t text[4];
    // The size of 4 includes the terminator, so three letters fit.
    COPYTCHAR(text, 4, L"violin");
    EXPECT_EQ(std::wstring(text), L"vio");
    EXPECT_EQ(toWChar("abc"), L"abc");
}

TEST(Mapper, MapsNotesToCodes)
{
    Mapper* mapper = Mapper::Map();
    mapper->InitMaps();
    // AddIndex returns the position given to the note: 0, 1, 2 in order of adding, not of pitch.
    EXPECT_EQ(mapper->AddIndex(60, 4), 0);
    EXPECT_EQ(mapper->AddIndex(64, 2), 1);
    EXPECT_EQ(mapper->AddIndex(62), 2);
    // 200 is above the highest MIDI note, 127, so it gets no position.
    EXPECT_EQ(mapper->AddIndex(200), Mapper::NONE);
    EXPECT_EQ(mapper->NoteIndex(64), 1);
    EXPECT_EQ(mapper->NoteIndex(65), Mapper::NONE);
    EXPECT_EQ(mapper->NoteCount(0), 4);
    EXPECT_EQ(std::wstring(mapper->NoteCountS(1)), L"2");
    // Note 62 was added without a count and shows "use"; position 9 is not taken and gives an
    // empty text.
    EXPECT_EQ(std::wstring(mapper->UseS(2)), L"use");
    EXPECT_EQ(std::wstring(mapper->UseS(9)), L"");

    // MIDI codes: the note at position 0 takes 64's code, and 64 takes 60's old one.
    EXPECT_EQ(std::wstring(mapper->MIDIS(0)), L"");
    // Codes are exchanged rather than overwritten, so no two notes share one. The text is empty
    // while a note has its own number as code and shows "64" afterwards.
    mapper->MIDICode(0, 64);
    EXPECT_EQ(mapper->CodeMIDI(64), 60);
    EXPECT_EQ(mapper->CodeMIDI(60), 64);
    EXPECT_EQ(std::wstring(mapper->MIDIS(0)), L"64");
    EXPECT_EQ(mapper->FindMIDI(60), 1);
    EXPECT_EQ(mapper->FindMIDI(99), Mapper::NONE);

    mapper->SetKey(62, 'a');
    mapper->SetGamepad(64, 3);
    // Keys are set by note number, but FindKey returns the position, 2, and CodeKey the note, 62.
    EXPECT_EQ(mapper->FindKey('a'), 2);
    EXPECT_EQ(mapper->CodeKey('a'), 62);
    EXPECT_EQ(mapper->CodeGamepad(3), 64);
    EXPECT_EQ(mapper->FindGamepad(7), Mapper::NONE);
    EXPECT_EQ(std::wstring(mapper->GamepadS(1)), L"3");
    EXPECT_EQ(std::wstring(mapper->GamepadS(0)), L"");
    mapper->ClearKeys();
    EXPECT_EQ(mapper->FindKey('a'), Mapper::NONE);

    int low = 0, high = 0, count = 0;
    bool ascending = true;
    mapper->FindRange(low, high, ascending, count);
    EXPECT_EQ(low, 60);
    EXPECT_EQ(high, 64);
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(ascending);  // 60, 64, 62
    // Exchanging positions 1 and 2 gives 60, 62, 64, which is ascending.
    mapper->SwapIndices(1, 2);
    mapper->FindRange(low, high, ascending, count);
    EXPECT_TRUE(ascending);
    // The search begins behind its argument, so -1 finds position 0, and nothing follows position
    // 2, the last one used.
    EXPECT_EQ(mapper->GetUsedInd(-1), 0);
    EXPECT_EQ(mapper->GetUsedInd(2), Mapper::NONE);
    EXPECT_TRUE(mapper->LoadMap("x") && mapper->SaveMap("x"));
    // This test has no fixture to clean up after it, so it removes the shared instance itself.
    Mapper::Destroy();
}

} // namespace
