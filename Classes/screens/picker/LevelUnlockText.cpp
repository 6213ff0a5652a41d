/*
 * Puts a number in place of the first "%d" of a text; a text without one comes back unchanged,
 * number left out.
 */
#include "screens/picker/LevelUnlockText.h"

#include "common/CStrinCfg.h"

std::string LevelUnlockText::format(int level)
{
    return fill(getLocalString("level_unlock"), level);
}

std::string LevelUnlockText::fill(const std::string& pattern, int value)
{
    const std::string::size_type at = pattern.find("%d");
    if (at == std::string::npos)
        return pattern;
    std::string text = pattern;
    text.replace(at, 2, std::to_string(value));
    return text;
}
