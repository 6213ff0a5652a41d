/*
 * Plays one music track and up to 32 overlapping effects through SDL_mixer. Names get their
 * default extension, then files are read whole and decoded; loadChunk caches effects by name,
 * while loadMusic keeps a single track with its source bytes. playEffect records id, chunk and
 * gain in the slot of the channel it got, and later calls find the effect by searching those slots
 * for its id. Without a device the slots and caches stay empty, so lookups and volume changes do
 * nothing. The mixer calls postMix on its audio thread, so the callback sits behind a mutex.
 */
#include "engine/audio/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

namespace engine {

namespace {
const char* const kTag = "audio";
AudioEngine* g_instance = nullptr;

// The whole file through the file layer, or empty (the file layer logs what is missing).
std::vector<uint8_t> readSoundFile(const std::string& name)
{
    const Data data = FileUtils::getInstance()->getDataFromFile(name);
    if (data.isNull())
        return {};
    // The bytes are copied out because `data` frees its own buffer on return.
    return std::vector<uint8_t>(data.getBytes(), data.getBytes() + data.getSize());
}

float clampVolume(float volume) { return std::min(1.0f, std::max(0.0f, volume)); }
// Maps 0..1 onto the mixer's 0..128, so 0.5 gives 64; a product above 1 is cut to 128.
int toMixerVolume(float volume) { return static_cast<int>(std::lround(clampVolume(volume) * MIX_MAX_VOLUME)); }

// A copy of `source` played `pitch` times faster (linear interpolation), in the device's
// 16-bit format. SDL_mixer has no pitch control of its own.
Mix_Chunk* makePitchedChunk(const Mix_Chunk* source, float pitch, int channels)
{
    const int frameBytes = static_cast<int>(sizeof(int16_t)) * channels;
    const int inFrames = static_cast<int>(source->alen) / frameBytes;
    // At pitch 1.5, 300 input frames become 200; at 0.5, 100 become 200.
    const int outFrames = static_cast<int>(inFrames / pitch);
    if (inFrames < 2 || outFrames < 1)
        return nullptr;
    auto* out = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    // Both blocks come from SDL_malloc because Mix_FreeChunk releases them with SDL's own free.
    auto* samples = static_cast<int16_t*>(SDL_malloc(static_cast<size_t>(outFrames) * frameBytes));
    if (!out || !samples) {
        SDL_free(out);
        SDL_free(samples);
        return nullptr;
    }
    const auto* in = reinterpret_cast<const int16_t*>(source->abuf);
    for (int f = 0; f < outFrames; ++f) {
        // At pitch 1.5, output frame 3 reads position 4.5, halfway between input frames 4 and 5.
        const double pos = f * static_cast<double>(pitch);
        // Stopping at the last frame but one keeps i + 1 inside the input. With 100 frames at
        // pitch 0.5, output frame 199 is at 99.5: i is 98 and t is cut to 1, which repeats the
        // last frame.
        const int i = std::min(static_cast<int>(pos), inFrames - 2);
        const double t = std::min(1.0, pos - i);
        for (int c = 0; c < channels; ++c) {
            const double a = in[i * channels + c], b = in[(i + 1) * channels + c];
            samples[f * channels + c] = static_cast<int16_t>(std::lround(a + (b - a) * t));
        }
    }
    out->allocated = 1;  // Mix_FreeChunk frees the samples too
    out->abuf = reinterpret_cast<Uint8*>(samples);
    out->alen = static_cast<Uint32>(outFrames * frameBytes);
    out->volume = MIX_MAX_VOLUME;
    return out;
}
} // namespace

AudioEngine* AudioEngine::getInstance()
{
    if (!g_instance)
        g_instance = new AudioEngine();
    return g_instance;
}

void AudioEngine::end()
{
    delete g_instance;
    g_instance = nullptr;
}

AudioEngine::AudioEngine() { openDevice(); }

AudioEngine::~AudioEngine()
{
    if (_deviceOpen) {
        // The hook goes first, so the audio thread no longer calls into this object while its
        // members are torn down.
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    // Music and chunks are freed while the mixer is still open, after everything that reads them
    // has been halted.
    freeMusic();
    for (auto& entry : _chunks)
        Mix_FreeChunk(entry.second);
    _chunks.clear();
    if (_deviceOpen) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioEngine::openDevice()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::error(kTag, "no audio device (%s); sounds stay silent", SDL_GetError());
        return;
    }
    const int decoders = Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (!(decoders & MIX_INIT_MP3))
        log::warn(kTag, "this SDL_mixer has no MP3 decoder (%s); MP3 files will not play", Mix_GetError());
    // Rate and channel count may differ from the request, but the sample format may not:
    // makePitchedChunk and postMix both treat samples as int16_t.
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, BUFFER_FRAMES, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        log::error(kTag, "cannot open the audio device (%s); sounds stay silent", Mix_GetError());
        // Undoes the two earlier steps; the destructor skips them while _deviceOpen is false.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Uint16 format = 0;
    // Reads back what the device really uses, which pitched copies and the post-mix callback are
    // sized by.
    Mix_QuerySpec(&_rate, &format, &_channels);
    _deviceOpen = true;
    Mix_AllocateChannels(MIXING_CHANNELS);
    _channelStates.assign(MIXING_CHANNELS, ChannelState());
    // Registered last, when rate and channel count are already known to the callback.
    Mix_SetPostMix(&AudioEngine::postMix, this);
    log::info(kTag, "device '%s' open: %d Hz, %d channels, buffer %d frames (%.1f ms), %d mixing channels",
              SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?", _rate, _channels,
              BUFFER_FRAMES, 1000.0 * BUFFER_FRAMES / _rate, MIXING_CHANNELS);
}

std::string AudioEngine::withDefaultExtension(const std::string& file)
{
    const size_t slash = file.find_last_of('/');
    const size_t dot = file.find_last_of('.');
    // A dot before the last slash belongs to a directory: "v1.2/tap" becomes "v1.2/tap.wav", while
    // "v1.2/tap.ogg" stays as it is.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return file + ".wav";
    return file;
}

// ---- background music ----

bool AudioEngine::loadMusic(const std::string& file)
{
    const std::string name = withDefaultExtension(file);
    // The track already loaded is reused, so preloading and then playing decodes once.
    if (_music && name == _musicFile)
        return true;
    if (!_deviceOpen)
        return false;
    std::vector<uint8_t> bytes = readSoundFile(name);
    if (bytes.empty())
        return false;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_mixer close the RWops itself; the memory behind it stays ours.
    Mix_Music* music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (!music) {
        log::error(kTag, "cannot decode music '%s': %s", name.c_str(), Mix_GetError());
        return false;
    }
    // The old track is dropped only now, so a file that is missing or fails to decode leaves the
    // current music loaded and playing.
    freeMusic();
    _music = music;
    _musicFile = name;
    // Moving the vector keeps its heap buffer, so the address SDL_mixer streams from stays valid.
    _musicBytes = std::move(bytes);
    return true;
}

void AudioEngine::freeMusic()
{
    if (!_music)
        return;
    // Halt, free, then drop the bytes: the decoder may read them until the music is freed.
    Mix_HaltMusic();
    Mix_FreeMusic(_music);
    _music = nullptr;
    _musicFile.clear();
    _musicBytes.clear();
}

void AudioEngine::preloadBackgroundMusic(const std::string& file) { loadMusic(file); }

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop)
{
    if (!loadMusic(file))
        return;
    Mix_VolumeMusic(toMixerVolume(_musicVolume));
    // Music counts plays, so 1 means once; Mix_PlayChannel counts repeats, so there 0 means once.
    // -1 loops in both.
    if (Mix_PlayMusic(_music, loop ? -1 : 1) != 0)
        log::error(kTag, "cannot play music '%s': %s", _musicFile.c_str(), Mix_GetError());
}

void AudioEngine::stopBackgroundMusic(bool releaseData)
{
    if (!_deviceOpen)
        return;
    Mix_HaltMusic();
    if (releaseData)
        freeMusic();
}

void AudioEngine::pauseBackgroundMusic()
{
    if (_deviceOpen)
        Mix_PauseMusic();
}

void AudioEngine::resumeBackgroundMusic()
{
    if (_deviceOpen)
        Mix_ResumeMusic();
}

void AudioEngine::rewindBackgroundMusic()
{
    if (_deviceOpen && _music)
        Mix_RewindMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const
{
    // SDL_mixer still reports paused music as playing, hence the second test.
    return _deviceOpen && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void AudioEngine::setBackgroundMusicVolume(float volume)
{
    // Stored even without a device, and applied again at each start in playBackgroundMusic.
    _musicVolume = clampVolume(volume);
    if (_deviceOpen)
        Mix_VolumeMusic(toMixerVolume(_musicVolume));
}

// ---- effects ----

Mix_Chunk* AudioEngine::loadChunk(const std::string& file, float pitch)
{
    const std::string name = withDefaultExtension(file);
    auto found = _chunks.find(name);
    Mix_Chunk* base = found != _chunks.end() ? found->second : nullptr;
    if (!base) {
        if (!_deviceOpen)
            return nullptr;
        std::vector<uint8_t> bytes = readSoundFile(name);
        if (bytes.empty())
            return nullptr;
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        base = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!base) {
            log::error(kTag, "cannot decode effect '%s': %s", name.c_str(), Mix_GetError());
            return nullptr;
        }
        _chunks[name] = base;
    }
    // Within half a hundredth of 1 the file's own chunk is used, so 1.004 makes no copy.
    if (std::fabs(pitch - 1.0f) < 0.005f)
        return base;
    // Pitches are kept to two decimals so that a tune of a few pitches shares its copies.
    char key[32];
    std::snprintf(key, sizeof key, "@%.2f", pitch);
    const std::string pitchedName = name + key;
    auto pitched = _chunks.find(pitchedName);
    if (pitched != _chunks.end())
        return pitched->second;
    // The copy is made at the rounded pitch its key names: 1.503 is stored as "@1.50" and played
    // at 1.5, whichever request came first.
    Mix_Chunk* copy = makePitchedChunk(base, std::round(pitch * 100.0f) / 100.0f, _channels);
    // Without memory for a copy, or with a sound too short to resample, the effect plays at its
    // own speed instead of staying silent.
    if (!copy)
        return base;
    _chunks[pitchedName] = copy;
    return copy;
}

unsigned int AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain)
{
    // Written as a negated comparison so that NaN is caught along with zero and negative pitches.
    if (!(pitch > 0.0f)) {
        log::warn(kTag, "effect '%s': pitch %g is not positive, playing at 1", file.c_str(), pitch);
        pitch = 1.0f;
    }
    Mix_Chunk* chunk = loadChunk(file, pitch);
    if (!chunk)
        return INVALID_ID;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        // Every channel is busy: the oldest effect gives way to the new one. Ids grow with
        // each start, so the smallest is the oldest (the mixer's own clock ties within a tick).
        int oldest = -1;
        for (size_t c = 0; c < _channelStates.size(); ++c)
            if (oldest < 0 || _channelStates[c].soundId < _channelStates[oldest].soundId)
                oldest = static_cast<int>(c);
        if (oldest >= 0) {
            Mix_HaltChannel(oldest);
            channel = Mix_PlayChannel(oldest, chunk, loop ? -1 : 0);
        }
    }
    if (channel < 0 || channel >= static_cast<int>(_channelStates.size())) {
        log::warn(kTag, "cannot play effect '%s': %s", file.c_str(), Mix_GetError());
        return INVALID_ID;
    }
    ChannelState& state = _channelStates[channel];
    state.soundId = _nextSoundId++;
    // When the counter wraps round, 0 is passed over because it means "nothing played".
    if (_nextSoundId == INVALID_ID)
        _nextSoundId = 1;
    // unloadEffect uses this to find channels that may still read the chunk.
    state.chunk = chunk;
    state.gain = std::max(0.0f, gain);
    applyChannelVolume(channel);
    const float p = std::min(1.0f, std::max(-1.0f, pan));
    // Panning only lowers the far side: pan 0 gives 255/255, pan 0.5 gives 128/255 and pan 1 gives
    // 0/255.
    const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - p)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + p)));
    Mix_SetPanning(channel, left, right);
    return state.soundId;
}

void AudioEngine::applyChannelVolume(int channel)
{
    // Only the product is clamped, so a gain of 2 at effects volume 0.25 gives 0.5, or 64 for the
    // mixer.
    Mix_Volume(channel, toMixerVolume(_effectsVolume * _channelStates[channel].gain));
}

// A slot keeps its id after the sound ends, so a match counts only while the mixer reports the
// channel as playing, which includes paused. Once the channel is reused its id is overwritten and
// the old one finds nothing.
int AudioEngine::channelOf(unsigned int soundId) const
{
    if (soundId == INVALID_ID || !_deviceOpen)
        return -1;
    for (size_t c = 0; c < _channelStates.size(); ++c)
        if (_channelStates[c].soundId == soundId)
            return Mix_Playing(static_cast<int>(c)) ? static_cast<int>(c) : -1;
    return -1;
}

void AudioEngine::pauseEffect(unsigned int soundId)
{
    const int channel = channelOf(soundId);
    if (channel >= 0)
        Mix_Pause(channel);
}

void AudioEngine::resumeEffect(unsigned int soundId)
{
    const int channel = channelOf(soundId);
    if (channel >= 0)
        Mix_Resume(channel);
}

void AudioEngine::stopEffect(unsigned int soundId)
{
    const int channel = channelOf(soundId);
    if (channel >= 0)
        Mix_HaltChannel(channel);
}

void AudioEngine::pauseAllEffects()
{
    if (_deviceOpen)
        Mix_Pause(-1);
}

void AudioEngine::resumeAllEffects()
{
    // This also resumes effects that were paused one by one with pauseEffect.
    if (_deviceOpen)
        Mix_Resume(-1);
}

void AudioEngine::stopAllEffects()
{
    if (_deviceOpen)
        Mix_HaltChannel(-1);
}

bool AudioEngine::isEffectPlaying(unsigned int soundId) const { return channelOf(soundId) >= 0; }

// Loads only the unpitched chunk; a pitched copy is built when first played.
bool AudioEngine::preloadEffect(const std::string& file) { return loadChunk(file, 1.0f) != nullptr; }

void AudioEngine::unloadEffect(const std::string& file)
{
    const std::string name = withDefaultExtension(file);
    for (auto it = _chunks.begin(); it != _chunks.end();) {
        const bool sameFile = it->first == name || it->first.compare(0, name.size() + 1, name + "@") == 0;
        if (!sameFile) {
            ++it;
            continue;
        }
        // A chunk must not be freed while a channel still reads it.
        for (size_t c = 0; c < _channelStates.size(); ++c)
            if (_channelStates[c].chunk == it->second) {
                Mix_HaltChannel(static_cast<int>(c));
                // Clearing the slot drops the pointer about to be freed, and makes the old id
                // unknown to channelOf.
                _channelStates[c] = ChannelState();
            }
        Mix_FreeChunk(it->second);
        it = _chunks.erase(it);
    }
}

bool AudioEngine::isEffectLoaded(const std::string& file) const
{
    return _chunks.count(withDefaultExtension(file)) != 0;
}

void AudioEngine::setEffectsVolume(float volume)
{
    _effectsVolume = clampVolume(volume);
    // Each channel is recomputed from its own gain, so relative loudness between effects is kept.
    for (size_t c = 0; c < _channelStates.size(); ++c)
        applyChannelVolume(static_cast<int>(c));
}

// ---- the mixed output ----

void AudioEngine::setPostMixCallback(PostMixCallback callback)
{
    // Waits for a callback in progress, so the old one is no longer running once this returns. The
    // callback itself must not call this: the mutex is not recursive.
    std::lock_guard<std::mutex> lock(_postMixMutex);
    _postMix = std::move(callback);
}

void AudioEngine::postMix(void* self, uint8_t* stream, int bytes)
{
    auto* engine = static_cast<AudioEngine*>(self);
    std::lock_guard<std::mutex> lock(engine->_postMixMutex);
    if (!engine->_postMix || engine->_channels <= 0)
        return;
    // For 16-bit stereo a frame is 4 bytes, so 2048 bytes are 512 frames.
    const int frames = bytes / (static_cast<int>(sizeof(int16_t)) * engine->_channels);
    engine->_postMix(reinterpret_cast<int16_t*>(stream), frames, engine->_channels, engine->_rate);
}

} // namespace engine
