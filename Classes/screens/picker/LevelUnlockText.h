#pragma once

#include <string>

// The "level_unlock" line of a level-locked song. The translated text is filled by replacing
// its first "%d" with the level, never handed to printf: a stray '%' in a translation must not
// read arguments that do not exist.
class LevelUnlockText {
public:
    static std::string format(int level);
    static std::string fill(const std::string& pattern, int value);
};
