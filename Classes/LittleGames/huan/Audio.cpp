/*
 * Keeps two on/off switches in memory and lets them gate calls to the audio engine. The single
 * instance is built on first use and reads both switches from the store, taking on as the default;
 * each setter writes its switch back at once. Starting or resuming music and starting effects
 * check a switch first, while pausing and stopping go straight through.
 */
#include "LittleGames/huan/Audio.h"

#include "engine/audio/AudioEngine.h"
#include "engine/storage/KeyValueStore.h"

namespace {
Audio* gInstance = nullptr;
}

Audio* Audio::getInstance()
{
    if (gInstance == nullptr)
        gInstance = new Audio();
    return gInstance;
}

void Audio::purgeInstance()
{
    delete gInstance;
    // Cleared so that the next getInstance builds a new object instead of handing out the deleted
    // one.
    gInstance = nullptr;
}

Audio::Audio()
{
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    musicCanPlay = store->getBoolForKey(KEY_MUSIC, true);
    soundCanPlay = store->getBoolForKey(KEY_SOUND, true);
}

void Audio::setMusicCanPlay(bool on)
{
    musicCanPlay = on;
    engine::KeyValueStore::getInstance()->setBoolForKey(KEY_MUSIC, on);
    if (!on)
        engine::AudioEngine::getInstance()->pauseBackgroundMusic();
    else if (musicStarted)
        engine::AudioEngine::getInstance()->resumeBackgroundMusic();
    else
        musicStarted = true;
}

void Audio::setSoundCanPlay(bool on)
{
    soundCanPlay = on;
    engine::KeyValueStore::getInstance()->setBoolForKey(KEY_SOUND, on);
}

void Audio::pauseBackgroundMusic()
{
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
}

void Audio::resumeBackgroundMusic()
{
    if (musicCanPlay)
        engine::AudioEngine::getInstance()->resumeBackgroundMusic();
}

void Audio::playMusic(const std::string& path, bool loop)
{
    if (!musicCanPlay)
        return;
    // Set only for a request that gets past the switch, so a refused one leaves the flag as it
    // was.
    musicStarted = true;
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->pauseBackgroundMusic();
    audio->playBackgroundMusic(path, loop);
}

void Audio::playEffect(const std::string& path, bool loop)
{
    if (soundCanPlay)
        engine::AudioEngine::getInstance()->playEffect(path, loop, 1.0f, 0.0f, 1.0f);
}

void Audio::stopAllEffects()
{
    engine::AudioEngine::getInstance()->stopAllEffects();
}
