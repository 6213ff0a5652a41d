#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef struct FT_FaceRec_* FT_Face;
typedef struct FT_LibraryRec_* FT_Library;
struct hb_font_t;

namespace engine {

// One font file at one pixel size: a FreeType face for coverage, metrics and rasterising,
// and a HarfBuzz font for shaping. Made and cached by FontLibrary.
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
};

} // namespace engine
