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

bool validChannel(int channel)
{
    return channel >= 0 && channel < 16;
}

// FluidSynth's own messages go to the game's log, under this stand-in's tag.
void logFromSynth(int level, const char* message, void*)
{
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

MidiDriveLibrary::~MidiDriveLibrary()
{
    if (m_synth != nullptr)
        engine::AudioEngine::getInstance()->setPostMixCallback(nullptr);
    stopPlayingMidiFile();
    if (m_synth != nullptr)
        delete_fluid_synth(m_synth);
    if (m_settings != nullptr)
        delete_fluid_settings(m_settings);
}

bool MidiDriveLibrary::ensureSynth()
{
    if (m_synth != nullptr)
        return true;
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
        fluid_set_log_function(level, logFromSynth, nullptr);
    m_settings = new_fluid_settings();
    if (m_settings == nullptr)
        return false;
    const double rate = audio->isDeviceOpen() ? audio->getOutputRate() : 44100.0;
    fluid_settings_setnum(m_settings, "synth.sample-rate", rate);
    fluid_settings_setnum(m_settings, "synth.gain", 0.6);
    m_synth = new_fluid_synth(m_settings);
    if (m_synth == nullptr) {
        engine::log::error(kTag, "FluidSynth could not make a synthesizer; the MIDI instruments are silent");
        return false;
    }
    const std::string path = engine::Settings::get(engine::Settings::SOUNDFONT_PATH, DEFAULT_SOUNDFONT);
    if (!path.empty() && fluid_is_soundfont(path.c_str()))
        m_soundFont = fluid_synth_sfload(m_synth, path.c_str(), 1);
    if (m_soundFont < 0) {
        engine::log::warn(kTag, "no General MIDI SoundFont at \"%s\" (setting %s); the MIDI instruments are silent",
                          path.c_str(), engine::Settings::SOUNDFONT_PATH);
    }
    audio->setPostMixCallback([this](int16_t* stream, int frames, int channels, int) { mixInto(stream, frames, channels); });
    return true;
}

void MidiDriveLibrary::registerMethods()
{
    ensureSynth();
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

void MidiDriveLibrary::sendNoteOn(int channel, int note, int velocity)
{
    if (ensureSynth() && validChannel(channel))
        fluid_synth_noteon(m_synth, channel, clamp7(note), clamp7(velocity));
}

void MidiDriveLibrary::sendNoteOff(int channel, int note, int)
{
    if (ensureSynth() && validChannel(channel))
        fluid_synth_noteoff(m_synth, channel, clamp7(note));
}

void MidiDriveLibrary::sendProgramChange(int channel, int program)
{
    if (!ensureSynth() || !validChannel(channel))
        return;
    // General MIDI melodic bank.
    fluid_synth_bank_select(m_synth, channel, 0);
    fluid_synth_program_change(m_synth, channel, clamp7(program));
}

void MidiDriveLibrary::sendPolyphonicKeyPressure(int channel, int note, int pressure)
{
    if (ensureSynth() && validChannel(channel))
        fluid_synth_key_pressure(m_synth, channel, clamp7(note), clamp7(pressure));
}

void MidiDriveLibrary::sendControlChange(int channel, int controller, int value)
{
    if (ensureSynth() && validChannel(channel))
        fluid_synth_cc(m_synth, channel, clamp7(controller), clamp7(value));
}

void MidiDriveLibrary::sendPitchBend(int channel, int firstByte, int secondByte)
{
    if (ensureSynth() && validChannel(channel))
        fluid_synth_pitch_bend(m_synth, channel, (clamp7(secondByte) << 7) | clamp7(firstByte));
}

void MidiDriveLibrary::sendChannelPressure(int channel, int pressure)
{
    if (ensureSynth() && validChannel(channel))
        fluid_synth_channel_pressure(m_synth, channel, clamp7(pressure));
}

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
    case 0x9: b == 0 ? sendNoteOff(channel, a, 0) : sendNoteOn(channel, a, b); break;
    case 0xA: sendPolyphonicKeyPressure(channel, a, b); break;
    case 0xB: sendControlChange(channel, a, b); break;
    case 0xC: sendProgramChange(channel, a); break;
    case 0xD: sendChannelPressure(channel, a); break;
    case 0xE: sendPitchBend(channel, a, b); break;
    default: break;
    }
}

bool MidiDriveLibrary::playMidiFile(const std::string& path)
{
    if (!ensureSynth())
        return false;
    stopPlayingMidiFile();
    engine::Data data = engine::FileUtils::getInstance()->getDataFromFile(path);
    if (data.isNull())
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fileBytes.assign(data.getBytes(), data.getBytes() + data.getSize());
    m_player = new_fluid_player(m_synth);
    if (m_player == nullptr || fluid_player_add_mem(m_player, m_fileBytes.data(), m_fileBytes.size()) != FLUID_OK ||
        fluid_player_play(m_player) != FLUID_OK) {
        engine::log::error(kTag, "cannot play the MIDI file \"%s\"", path.c_str());
        if (m_player != nullptr)
            delete_fluid_player(m_player);
        m_player = nullptr;
        return false;
    }
    return true;
}

void MidiDriveLibrary::stopPlayingMidiFile()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_player == nullptr)
        return;
    fluid_player_stop(m_player);
    delete_fluid_player(m_player);
    m_player = nullptr;
    if (m_synth != nullptr)
        fluid_synth_all_notes_off(m_synth, -1);
}

int MidiDriveLibrary::getActiveVoiceCount() const
{
    return m_synth != nullptr ? fluid_synth_get_active_voice_count(m_synth) : 0;
}

void MidiDriveLibrary::mixInto(int16_t* stream, int frames, int channels)
{
    if (m_synth == nullptr || frames <= 0 || channels <= 0)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_left.assign(static_cast<size_t>(frames), 0.0f);
    m_right.assign(static_cast<size_t>(frames), 0.0f);
    fluid_synth_write_float(m_synth, frames, m_left.data(), 0, 1, m_right.data(), 0, 1);
    for (int i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            const float sample = (c % 2 == 0 ? m_left[i] : m_right[i]) * 32767.0f;
            int16_t& out = stream[i * channels + c];
            const float mixed = std::round(static_cast<float>(out) + sample);
            out = static_cast<int16_t>(std::max(-32768.0f, std::min(32767.0f, mixed)));
        }
    }
}
