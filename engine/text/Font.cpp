#include "engine/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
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
    font->_bytes = std::move(bytes);
    font->_face = face;
    font->_bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    const FT_Size_Metrics& m = face->size->metrics;
    font->_ascender = static_cast<float>(m.ascender) / 64.0f;
    font->_descender = static_cast<float>(-m.descender) / 64.0f;
    font->_lineHeight = std::max(static_cast<float>(m.height) / 64.0f, font->_ascender + font->_descender);
    font->_shaper = hb_ft_font_create_referenced(face);
    hb_ft_font_set_load_flags(font->_shaper, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT);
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

} // namespace engine
