/*
 * Forwards MIDI messages to static Java methods and ends the notes it starts itself. Every send
 * method goes through callJava, which looks the method up by name and signature. playOneNote
 * sounds a note and queues it in m_pendingNotes; onNoteOffUpdate counts the queue down and sends
 * the note-offs. That countdown runs on the engine scheduler only after startNoteOffUpdate has
 * been called.
 */
#include "midi/MIDIDriver.h"

#include "data/AppJavaPackage.h"
#include "engine/jni/JniHelper.h"
#include "engine/scene/SceneManager.h"
#include "engine/scheduler/Scheduler.h"
#include "midi/MIDINote.h"

MIDIDriver::MIDIDriver()
{
    setJavaClassName(AppJavaPackage::MIDI_DRIVE_LIBRARY);
    m_pendingNotes.reserve(PENDING_ROOM);
}

MIDIDriver::~MIDIDriver()
{
    if (m_noteOffScheduler != nullptr) {
        m_noteOffScheduler->unscheduleAllForTarget(this);
        m_noteOffScheduler->release();
    }
}

// The signature must agree with args in number and type: "(III)V" stands for three ints and no
// result. The compiler cannot check this, because the signature is only a string.
template <class... Args>
void MIDIDriver::callJava(const char* method, const char* signature, Args... args)
{
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, m_javaClassName, method, signature))
        return;
    engine::JniHelper::callStaticVoidMethod(info, args...);
}

void MIDIDriver::sendNoteOn(int channel, int note, int velocity)
{
    callJava("sendNoteOn", "(III)V", channel, note, velocity);
}

void MIDIDriver::sendNoteOff(int channel, int note, int velocity)
{
    callJava("sendNoteOff", "(III)V", channel, note, velocity);
}

void MIDIDriver::sendProgramChange(int channel, int program)
{
    callJava("sendProgramChange", "(II)V", channel, program);
}

void MIDIDriver::sendPolyphonicKeyPressure(int channel, int note, int pressure)
{
    callJava("sendPolyphonicKeyPressure", "(III)V", channel, note, pressure);
}

void MIDIDriver::sendControlChange(int channel, int controller, int value)
{
    callJava("sendControlChange", "(III)V", channel, controller, value);
}

// The bend arrives as two data bytes, low 7 bits first: the centre value 8192 = 64 × 128 + 0 is
// passed as 0, 64.
void MIDIDriver::sendPitchBend(int channel, int firstByte, int secondByte)
{
    callJava("sendPitchBend", "(III)V", channel, firstByte, secondByte);
}

void MIDIDriver::sendChannelPressure(int channel, int pressure)
{
    callJava("sendChannelPressure", "(II)V", channel, pressure);
}

void MIDIDriver::sendMIDIEvent(const char* bytes, int length)
{
    engine::JniByteArray array;
    // Null bytes or a length of zero or less still make the Java call, with an empty array.
    if (bytes != nullptr && length > 0)
        array.assign(reinterpret_cast<const uint8_t*>(bytes), reinterpret_cast<const uint8_t*>(bytes) + length);
    callJava("sendMIDIEvent", "([B)V", array);
}

void MIDIDriver::playMidiFile(const char* path)
{
    callJava("playMidiFile", "(Ljava/lang/String;)V", std::string(path != nullptr ? path : ""));
}

void MIDIDriver::stopPlayingMidiFile()
{
    callJava("stopPlayingMidiFile", "()V");
}

void MIDIDriver::playOneNote(int channel, int note, int volume)
{
    MidiPlayerNote* pending = new MidiPlayerNote();
    pending->setChannel(channel);
    pending->setNoteNum(note);
    pending->setVol(volume);
    m_pendingNotes.pushBack(pending);
    // Gives up the reference that came with new, leaving the note to the list until
    // onNoteOffUpdate erases it.
    pending->release();

    MIDINote noteOn(static_cast<unsigned char>(channel), MIDIEvent::NOTE_ON, static_cast<unsigned char>(note),
                    static_cast<unsigned char>(volume));
    noteOn.SendMSG(nullptr);
}

void MIDIDriver::startNoteOffUpdate()
{
    engine::Scheduler* scheduler = engine::SceneManager::getInstance()->getScheduler();
    // The driver may outlive an engine (tests make one per test) and an engine the driver, so
    // it keeps the scheduler it runs on and leaves it when it goes.
    scheduler->retain();
    // The new scheduler is retained before the old one is released, so a second call on the same
    // scheduler cannot free it. The old timer goes first, since unscheduling afterwards would
    // remove the new one too.
    if (m_noteOffScheduler != nullptr) {
        m_noteOffScheduler->unscheduleAllForTarget(this);
        m_noteOffScheduler->release();
    }
    m_noteOffScheduler = scheduler;
    // By key rather than by selector: the reference-counted base is not the driver's first.
    scheduler->schedule([this](float dt) { onNoteOffUpdate(dt); }, this, NOTE_OFF_INTERVAL,
                        engine::Scheduler::REPEAT_FOREVER, 0.0f, false, "midi_note_off");
}

void MIDIDriver::onNoteOffUpdate(float dt)
{
    // From the last entry down, so that removing one does not disturb the walk.
    for (size_t i = m_pendingNotes.size(); i-- > 0;) {
        MidiPlayerNote* pending = m_pendingNotes.at(i);
        const float left = pending->getLeftTime() - dt;
        // With 0.25 s left and steps of 0.1 s, the values run 0.15, 0.05, -0.05, and the third
        // step ends the note. Exactly zero waits one more step.
        if (left < 0.0f) {
            MIDINote noteOff(static_cast<unsigned char>(pending->getChannel()), MIDIEvent::NOTE_OFF,
                             static_cast<unsigned char>(pending->getNoteNum()),
                             static_cast<unsigned char>(pending->getVol()));
            noteOff.SendMSG(nullptr);
            // Must follow the send, since erasing may free the note whose fields were just read.
            m_pendingNotes.erase(i);
        } else {
            pending->setLeftTime(left);
        }
    }
}

void MIDIDriver::setJavaClassName(std::string className)
{
    m_javaClassName = std::move(className);
}
