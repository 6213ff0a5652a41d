/*
 * Checks which Java calls the MIDI events make when sent, and how the driver ends the notes it
 * starts. The fixture's Java side records calls as text such as "noteOn 0 60 80", and java.take()
 * hands over the lines gathered so far and empties the record. playOneNote sends the note-on at
 * once and keeps the note pending; onNoteOffUpdate ages pending notes and sends a note-off once
 * two seconds have passed. That update comes from a timer after startNoteOffUpdate, or directly
 * from a test that wants exact time steps.
 */
#include "midi/MIDIChanDouble.h"
#include "midi/MIDIChanSingle.h"
#include "midi/MIDIMeta.h"
#include "midi/MIDINote.h"
#include "midi/MIDISystem.h"
#include "tests/Classes/data/SongFixture.h"

namespace {

using MIDIDriverTest = songstest::SongFixture;

TEST_F(MIDIDriverTest, EventsSendThemselves)
{
    MIDINote violin(2, MIDIEvent::NOTE_ON, 64, 118);
    // The violin mark adds 10 to the volume at sending, capped at 127: 118 and 117 both go out as
    // 127, and 110 as 120.
    violin.IsViolinNote(true);
    violin.SendMSG(nullptr);
    violin.Volume(117);
    violin.SendMSG(nullptr);
    violin.Volume(110);
    violin.SendMSG(nullptr);
    // With the mark gone, the same note sends 110, so the boost was never written back into the
    // stored volume.
    violin.IsViolinNote(false);
    violin.SendMSG(nullptr);
    MIDINote(2, MIDIEvent::NOTE_OFF, 64, 5).SendMSG(nullptr);
    MIDINote(2, MIDIEvent::CONTROL_CHANGE, 64, 5).SendMSG(nullptr);  // not a note type: nothing
    MIDIChanSingle(0, MIDIEvent::PROGRAM_CHANGE, 27).SendMSG(nullptr);
    MIDIChanSingle(3, MIDIEvent::CHANNEL_PRESSURE, 40).SendMSG(nullptr);
    MIDIChanSingle(3, MIDIEvent::NOTE_ON, 40).SendMSG(nullptr);
    MIDIChanDouble(1, MIDIEvent::POLYPHONIC_KEY_PRESSURE, 60, 70).SendMSG(nullptr);
    MIDIChanDouble(1, MIDIEvent::CONTROL_CHANGE, 7, 100).SendMSG(nullptr);
    MIDIChanDouble(1, MIDIEvent::PITCH_BEND, 0, 64).SendMSG(nullptr);
    MIDIChanDouble(1, MIDIEvent::PROGRAM_CHANGE, 0, 64).SendMSG(nullptr);
    MIDISystem(MIDIEvent::SYSTEM_EXCLUSIVE, 0, nullptr).SendMSG(nullptr);
    MIDIMeta(3, 0, nullptr).SendMSG(nullptr);
    // Fifteen sends leave ten lines. A class stays silent for a type it doesn't handle, such as a
    // single-byte event with NOTE_ON or a two-byte one with PROGRAM_CHANGE, and system and meta
    // events send nothing.
    EXPECT_EQ(java.take(), (std::vector<std::string>{"noteOn 2 64 127", "noteOn 2 64 127", "noteOn 2 64 120",
                                                     "noteOn 2 64 110", "noteOff 2 64 5", "program 0 27",
                                                     "pressure 3 40", "keyPressure 1 60 70", "control 1 7 100",
                                                     "pitchBend 1 0 64"}));
    EXPECT_EQ(MIDISystem().Channel(), MIDIEvent::NO_CHANNEL);
    EXPECT_TRUE(violin.IsNoteEv());
    EXPECT_FALSE(MIDIMeta().IsNoteEv());
}

TEST_F(MIDIDriverTest, NoteCloneAndAssignment)
{
    MIDINote note(4, MIDIEvent::NOTE_ON, 61, 90);
    note.Time(1.5);
    note.Program(41);
    note.DeltaTime(120);
    note.Runtime(960);
    note.TileLength(0.5f);
    note.IsViolinNote(true);
    // clone() returns a new object that the caller owns, hence the unique_ptr.
    std::unique_ptr<MIDINote> copy(note.clone());
    EXPECT_EQ(copy->EventType(), MIDIEvent::NOTE_ON);
    EXPECT_EQ(copy->Time(), 1.5);
    EXPECT_EQ(copy->Channel(), 4);
    EXPECT_EQ(copy->NoteNum(), 61);
    EXPECT_EQ(copy->Volume(), 90);
    EXPECT_EQ(copy->Program(), 41);
    EXPECT_EQ(copy->DeltaTime(), 120);
    EXPECT_EQ(copy->TileLength(), 0.5f);
    EXPECT_EQ(copy->Runtime(), 0);       // a clone keeps no run time
    EXPECT_FALSE(copy->IsViolinNote());  // nor the violin mark
    MIDINote assigned;
    // Unlike clone(), assignment carries over the run time and the violin mark, so the two are not
    // interchangeable.
    assigned = note;
    EXPECT_EQ(assigned.Runtime(), 960);
    EXPECT_TRUE(assigned.IsViolinNote());
}

TEST_F(MIDIDriverTest, NotesEndAfterTheirLife)
{
    MIDIDriver* driver = MIDIDriver::getInstance();
    EXPECT_EQ(driver->getJavaClassName(), AppJavaPackage::MIDI_DRIVE_LIBRARY);
    driver->startNoteOffUpdate();
    driver->playOneNote(0, 60, 80);
    EXPECT_EQ(java.take(), (std::vector<std::string>{"noteOn 0 60 80"}));
    int frames = 0;
    // take() empties the record, so the loop ends on the frame where the note-off arrives; 600
    // frames bound the wait if it never does.
    while (java.take().empty() && frames < 600) {
        step();
        ++frames;
    }
    // Two seconds, within one timer step of 0.1 s.
    EXPECT_GE(frames, 120);
    // 120 frames are the two seconds, 6 more are one timer step of 0.1 s, and one frame is left as
    // margin.
    EXPECT_LE(frames, 127);
    EXPECT_EQ(driver->getPendingNoteCount(), 0u);
}

TEST_F(MIDIDriverTest, NoteOffsFollowTheStartOrder)
{
    MIDIDriver* driver = MIDIDriver::getInstance();
    // The two notes share channel and pitch and differ in volume, which is how the note-offs below
    // are told apart.
    driver->playOneNote(0, 60, 80);
    driver->onNoteOffUpdate(1.0f);
    driver->playOneNote(0, 60, 70);
    java.take();
    // The first note is now 2.05 s old and ends; the second, begun a second later, is at 1.05 s.
    driver->onNoteOffUpdate(1.05f);
    EXPECT_EQ(java.take(), (std::vector<std::string>{"noteOff 0 60 80"}));
    // The second note reaches 1.95 s, just short of its end; the next 0.2 s take it to 2.15 s.
    driver->onNoteOffUpdate(0.9f);
    EXPECT_TRUE(java.take().empty());
    driver->onNoteOffUpdate(0.2f);
    EXPECT_EQ(java.take(), (std::vector<std::string>{"noteOff 0 60 70"}));
    driver->onNoteOffUpdate(0.1f);  // nothing pending: nothing happens
    EXPECT_TRUE(java.take().empty());

    // A step longer than the whole life ends a note at once.
    driver->playOneNote(1, 62, 80);
    driver->onNoteOffUpdate(5.0f);
    EXPECT_EQ(java.take(), (std::vector<std::string>{"noteOn 1 62 80", "noteOff 1 62 80"}));
}

TEST_F(MIDIDriverTest, WithoutTheTimerNotesStayPending)
{
    MIDIDriver* driver = MIDIDriver::getInstance();
    driver->playOneNote(0, 60, 80);
    // 300 frames are five seconds, well past a note's life, so without startNoteOffUpdate nothing
    // ages the pending note.
    step(300);
    EXPECT_EQ(java.take(), (std::vector<std::string>{"noteOn 0 60 80"}));
    EXPECT_EQ(driver->getPendingNoteCount(), 1u);
}

TEST_F(MIDIDriverTest, MissingJavaSideDropsMessagesButKeepsTheNotes)
{
    // The note-on has no method to reach and is lost, yet the note must still be queued so that
    // its note-off can go out once the methods are back.
    engine::JniHelper::unregisterAll();
    MIDIDriver* driver = MIDIDriver::getInstance();
    driver->playOneNote(0, 60, 80);
    EXPECT_EQ(driver->getPendingNoteCount(), 1u);
    registerJavaSide();
    driver->onNoteOffUpdate(2.5f);
    EXPECT_EQ(java.take(), (std::vector<std::string>{"noteOff 0 60 80"}));

    // The raw, file and stop calls go to their methods too.
    std::vector<std::string> raw;
    // Records the size of the array and not its bytes, which is why the three-byte message appears
    // as "3" below.
    engine::JniHelper::registerStaticMethod(AppJavaPackage::MIDI_DRIVE_LIBRARY, "sendMIDIEvent", "([B)V",
                                            [&](const engine::JniByteArray& bytes) { raw.push_back(std::to_string(bytes.size())); });
    engine::JniHelper::registerStaticMethod(AppJavaPackage::MIDI_DRIVE_LIBRARY, "playMidiFile", "(Ljava/lang/String;)V",
                                            [&](const std::string& path) { raw.push_back(path); });
    engine::JniHelper::registerStaticMethod(AppJavaPackage::MIDI_DRIVE_LIBRARY, "stopPlayingMidiFile", "()V",
                                            [&]() { raw.push_back("stop"); });
    // The cast is needed because 0x90 doesn't fit a signed char, and braces refuse a narrowing
    // conversion.
    const char bytes[3] = {char(0x90), 60, 80};
    driver->sendMIDIEvent(bytes, 3);
    driver->playMidiFile("midi/song.mid");
    driver->stopPlayingMidiFile();
    EXPECT_EQ(raw, (std::vector<std::string>{"3", "midi/song.mid", "stop"}));
}

} // namespace
