#include "engine/text/TextRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>

#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"

namespace engine {

namespace {

// Fallback fonts come in one weight; in a bold text their glyphs are thickened to match.
void embolden(FT_GlyphSlot slot, int pixelSize)
{
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE)
        return;
    const FT_Pos strength = std::max<FT_Pos>(32, pixelSize * 64 / 28);
    FT_Outline_Embolden(&slot->outline, strength);
}

void drawGlyph(TextImage& image, const PlacedGlyph& placed, bool boldText, uint8_t colorAlpha)
{
    FT_Face face = placed.font->getFace();
    if (FT_Load_Glyph(face, placed.glyph, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0)
        return;
    if (boldText && !placed.font->isBold())
        embolden(face->glyph, placed.font->getPixelSize());
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
        return;
    const int left = static_cast<int>(std::lround(placed.x)) + face->glyph->bitmap_left;
    const int top = static_cast<int>(std::lround(placed.y)) - face->glyph->bitmap_top;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        const int y = top + static_cast<int>(row);
        if (y < 0 || y >= image.height)
            continue;
        const unsigned char* src = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
        for (unsigned col = 0; col < bitmap.width; ++col) {
            const int x = left + static_cast<int>(col);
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
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = color.r;
        image.rgba[i + 1] = color.g;
        image.rgba[i + 2] = color.b;
        image.rgba[i + 3] = 0;
    }
    for (const PlacedGlyph& glyph : layout.getGlyphs())
        drawGlyph(image, glyph, layout.isBold(), color.a);
    return image;
}

TextImage TextRasterizer::renderText(const std::string& utf8, const TextStyle& style, const Color4B& color)
{
    return rasterize(TextLayout::layout(utf8, style), color);
}

} // namespace engine
