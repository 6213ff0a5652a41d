#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <string>
#include <vector>

typedef struct FT_FaceRec_* FT_Face;
typedef struct FT_LibraryRec_* FT_Library;
struct hb_font_t;

namespace engine {

// A rendered glyph: 8-bit coverage, rows top down, placed from the pen on the baseline.
struct GlyphBitmap {
    int left = 0;  // pixels right of the pen
    int top = 0;   // pixels above the baseline
    int width = 0, height = 0;
    std::vector<uint8_t> coverage;
};

// One font file at one pixel size: a FreeType face for coverage, metrics and rasterising,
// and a HarfBuzz font for shaping. Made and cached by FontLibrary; used on the engine thread.
class Font {
public:
    // Null with a log line when the bytes are not a font.
    static std::unique_ptr<Font> create(FT_Library library, std::shared_ptr<const std::vector<uint8_t>> bytes,
                                        const std::string& path, int pixelSize);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool hasGlyph(uint32_t codepoint) const;
    const std::string& getPath() const { return _path; }
    int getPixelSize() const { return _pixelSize; }
    bool isBold() const { return _bold; }
    // Pixels above and below the baseline (both positive), and the distance between lines.
    float getAscender() const { return _ascender; }
    float getDescender() const { return _descender; }
    float getLineHeight() const { return _lineHeight; }

    // The glyph rendered (thickened when asked, to stand in for a bold face), cached; null when
    // the font cannot render it.
    const GlyphBitmap* getGlyphBitmap(uint32_t glyph, bool embolden);

    FT_Face getFace() const { return _face; }
    hb_font_t* getShaper() const { return _shaper; }

private:
    Font() = default;

    std::string _path;
    int _pixelSize = 0;
    bool _bold = false;
    float _ascender = 0.0f;
    float _descender = 0.0f;
    float _lineHeight = 0.0f;
    std::shared_ptr<const std::vector<uint8_t>> _bytes;  // FreeType reads the face from here
    FT_Face _face = nullptr;
    hb_font_t* _shaper = nullptr;
    // Rendered glyphs by glyph index, the emboldened ones under the top bit. Bounded so that a
    // long run of ever-new text cannot grow it without end.
    static constexpr size_t MAX_CACHED_GLYPHS = 4096;
    std::unordered_map<uint32_t, std::unique_ptr<GlyphBitmap>> _bitmaps;
};

} // namespace engine
