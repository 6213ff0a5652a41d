/*
 * Turns one font file held in memory into a FreeType face and a HarfBuzz font over that face, so
 * glyph numbers chosen by shaping can be drawn directly. create() either hands back a finished
 * Font or releases what it opened and returns null. getGlyphBitmap() then renders on demand into a
 * bounded cache.
 */
#include "engine/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

std::unique_ptr<Font> Font::create(FT_Library library, std::shared_ptr<const std::vector<uint8_t>> bytes,
                                   const std::string& path, int pixelSize)
{
    if (!library || !bytes || bytes->empty() || pixelSize <= 0)
        return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, bytes->data(), static_cast<FT_Long>(bytes->size()), 0, &face) != 0) {
        log::error("text", "'%s' is not a font FreeType can read", path.c_str());
        return nullptr;
    }
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        log::error("text", "font '%s' has no size %d", path.c_str(), pixelSize);
        FT_Done_Face(face);
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    font->_path = path;
    font->_pixelSize = pixelSize;
    // FreeType does not copy a memory face, so the buffer has to outlive it; the destructor body
    // releases the face before this member goes.
    font->_bytes = std::move(bytes);
    font->_face = face;
    font->_bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    const FT_Size_Metrics& m = face->size->metrics;
    font->_ascender = static_cast<float>(m.ascender) / 64.0f;
    // FreeType gives 26.6 fixed point with the descender negative: -320 becomes 5.0 pixels below
    // the baseline.
    font->_descender = static_cast<float>(-m.descender) / 64.0f;
    font->_lineHeight = std::max(static_cast<float>(m.height) / 64.0f, font->_ascender + font->_descender);
    font->_shaper = hb_ft_font_create_referenced(face);
    hb_ft_font_set_load_flags(font->_shaper, FT_LOAD_NO_HINTING);  // as the glyphs are drawn
    return font;
}

Font::~Font()
{
    if (_shaper)
        hb_font_destroy(_shaper);  // drops its reference on the face
    if (_face)
        FT_Done_Face(_face);
}

bool Font::hasGlyph(uint32_t codepoint) const { return FT_Get_Char_Index(_face, codepoint) != 0; }

const GlyphBitmap* Font::getGlyphBitmap(uint32_t glyph, bool embolden)
{
    // Glyph 5 is cached under 5 and its thickened form under 0x80000005, so both can be held at
    // once.
    const uint32_t key = (glyph & 0x7FFFFFFFu) | (embolden ? 0x80000000u : 0u);
    auto found = _bitmaps.find(key);
    if (found != _bitmaps.end())
        return found->second.get();
    // Unhinted outlines keep the shapes the shaper measured.
    if (FT_Load_Glyph(_face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
        return nullptr;
    FT_GlyphSlot slot = _face->glyph;
    // The strength is in 1/64 pixel and grows with the size but stays at half a pixel or more:
    // size 14 gives 32, size 56 gives 128, or two pixels.
    if (embolden && slot->format == FT_GLYPH_FORMAT_OUTLINE)
        FT_Outline_Embolden(&slot->outline, std::max<FT_Pos>(32, _pixelSize * 64 / 28));
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0 || slot->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
        return nullptr;
    auto bitmap = std::make_unique<GlyphBitmap>();
    bitmap->left = slot->bitmap_left;
    bitmap->top = slot->bitmap_top;
    bitmap->width = static_cast<int>(slot->bitmap.width);
    bitmap->height = static_cast<int>(slot->bitmap.rows);
    bitmap->coverage.resize(static_cast<size_t>(bitmap->width) * bitmap->height);
    for (int row = 0; row < bitmap->height; ++row)
        std::copy_n(slot->bitmap.buffer + static_cast<long>(row) * slot->bitmap.pitch, bitmap->width,
                    bitmap->coverage.begin() + static_cast<long>(row) * bitmap->width);
    // Clearing frees the bitmaps handed out earlier, so a returned pointer must not be kept across
    // another call.
    if (_bitmaps.size() >= MAX_CACHED_GLYPHS)
        _bitmaps.clear();
    return (_bitmaps[key] = std::move(bitmap)).get();
}

} // namespace engine
