#pragma once

#include <string>

#include "common/CSingleton.h"

// The mini-games' one road to sound: the next note of the challenge song for a good move, the
// error sound for a failure, and a few named effects. It keeps no state; the song manager and
// the player profile it forwards to honour the player's sound switch.
class CMusicManager : public CSingleton<CMusicManager> {
public:
    // The flag is not used; callers pass true.
    void doPlayMusic(bool flag);
    // An empty name plays the error sound; any other name plays that file instead.
    void doPlayError(const std::string& name);
    void playEffect(const std::string& name);
    // A sound through the toolkit's player (its file-extension rule included), when the sound
    // switch is on: the toolkit asks no switch itself.
    void playToolkitEffect(const std::string& name);
    bool getIsEnablePlayMusic();
};
