#include "engine/text/TextRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"

namespace engine {

namespace {

void drawGlyph(TextImage& image, const PlacedGlyph& placed, bool boldText, uint8_t colorAlpha)
{
    // Fallback fonts come in one weight; in a bold text their glyphs are thickened to match.
    const GlyphBitmap* bitmap = placed.font->getGlyphBitmap(placed.glyph, boldText && !placed.font->isBold());
    if (!bitmap)
        return;
    const int left = static_cast<int>(std::lround(placed.x)) + bitmap->left;
    const int top = static_cast<int>(std::lround(placed.y)) - bitmap->top;
    for (int row = 0; row < bitmap->height; ++row) {
        const int y = top + row;
        if (y < 0 || y >= image.height)
            continue;
        const uint8_t* src = bitmap->coverage.data() + static_cast<size_t>(row) * bitmap->width;
        for (int col = 0; col < bitmap->width; ++col) {
            const int x = left + col;
            if (x < 0 || x >= image.width || src[col] == 0)
                continue;
            uint8_t& alpha = image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + 3];
            const int coverage = src[col] * colorAlpha / 255;
            // Overlapping glyphs (marks, joined letters) add up as a union of coverage.
            alpha = static_cast<uint8_t>(alpha + coverage - alpha * coverage / 255);
        }
    }
}

} // namespace

TextImage TextRasterizer::rasterize(const TextLayout& layout, const Color4B& color)
{
    TextImage image;
    image.width = static_cast<int>(layout.getSize().width);
    image.height = static_cast<int>(layout.getSize().height);
    if (image.empty())
        return image;
    image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
    // Clear pixels keep the text colour so that smooth scaling leaves no dark fringe.
    const uint8_t clear[4] = {color.r, color.g, color.b, 0};
    std::memcpy(image.rgba.data(), clear, 4);
    for (size_t filled = 4; filled < image.rgba.size(); filled *= 2)
        std::memcpy(image.rgba.data() + filled, image.rgba.data(), std::min(filled, image.rgba.size() - filled));
    for (const PlacedGlyph& glyph : layout.getGlyphs())
        drawGlyph(image, glyph, layout.isBold(), color.a);
    return image;
}

TextImage TextRasterizer::renderText(const std::string& utf8, const TextStyle& style, const Color4B& color)
{
    return rasterize(TextLayout::layout(utf8, style), color);
}

} // namespace engine
