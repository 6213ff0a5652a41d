#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/text/TextStyle.h"

namespace engine {

class TextLayout;

// Pixels of a drawn text: RGBA32 (byte order R, G, B, A), straight alpha, rows top down.
struct TextImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    // Alpha at (x, y), 0 outside.
    uint8_t alphaAt(int x, int y) const
    {
        return x < 0 || y < 0 || x >= width || y >= height ? 0 : rgba[(static_cast<size_t>(y) * width + x) * 4 + 3];
    }
};

// Draws laid-out text into an image, independent of any renderer, so labels and tests alike
// can use it.
class TextRasterizer {
public:
    // Every pixel carries the colour; coverage goes into alpha (times the colour's alpha).
    static TextImage rasterize(const TextLayout& layout, const Color4B& color);
    // Lays out and draws in one step.
    static TextImage renderText(const std::string& utf8, const TextStyle& style, const Color4B& color);
};

} // namespace engine
