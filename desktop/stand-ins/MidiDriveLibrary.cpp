/*
 * Carries out MIDI calls on one worker thread and adds the synthesizer's sound to the engine's
 * output. A call is checked and clamped on the caller's thread, queued by post as a lambda, and
 * run by runWorker, which tries to build the synthesizer before the first one. m_queueMutex guards
 * the queue, its counts and the stop and hold flags; m_synthMutex guards the synthesizer, which
 * the audio thread renders from in mixInto. registerMethods has to run first, because post drops
 * calls until a SoundFont has been found.
 */
#include "desktop/stand-ins/MidiDriveLibrary.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/jni/JniHelper.h"
#include "engine/platform/Settings.h"

namespace {

const char* const kTag = "MidiDriveLibrary";
MidiDriveLibrary* g_instance = nullptr;

int clamp7(int value)
{
    return value < 0 ? 0 : value > 127 ? 127 : value;
}

// Channels are refused, not clamped: a clamped channel 16 would play on channel 15. The check also
// keeps the index into m_hasPreset within its sixteen entries.
bool validChannel(int channel)
{
    return channel >= 0 && channel < MidiDriveLibrary::kChannels;
}

// FluidSynth's own messages go to the game's log, under this stand-in's tag.
void logFromSynth(int level, const char* message, void*)
{
    // FluidSynth numbers its levels from the most severe up, so this takes panics as well as
    // errors.
    if (level <= FLUID_ERR)
        engine::log::error(kTag, "%s", message);
    else if (level == FLUID_WARN)
        engine::log::warn(kTag, "%s", message);
    else
        engine::log::debug(kTag, "%s", message);
}

} // namespace

MidiDriveLibrary* MidiDriveLibrary::getInstance()
{
    if (g_instance == nullptr)
        g_instance = new MidiDriveLibrary();
    return g_instance;
}

void MidiDriveLibrary::destroyInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

// The order matters: the render hook comes off, the worker is joined, and only then are the
// player, the synthesizer and its settings deleted, each before what it was made from. Commands
// still in the queue are not run.
MidiDriveLibrary::~MidiDriveLibrary()
{
    if (m_hasSoundFont)
        engine::AudioEngine::getInstance()->setPostMixCallback(nullptr);
    {
        // Set under the lock so that the worker cannot miss it between testing its condition and
        // going to sleep.
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_worker.joinable())
        m_worker.join();
    stopPlayer();
    if (m_synth != nullptr)
        delete_fluid_synth(m_synth);
    if (m_settings != nullptr)
        delete_fluid_settings(m_settings);
}

void MidiDriveLibrary::registerMethods()
{
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO})
        fluid_set_log_function(level, logFromSynth, nullptr);
    // Dynamic sample loading logs each sample it reads or drops.
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    // The worker reads m_path and m_sampleRate without a lock, so a second registration leaves
    // them alone once it has been started.
    if (!m_worker.joinable()) {
        m_path = engine::Settings::get(engine::Settings::SOUNDFONT_PATH, DEFAULT_SOUNDFONT);
        m_sampleRate = audio->isDeviceOpen() ? audio->getOutputRate() : 44100.0;
        // Reads the file's header only; the font itself waits for the first call.
        m_hasSoundFont = !m_path.empty() && fluid_is_soundfont(m_path.c_str());
        if (!m_hasSoundFont) {
            engine::log::warn(kTag, "no General MIDI SoundFont at \"%s\" (setting %s); the MIDI instruments are silent",
                              m_path.c_str(), engine::Settings::SOUNDFONT_PATH);
        }
    }
    if (m_hasSoundFont)
        audio->setPostMixCallback([this](int16_t* stream, int frames, int channels, int) { mixInto(stream, frames, channels); });

    using engine::JniHelper;
    auto* self = this;
    JniHelper::registerStaticMethod(CLASS_PATH, "sendNoteOn", "(III)V",
                                    [self](int c, int n, int v) { self->sendNoteOn(c, n, v); });
    JniHelper::registerStaticMethod(CLASS_PATH, "sendNoteOff", "(III)V",
                                    [self](int c, int n, int v) { self->sendNoteOff(c, n, v); });
    JniHelper::registerStaticMethod(CLASS_PATH, "sendProgramChange", "(II)V",
                                    [self](int c, int p) { self->sendProgramChange(c, p); });
    JniHelper::registerStaticMethod(CLASS_PATH, "sendPolyphonicKeyPressure", "(III)V",
                                    [self](int c, int n, int p) { self->sendPolyphonicKeyPressure(c, n, p); });
    JniHelper::registerStaticMethod(CLASS_PATH, "sendControlChange", "(III)V",
                                    [self](int c, int n, int v) { self->sendControlChange(c, n, v); });
    JniHelper::registerStaticMethod(CLASS_PATH, "sendPitchBend", "(III)V",
                                    [self](int c, int a, int b) { self->sendPitchBend(c, a, b); });
    JniHelper::registerStaticMethod(CLASS_PATH, "sendChannelPressure", "(II)V",
                                    [self](int c, int p) { self->sendChannelPressure(c, p); });
    JniHelper::registerStaticMethod(CLASS_PATH, "sendMIDIEvent", "([B)V",
                                    [self](const engine::JniByteArray& bytes) { self->sendMIDIEvent(bytes); });
    JniHelper::registerStaticMethod(CLASS_PATH, "playMidiFile", "(Ljava/lang/String;)V",
                                    [self](const std::string& path) { self->playMidiFile(path); });
    JniHelper::registerStaticMethod(CLASS_PATH, "stopPlayingMidiFile", "()V", [self]() { self->stopPlayingMidiFile(); });
}

// Returns without waiting for the command to run. Calls without a font are dropped before they are
// counted, so waitUntilIdle does not wait for them.
void MidiDriveLibrary::post(Command command)
{
    if (!m_hasSoundFont)
        return;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        if (m_stopping)
            return;
        m_queue.push_back(std::move(command));
        ++m_posted;
        // Started under the same lock as the push, so two first calls from different threads
        // cannot start two workers.
        if (!m_worker.joinable())
            m_worker = std::thread([this] { runWorker(); });
    }
    m_wake.notify_all();
}

// Commands run here one at a time and in the order posted, which lets m_hasPreset go without a
// lock.
void MidiDriveLibrary::runWorker()
{
    {
        std::unique_lock<std::mutex> lock(m_queueMutex);
        m_wake.wait(lock, [this] { return m_stopping || !m_loadHeld; });
        if (m_stopping)
            return;
    }
    loadSynth();
    for (;;) {
        Command command;
        {
            std::unique_lock<std::mutex> lock(m_queueMutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_stopping)
                return;
            command = std::move(m_queue.front());
            m_queue.pop_front();
        }
        // If loading failed, the command is thrown away but still counted, or waitUntilIdle would
        // keep waiting for it.
        if (m_synth != nullptr)
            command();
        {
            std::lock_guard<std::mutex> lock(m_queueMutex);
            ++m_done;
        }
        m_wake.notify_all();
    }
}

// Works on local pointers and fills the members only after everything has succeeded, so after a
// failure m_synth stays null and m_ready false.
void MidiDriveLibrary::loadSynth()
{
    fluid_settings_t* settings = new_fluid_settings();
    if (settings == nullptr)
        return;
    fluid_settings_setnum(settings, "synth.sample-rate", m_sampleRate);
    fluid_settings_setnum(settings, "synth.gain", 0.6);
    // Only the samples of the presets in use are read (the whole font is 148 MB).
    fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
    fluid_synth_t* synth = new_fluid_synth(settings);
    if (synth == nullptr) {
        engine::log::error(kTag, "FluidSynth could not make a synthesizer; the MIDI instruments are silent");
        delete_fluid_settings(settings);
        return;
    }
    // No preset is selected yet (reset 0): each channel takes its own when first used.
    if (fluid_synth_sfload(synth, m_path.c_str(), 0) < 0) {
        engine::log::error(kTag, "the SoundFont \"%s\" could not be read; the MIDI instruments are silent", m_path.c_str());
        delete_fluid_synth(synth);
        delete_fluid_settings(settings);
        return;
    }
    m_settings = settings;
    m_synth = synth;
    // Set last: mixInto and getActiveVoiceCount touch m_synth only after they have seen it true.
    m_ready = true;
}

// Takes m_synthMutex itself, so a caller must not hold it. m_loading stays up for as long as the
// lock is held here, which lets mixInto tell this long wait from a short one.
void MidiDriveLibrary::selectProgram(int channel, int program, bool melodicBank)
{
    // Selecting a preset reads its samples from the disk: the audio thread skips a block
    // rather than wait.
    m_loading = true;
    {
        std::lock_guard<std::mutex> lock(m_synthMutex);
        if (melodicBank)
            fluid_synth_bank_select(m_synth, channel, 0);
        fluid_synth_program_change(m_synth, channel, program);
    }
    m_loading = false;
    m_hasPreset[static_cast<size_t>(channel)] = true;
}

void MidiDriveLibrary::ensurePreset(int channel)
{
    // The channel's own bank: the melodic one, or the percussion kits on the drum channel.
    if (!m_hasPreset[static_cast<size_t>(channel)])
        selectProgram(channel, 0, false);
}

void MidiDriveLibrary::sendNoteOn(int channel, int note, int velocity)
{
    if (!validChannel(channel))
        return;
    post([this, channel, note = clamp7(note), velocity = clamp7(velocity)] {
        // Comes before the lock, because ensurePreset may lock m_synthMutex itself and one thread
        // must not lock a std::mutex twice.
        ensurePreset(channel);
        std::lock_guard<std::mutex> lock(m_synthMutex);
        fluid_synth_noteon(m_synth, channel, note, velocity);
    });
}

// Asks for no preset: a channel without one has no note to end, so a stray note-off does not load
// samples.
void MidiDriveLibrary::sendNoteOff(int channel, int note, int)
{
    if (!validChannel(channel))
        return;
    post([this, channel, note = clamp7(note)] {
        std::lock_guard<std::mutex> lock(m_synthMutex);
        fluid_synth_noteoff(m_synth, channel, note);
    });
}

void MidiDriveLibrary::sendProgramChange(int channel, int program)
{
    if (validChannel(channel))
        post([this, channel, program = clamp7(program)] { selectProgram(channel, program, true); });
}

void MidiDriveLibrary::sendPolyphonicKeyPressure(int channel, int note, int pressure)
{
    if (!validChannel(channel))
        return;
    post([this, channel, note = clamp7(note), pressure = clamp7(pressure)] {
        std::lock_guard<std::mutex> lock(m_synthMutex);
        fluid_synth_key_pressure(m_synth, channel, note, pressure);
    });
}

void MidiDriveLibrary::sendControlChange(int channel, int controller, int value)
{
    if (!validChannel(channel))
        return;
    post([this, channel, controller = clamp7(controller), value = clamp7(value)] {
        std::lock_guard<std::mutex> lock(m_synthMutex);
        fluid_synth_cc(m_synth, channel, controller, value);
    });
}

void MidiDriveLibrary::sendPitchBend(int channel, int firstByte, int secondByte)
{
    if (!validChannel(channel))
        return;
    // The first byte holds the low seven bits, the second the high seven: 0 and 64 give 64 * 128 +
    // 0 = 8192, the centre, and 127 and 127 give 16383, the top.
    const int bend = (clamp7(secondByte) << 7) | clamp7(firstByte);
    post([this, channel, bend] {
        std::lock_guard<std::mutex> lock(m_synthMutex);
        fluid_synth_pitch_bend(m_synth, channel, bend);
    });
}

void MidiDriveLibrary::sendChannelPressure(int channel, int pressure)
{
    if (!validChannel(channel))
        return;
    post([this, channel, pressure = clamp7(pressure)] {
        std::lock_guard<std::mutex> lock(m_synthMutex);
        fluid_synth_channel_pressure(m_synth, channel, pressure);
    });
}

// Splits the status byte into type and channel: 0x93, 60, 100 is type 9 on channel 3, a note-on
// for note 60 at velocity 100. Bytes after the first message are ignored.
void MidiDriveLibrary::sendMIDIEvent(const std::vector<uint8_t>& bytes)
{
    if (bytes.empty() || (bytes[0] & 0x80) == 0 || bytes[0] >= 0xF0)
        return;
    const int type = bytes[0] >> 4;
    const int channel = bytes[0] & 0x0F;
    const int needed = (type == 0xC || type == 0xD) ? 2 : 3;
    if (static_cast<int>(bytes.size()) < needed)
        return;
    const int a = bytes[1];
    const int b = needed == 3 ? bytes[2] : 0;
    switch (type) {
    case 0x8: sendNoteOff(channel, a, b); break;
    // By MIDI convention a note-on with velocity 0 ends the note; sent on as a note-off, it does
    // not load a preset either.
    case 0x9: b == 0 ? sendNoteOff(channel, a, 0) : sendNoteOn(channel, a, b); break;
    case 0xA: sendPolyphonicKeyPressure(channel, a, b); break;
    case 0xB: sendControlChange(channel, a, b); break;
    case 0xC: sendProgramChange(channel, a); break;
    case 0xD: sendChannelPressure(channel, a); break;
    case 0xE: sendPitchBend(channel, a, b); break;
    default: break;
    }
}

// Reads the file on the calling thread, so a missing one is reported at once. True does not mean
// that the file plays: a failure in startPlayer only reaches the log.
bool MidiDriveLibrary::playMidiFile(const std::string& path)
{
    if (!m_hasSoundFont)
        return false;
    engine::Data data = engine::FileUtils::getInstance()->getDataFromFile(path);
    if (data.isNull())
        return false;
    std::vector<uint8_t> bytes(data.getBytes(), data.getBytes() + data.getSize());
    post([this, bytes = std::move(bytes), path]() mutable { startPlayer(std::move(bytes), path); });
    return true;
}

void MidiDriveLibrary::stopPlayingMidiFile()
{
    post([this] { stopPlayer(); });
}

void MidiDriveLibrary::startPlayer(std::vector<uint8_t> bytes, const std::string& path)
{
    // stopPlayer and ensurePreset lock m_synthMutex themselves, so both run before the lock is
    // taken here.
    stopPlayer();
    // The file's events go straight to the synthesizer: give every channel its default
    // preset first (the file's own program changes still win).
    for (int channel = 0; channel < kChannels; ++channel)
        ensurePreset(channel);
    std::lock_guard<std::mutex> lock(m_synthMutex);
    m_fileBytes = std::move(bytes);
    m_player = new_fluid_player(m_synth);
    // Tested left to right, so a null player is not passed on. After a failure m_player is null
    // again and the next stopPlayer returns early.
    if (m_player == nullptr || fluid_player_add_mem(m_player, m_fileBytes.data(), m_fileBytes.size()) != FLUID_OK ||
        fluid_player_play(m_player) != FLUID_OK) {
        engine::log::error(kTag, "cannot play the MIDI file \"%s\"", path.c_str());
        if (m_player != nullptr)
            delete_fluid_player(m_player);
        m_player = nullptr;
    }
}

void MidiDriveLibrary::stopPlayer()
{
    std::lock_guard<std::mutex> lock(m_synthMutex);
    // This is also the case before the synthesizer exists, so the destructor can call this method
    // with m_synth null.
    if (m_player == nullptr)
        return;
    fluid_player_stop(m_player);
    delete_fluid_player(m_player);
    m_player = nullptr;
    // Notes the file had started would get no note-off any more and could hang. Channel -1 means
    // all channels, so notes played by the game end too.
    fluid_synth_all_notes_off(m_synth, -1);
}

void MidiDriveLibrary::waitUntilIdle()
{
    std::unique_lock<std::mutex> lock(m_queueMutex);
    // The goal is fixed on entry: with 5 posted and 3 done it waits for 5, and later calls do not
    // prolong it. It must not run inside a command, which is counted only after it returns.
    const uint64_t target = m_posted;
    m_wake.wait(lock, [this, target] { return m_done >= target || m_stopping; });
}

void MidiDriveLibrary::holdLoading(bool held)
{
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_loadHeld = held;
    }
    m_wake.notify_all();
}

int MidiDriveLibrary::getActiveVoiceCount() const
{
    if (!m_ready)
        return 0;
    std::lock_guard<std::mutex> lock(m_synthMutex);
    return fluid_synth_get_active_voice_count(m_synth);
}

void MidiDriveLibrary::mixInto(int16_t* stream, int frames, int channels)
{
    if (!m_ready || frames <= 0 || channels <= 0)
        return;
    // A blocking lock could keep the audio thread waiting for the disk. It tries instead, and
    // looks at m_loading between tries to tell a preset load from a short command.
    std::unique_lock<std::mutex> lock(m_synthMutex, std::try_to_lock);
    while (!lock.owns_lock()) {
        // The worker is reading samples: this block goes out without the synthesizer.
        if (m_loading)
            return;
        std::this_thread::yield();
        lock.try_lock();
    }
    m_left.assign(static_cast<size_t>(frames), 0.0f);
    m_right.assign(static_cast<size_t>(frames), 0.0f);
    fluid_synth_write_float(m_synth, frames, m_left.data(), 0, 1, m_right.data(), 0, 1);
    for (int i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            // Even channels take the left side and odd ones the right, so a mono stream gets the
            // left alone.
            const float sample = (c % 2 == 0 ? m_left[i] : m_right[i]) * 32767.0f;
            int16_t& out = stream[i * channels + c];
            const float mixed = std::round(static_cast<float>(out) + sample);
            // Clamped before the cast, which is undefined for values out of range: 20000 plus a
            // sample of 0.5 (16383.5) rounds to 36384 and becomes 32767.
            out = static_cast<int16_t>(std::max(-32768.0f, std::min(32767.0f, mixed)));
        }
    }
}
