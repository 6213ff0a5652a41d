/*
 * Plays sounds through the audio engine after completing their names, and sends each volume change
 * both to the engine and to the key-value store. The volume getters ask the engine, not the store.
 */
#include "gui/zemSounds.h"

#include "engine/audio/AudioEngine.h"
#include "engine/storage/KeyValueStore.h"
#include "gui/zemUiGlobalData.h"

using namespace engine;

std::string zem_SoundFileName(const std::string& name)
{
    if (name.find('.') != std::string::npos)
        return name;
    // Nothing is put between the two parts, so the setting must bring its own dot: "click" with
    // ".ogg" gives "click.ogg".
    return name + zemUiGlobalData::getInstance()->getCurMusicType();
}

void zem_PlayEffect(const std::string& name, bool loop, bool /*unused*/)
{
    AudioEngine::getInstance()->playEffect(zem_SoundFileName(name), loop, 1.0f, 0.0f, 1.0f);
}

void zem_PlayBgMusic(const std::string& name, bool loop)
{
    AudioEngine::getInstance()->playBackgroundMusic(zem_SoundFileName(name), loop);
}

void zem_SetBgMusicValume(float volume)
{
    AudioEngine::getInstance()->setBackgroundMusicVolume(volume);
    KeyValueStore::getInstance()->setFloatForKey("bgValume", volume);
}

void zem_SetEffectValume(float volume)
{
    AudioEngine::getInstance()->setEffectsVolume(volume);
    KeyValueStore::getInstance()->setFloatForKey("effectValume", volume);
}

float zem_GetBgMusicValume() { return AudioEngine::getInstance()->getBackgroundMusicVolume(); }
float zem_GetEffectValume() { return AudioEngine::getInstance()->getEffectsVolume(); }
