#pragma once

#include <string>

#include "engine/math/Size.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// What a text is laid out with.
struct TextStyle {
    std::string fontFile;        // a font file, or a name that maps to the default font
    float fontSize = 12.0f;      // in pixels (em size)
    // The box the text is placed in: a zero width means no wrapping and a box as wide as the
    // longest line; a zero height means a box as tall as the lines.
    Size dimensions;
    TextHAlignment hAlignment = TextHAlignment::LEFT;
    TextVAlignment vAlignment = TextVAlignment::TOP;
};

} // namespace engine
