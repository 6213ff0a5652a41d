#pragma once

// What the level bar reads of the player profile. The profile registers itself with
// setInstance when it is made; until then the bar shows level 1 with nothing played.
class PlayerLevelSource {
public:
    virtual ~PlayerLevelSource() = default;

    // The player's level.
    virtual int getLevel() = 0;
    // The plays counted in the current level.
    virtual int getCurrentLevelPlayedTimes() = 0;
    // The plays that complete the current level; 0 once there is no next level.
    virtual int getLevelUpNeedTimes() = 0;

    // Not owned; null until the profile registers.
    static PlayerLevelSource* getInstance() { return s_instance; }
    static void setInstance(PlayerLevelSource* source) { s_instance = source; }

private:
    static inline PlayerLevelSource* s_instance = nullptr;
};
