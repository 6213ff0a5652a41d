#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Size.h"
#include "engine/text/TextStyle.h"

namespace engine {

class Font;

// One glyph in its final place, in pixels: x right from the box's left edge, y down from the
// box's top edge to the glyph's baseline.
struct PlacedGlyph {
    Font* font = nullptr;
    uint32_t glyph = 0;   // glyph index in the font
    float x = 0.0f;
    float y = 0.0f;
    size_t cluster = 0;   // index of the first character (in the text's code points) it draws
    bool rightToLeft = false;
};

// One line after wrapping: characters [begin, end) of the text's code points (trailing
// spaces excluded), its width and where it starts.
struct TextLine {
    size_t begin = 0;
    size_t end = 0;
    float width = 0.0f;
    float x = 0.0f;
    float baseline = 0.0f;
};

// Lays a text out for drawing: each character takes the first font of the chain that has it,
// each paragraph goes through the bidirectional algorithm, each run of one font, script and
// direction is shaped in its own direction, lines wrap at spaces (and between CJK characters)
// and runs are placed left to right in visual order. Then the lines are aligned in the box.
class TextLayout {
public:
    // Never fails: characters that no font has draw as the text font's missing-glyph box, and
    // with no readable font at all the layout is empty (with a log line).
    static TextLayout layout(const std::string& utf8, const TextStyle& style);

    const std::vector<PlacedGlyph>& getGlyphs() const { return _glyphs; }
    const std::vector<TextLine>& getLines() const { return _lines; }
    const std::vector<uint32_t>& getCodepoints() const { return _codepoints; }
    // The box in whole pixels: the given dimensions, or what the lines need.
    Size getSize() const { return _size; }
    float getLineHeight() const { return _lineHeight; }
    // Whether the text's own font is bold, so glyphs from regular fallback fonts are emboldened.
    bool isBold() const { return _bold; }

    static std::vector<uint32_t> decodeUtf8(const std::string& utf8);

private:
    struct Paragraph;

    void layoutParagraph(const std::vector<Font*>& chain, size_t begin, size_t end, float maxWidth);
    void placeLines(const TextStyle& style, float ascender);

    std::vector<uint32_t> _codepoints;
    std::vector<PlacedGlyph> _glyphs;
    std::vector<TextLine> _lines;
    Size _size;
    float _lineHeight = 0.0f;
    bool _bold = false;
};

} // namespace engine
