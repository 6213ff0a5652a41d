#pragma once

#include <string>

// Sounds with the toolkit's default extension: a name without a "." gets the sound extension
// of the global UI settings.

// The name as played: unchanged when it holds a ".", else with the default extension.
std::string zem_SoundFileName(const std::string& name);
// Plays an effect with pitch 1.0, pan 0.0 and gain 1.0; the third flag has no effect.
void zem_PlayEffect(const std::string& name, bool loop, bool unused);
void zem_PlayBgMusic(const std::string& name, bool loop);
// Set the engine's volume and store it under "bgValume" or "effectValume".
void zem_SetBgMusicValume(float volume);
void zem_SetEffectValume(float volume);
float zem_GetBgMusicValume();
float zem_GetEffectValume();
