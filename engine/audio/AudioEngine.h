#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

// Background music and sound effects over SDL2_mixer (WAV, OGG and MP3).
//
// The device opens on first use with a small buffer so that a tap sounds at once. When no
// device can be opened (or the dummy driver is in use) every call still works and simply makes
// no sound. Files come through the file layer; a name without an extension gets ".wav".
// Volumes run from 0 to 1; larger values clamp to the mixer's maximum.
class AudioEngine {
public:
    // Returned by playEffect when nothing could be played.
    static constexpr unsigned int INVALID_ID = 0;
    // Mixing channels, enough for fast chords; the oldest effect gives way when all are busy.
    static constexpr int MIXING_CHANNELS = 32;
    // Frames per device buffer: about 11 ms at 44.1 kHz.
    static constexpr int BUFFER_FRAMES = 512;

    static AudioEngine* getInstance();
    // Stops every sound, frees every loaded file and closes the device.
    static void end();

    // ---- background music ----
    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop = false);
    // Without releaseData the decoded file stays loaded, so playing it again is quick.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    // Playing and not paused.
    bool isBackgroundMusicPlaying() const;
    float getBackgroundMusicVolume() const { return _musicVolume; }
    void setBackgroundMusicVolume(float volume);

    // ---- effects ----
    // pitch 1 is the file's own speed; pan -1 is left, 1 right; gain scales the effects volume.
    unsigned int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                            float pan = 0.0f, float gain = 1.0f);
    void pauseEffect(unsigned int soundId);
    void resumeEffect(unsigned int soundId);
    void stopEffect(unsigned int soundId);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    // Whether the effect with this id is still sounding (paused counts).
    bool isEffectPlaying(unsigned int soundId) const;
    bool preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    bool isEffectLoaded(const std::string& file) const;
    float getEffectsVolume() const { return _effectsVolume; }
    void setEffectsVolume(float volume);

    // ---- the mixed output ----
    // Called on the audio thread after all sounds are mixed, so a synthesizer can add its own
    // samples: interleaved signed 16-bit, `frames` frames of `channels` samples at `rate` Hz.
    using PostMixCallback = std::function<void(int16_t* stream, int frames, int channels, int rate)>;
    void setPostMixCallback(PostMixCallback callback);

    bool isDeviceOpen() const { return _deviceOpen; }
    int getOutputRate() const { return _rate; }
    int getOutputChannels() const { return _channels; }

    // The file name after the default extension is applied.
    static std::string withDefaultExtension(const std::string& file);

private:
    AudioEngine();
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    void openDevice();
    Mix_Chunk* loadChunk(const std::string& file, float pitch);
    bool loadMusic(const std::string& file);
    void freeMusic();
    int channelOf(unsigned int soundId) const;
    void applyChannelVolume(int channel);
    static void postMix(void* self, uint8_t* stream, int bytes);

    bool _deviceOpen = false;
    int _rate = 0;
    int _channels = 0;

    // Decoded effects by resolved name; a pitched copy is kept under "name@pitch".
    std::map<std::string, Mix_Chunk*> _chunks;
    // Per mixing channel: the id of the effect started there, its chunk and its gain.
    struct ChannelState {
        unsigned int soundId = INVALID_ID;
        Mix_Chunk* chunk = nullptr;
        float gain = 1.0f;
    };
    std::vector<ChannelState> _channelStates;
    unsigned int _nextSoundId = 1;

    _Mix_Music* _music = nullptr;
    std::string _musicFile;
    // SDL_mixer streams music from memory while it plays, so the bytes live as long as it does.
    std::vector<uint8_t> _musicBytes;

    float _musicVolume = 1.0f;    // 0 to 1
    float _effectsVolume = 1.0f;  // 0 to 1

    std::mutex _postMixMutex;
    PostMixCallback _postMix;
};

} // namespace engine
