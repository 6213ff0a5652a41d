#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

// A bitmap font in the common text ".fnt" format (lines of "info", "common", "page", "char"
// and "kerning" with key=value fields), as bitmap-font tools write it.
class BMFontConfiguration {
public:
    // The page table is sized by the ids in the file, so they are bounded: a page line whose
    // id is outside 0 to MAX_PAGES - 1, or not below the "pages" count of the common line, is
    // left out with a log line.
    static constexpr int MAX_PAGES = 16;
    // Sizes, offsets, advances and kerning amounts are clamped to this many pixels either way,
    // so that a layout adding them up stays within its numbers.
    static constexpr int MAX_METRIC = 1 << 16;

    struct Glyph {
        int x = 0, y = 0, width = 0, height = 0;  // cell in the page, pixels, y down
        int xOffset = 0, yOffset = 0;             // from the pen to the cell's top-left, y down
        int xAdvance = 0;
        int page = 0;
    };

    // False with a log line when the text has no "common" line or no page 0.
    bool parse(const std::string& text, const std::string& source);

    int getLineHeight() const { return _lineHeight; }
    int getBase() const { return _base; }
    // Page image paths, relative to the .fnt file's folder as written in it.
    const std::vector<std::string>& getPages() const { return _pages; }
    const Glyph* getGlyph(uint32_t codepoint) const;
    int getKerning(uint32_t first, uint32_t second) const;

private:
    int _lineHeight = 0;
    int _base = 0;
    std::vector<std::string> _pages;
    std::map<uint32_t, Glyph> _glyphs;
    std::map<uint64_t, int> _kerning;  // (first << 32 | second) -> amount
};

} // namespace engine
