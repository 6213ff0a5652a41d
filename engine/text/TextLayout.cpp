/*
 * Turns UTF-8 text and a style into positioned glyphs, in lines inside a box whose y grows
 * downward. layout() decodes the text, gets the font chain and hands each newline-separated
 * paragraph to layoutParagraph(), which picks fonts, scripts and directions, wraps, and appends
 * lines and glyphs with x counted from the line's start. placeLines() must run last, and once,
 * because it needs the final line height and turns those offsets into box positions. Codepoint
 * indexes in lines and glyphs refer to the whole decoded text.
 */
#include "engine/text/TextLayout.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/text/Font.h"
#include "engine/text/FontLibrary.h"

namespace engine {

namespace {

constexpr float kWidthTolerance = 0.01f;  // pixels; absorbs rounding of 26.6 advances

bool isSpace(uint32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// Ideographs, kana and full-width forms: a line may break between any two of them.
bool isCjk(uint32_t c)
{
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Closing punctuation never starts a line.
bool isNoLineStart(uint32_t c)
{
    static const char32_t kClosers[] = U"、。，．：；！？）」』】〕〉》”’ー々…,.!?:;)]}%";
    for (const char32_t* p = kClosers; *p; ++p)
        if (*p == c)
            return true;
    return false;
}

// A break is offered after a space but not before one, so a run of spaces stays with the line it
// ends. Beside CJK characters no space is needed: in "中文。" the second character may start a line
// and the full stop may not.
bool canBreakBefore(const std::vector<uint32_t>& text, size_t i, size_t begin)
{
    if (i <= begin || isSpace(text[i]))
        return false;
    if (isSpace(text[i - 1]))
        return true;
    return (isCjk(text[i - 1]) || isCjk(text[i])) && !isNoLineStart(text[i]);
}

hb_script_t scriptOf(uint32_t c) { return hb_unicode_script(hb_unicode_funcs_get_default(), c); }

bool isNeutralScript(hb_script_t s) { return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN; }

// Characters of one font, script and direction, shaped together.
struct Item {
    // Indexes into the whole decoded text, end exclusive; font is a position in the chain, and an
    // odd level means right to left.
    size_t begin = 0, end = 0;
    int font = 0;
    hb_script_t script = HB_SCRIPT_COMMON;
    FriBidiLevel level = 0;
};

struct ShapedGlyph {
    uint32_t glyph;
    float advance, offsetX, offsetY;
    size_t cluster;
};

std::vector<ShapedGlyph> shape(const std::vector<uint32_t>& text, size_t paraBegin, size_t paraEnd,
                               const Item& item, Font* font)
{
    hb_buffer_t* buffer = hb_buffer_create();
    // The whole paragraph goes in as context, so joining and shaping see the neighbours.
    hb_buffer_add_codepoints(buffer, text.data() + paraBegin, static_cast<int>(paraEnd - paraBegin),
                             static_cast<unsigned>(item.begin - paraBegin),
                             static_cast<int>(item.end - item.begin));
    hb_buffer_set_direction(buffer, (item.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, item.script);
    hb_buffer_set_language(buffer, hb_language_get_default());
    // For right-to-left runs HarfBuzz returns the glyphs already in visual order, so callers can
    // move the pen rightward in both directions.
    hb_shape(font->getShaper(), buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    std::vector<ShapedGlyph> out;
    out.reserve(count);
    // Advances and offsets come in 26.6 fixed point, and clusters count from the start of the
    // paragraph given to the buffer, so paraBegin turns them into text indexes.
    for (unsigned i = 0; i < count; ++i)
        out.push_back({infos[i].codepoint, positions[i].x_advance / 64.0f, positions[i].x_offset / 64.0f,
                       positions[i].y_offset / 64.0f, paraBegin + infos[i].cluster});
    hb_buffer_destroy(buffer);
    return out;
}

} // namespace

// Properties of one paragraph's characters, in parallel arrays indexed from the paragraph's start,
// not the text's.
struct TextLayout::Paragraph {
    std::vector<int> fonts;
    std::vector<FriBidiLevel> levels;
    std::vector<hb_script_t> scripts;
};

std::vector<uint32_t> TextLayout::decodeUtf8(const std::string& utf8)
{
    std::vector<uint32_t> out;
    out.reserve(utf8.size());
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t n = utf8.size();
    for (size_t i = 0; i < n;) {
        const unsigned char b = s[i];
        // The lead byte tells how many bytes follow, with -1 for a byte that cannot lead. E2 82 AC
        // has two: the value goes 2, 0x82, 0x20AC, the euro sign.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        uint32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        bool ok = extra >= 0;
        for (int k = 1; ok && k <= extra; ++k) {
            if (i + k >= n || (s[i + k] & 0xC0) != 0x80)
                ok = false;
            else
                c = (c << 6) | (s[i + k] & 0x3F);
        }
        if (!ok || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(0xFFFD);  // a broken byte stands for one replacement character
            // Moving on by a single byte lets decoding resume at the next valid lead: 41 E2 82
            // gives 'A' and two replacement characters.
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

TextLayout TextLayout::layout(const std::string& utf8, const TextStyle& style)
{
    TextLayout result;
    result._codepoints = decodeUtf8(utf8);
    const int pixelSize = std::max(1, static_cast<int>(std::lround(style.fontSize)));
    const std::vector<Font*> chain = FontLibrary::getInstance()->getFontChain(style.fontFile, pixelSize);
    if (chain.empty()) {
        log::error("text", "no readable font for '%s' nor in the fallback chain; text is not drawn",
                   style.fontFile.c_str());
        result._size = Size(std::ceil(style.dimensions.width), std::ceil(style.dimensions.height));
        return result;
    }
    result._bold = chain.front()->isBold();

    const float maxWidth = style.dimensions.width > 0 ? style.dimensions.width : 0.0f;
    const std::vector<uint32_t>& text = result._codepoints;
    // The loop runs to text.size() inclusive so that the end closes the last paragraph as a
    // newline would: 'a' followed by a newline yields the ranges [0, 1) and [2, 2), thus two
    // lines.
    size_t begin = 0;
    // An empty text has no lines at all, where an empty paragraph has one.
    for (size_t i = 0; !text.empty() && i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\n')
            continue;
        size_t end = i;
        if (end > begin && text[end - 1] == '\r')
            --end;
        result.layoutParagraph(chain, begin, end, maxWidth);
        begin = i + 1;
    }

    // Lines share one height, tall enough for every font that drew a glyph.
    float ascender = chain.front()->getAscender();
    float descender = chain.front()->getDescender();
    for (const PlacedGlyph& g : result._glyphs) {
        ascender = std::max(ascender, g.font->getAscender());
        descender = std::max(descender, g.font->getDescender());
    }
    // The line height and the ascender passed on are both rounded up, which keeps baselines on
    // whole pixels.
    result._lineHeight = std::ceil(std::max(chain.front()->getLineHeight(), ascender + descender));
    result.placeLines(style, std::ceil(ascender));
    return result;
}

void TextLayout::layoutParagraph(const std::vector<Font*>& chain, size_t begin, size_t end, float maxWidth)
{
    const std::vector<uint32_t>& text = _codepoints;
    const size_t n = end - begin;
    Paragraph para;
    para.fonts.assign(n, 0);
    para.levels.assign(n, 0);
    para.scripts.assign(n, HB_SCRIPT_COMMON);

    // Fonts: the first of the chain that has the character; spaces, punctuation and marks stay
    // with the font before them when it has them, so a run is not split for a space.
    for (size_t i = 0; i < n; ++i) {
        const uint32_t c = text[begin + i];
        const hb_script_t script = scriptOf(c);
        para.scripts[i] = script;
        if (i > 0 && isNeutralScript(script) && chain[para.fonts[i - 1]]->hasGlyph(c)) {
            para.fonts[i] = para.fonts[i - 1];
            continue;
        }
        // When no font has the character the index stays 0, so the chain's first font shapes it as
        // a missing glyph.
        for (size_t f = 0; f < chain.size(); ++f)
            if (chain[f]->hasGlyph(c)) {
                para.fonts[i] = static_cast<int>(f);
                break;
            }
    }
    // Scripts: neutral characters take the script around them.
    hb_script_t last = HB_SCRIPT_COMMON;
    // The forward pass leaves just the leading neutrals without a script, and the backward pass
    // gives them the one that follows: in "(abc)" both brackets become Latin, so they need not
    // split the run. A paragraph of neutrals alone stays COMMON.
    for (size_t i = 0; i < n; ++i) {
        if (isNeutralScript(para.scripts[i]))
            para.scripts[i] = last;
        else
            last = para.scripts[i];
    }
    for (size_t i = n; i-- > 0;) {
        if (para.scripts[i] == HB_SCRIPT_COMMON && i + 1 < n)
            para.scripts[i] = para.scripts[i + 1];
    }
    // Directions: the bidirectional algorithm, the paragraph's direction from its first strong
    // character.
    if (n > 0) {
        std::vector<FriBidiCharType> types(n);
        std::vector<FriBidiBracketType> brackets(n);
        const auto* chars = reinterpret_cast<const FriBidiChar*>(text.data() + begin);
        fribidi_get_bidi_types(chars, static_cast<FriBidiStrIndex>(n), types.data());
        fribidi_get_bracket_types(chars, static_cast<FriBidiStrIndex>(n), types.data(), brackets.data());
        FriBidiParType direction = FRIBIDI_PAR_ON;
        // Zero means failure; the levels are then reset to 0, so the paragraph is laid out left to
        // right.
        if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), static_cast<FriBidiStrIndex>(n),
                                                 &direction, para.levels.data()))
            para.levels.assign(n, 0);
    }
    // Items over the whole paragraph, first to measure for wrapping.
    auto makeItems = [&](size_t from, size_t to) {
        std::vector<Item> items;
        for (size_t i = from; i < to; ++i) {
            const size_t k = i - begin;
            // Characters join the current item while font, script and level all match, since one
            // shaping call takes a single value of each.
            if (!items.empty() && items.back().font == para.fonts[k] && items.back().script == para.scripts[k] &&
                items.back().level == para.levels[k]) {
                items.back().end = i + 1;
                continue;
            }
            Item item;
            item.begin = i;
            item.end = i + 1;
            item.font = para.fonts[k];
            item.script = para.scripts[k];
            item.level = para.levels[k];
            items.push_back(item);
        }
        return items;
    };
    // Widths are kept per cluster, on its first character: an fi ligature puts its full advance on
    // f and leaves 0 on i. Without a width limit nothing is measured.
    std::vector<float> advance(n, 0.0f);
    if (maxWidth > 0) {
        for (const Item& item : makeItems(begin, end))
            for (const ShapedGlyph& g : shape(text, begin, end, item, chain[item.font]))
                advance[g.cluster - begin] += g.advance;
    }

    // Greedy wrapping; spaces hang at a line's end and never push it over the width.
    std::vector<std::pair<size_t, size_t>> lines;
    // With characters 10 wide, a limit of 40 and the text "ab cd", the sum at d would be 50, so
    // the line breaks at index 3, the last opportunity; c is counted anew and d brings the next
    // line to 20.
    size_t lineStart = begin;
    size_t lastBreak = begin;
    float width = 0.0f;
    for (size_t i = begin; maxWidth > 0 && i < end; ++i) {
        if (canBreakBefore(text, i, lineStart))
            lastBreak = i;
        const float a = advance[i - begin];
        if (!isSpace(text[i]) && i > lineStart && width + a > maxWidth + kWidthTolerance) {
            // With no opportunity since lineStart, the line is cut right before character i,
            // inside a word if need be.
            const size_t breakAt = lastBreak > lineStart ? lastBreak : i;
            lines.emplace_back(lineStart, breakAt);
            lineStart = breakAt;
            lastBreak = breakAt;
            width = 0.0f;
            for (size_t k = lineStart; k < i; ++k)
                width += advance[k - begin];
        }
        width += a;
    }
    // The rest becomes the last line; an empty paragraph or one without a width limit gets its one
    // line here.
    lines.emplace_back(lineStart, end);

    // Each line is shaped anew (joining at its ends changes) and its runs placed in visual
    // order: from the highest level down to the lowest odd one, every stretch of runs at or
    // above the level is reversed.
    for (const auto& range : lines) {
        // Trailing spaces are left out of the glyphs and the width, so they do not shift centred
        // or right-aligned text. A line of spaces alone keeps its place with width 0.
        size_t visibleEnd = range.second;
        while (visibleEnd > range.first && isSpace(text[visibleEnd - 1]))
            --visibleEnd;
        std::vector<Item> runs = makeItems(range.first, visibleEnd);
        if (!runs.empty()) {
            // lowestOdd starts above any resolved level, so a line without right-to-left runs
            // skips the reversal.
            FriBidiLevel highest = 0, lowestOdd = FRIBIDI_BIDI_MAX_RESOLVED_LEVELS;
            for (const Item& r : runs) {
                highest = std::max(highest, r.level);
                if (r.level & 1)
                    lowestOdd = std::min(lowestOdd, r.level);
            }
            // Take runs A B C D at levels 0 1 2 1: level 2 reverses C alone, level 1 reverses B C
            // D, and the line reads A D C B.
            for (int level = highest; level >= lowestOdd && level > 0; --level) {
                for (size_t i = 0; i < runs.size();) {
                    if (runs[i].level < level) {
                        ++i;
                        continue;
                    }
                    size_t j = i;
                    while (j < runs.size() && runs[j].level >= level)
                        ++j;
                    std::reverse(runs.begin() + static_cast<long>(i), runs.begin() + static_cast<long>(j));
                    i = j;
                }
            }
        }
        TextLine line;
        line.begin = range.first;
        line.end = visibleEnd;
        const size_t firstGlyph = _glyphs.size();
        float pen = 0.0f;
        for (const Item& run : runs) {
            Font* font = chain[run.font];
            for (const ShapedGlyph& g : shape(text, begin, end, run, font)) {
                PlacedGlyph placed;
                placed.font = font;
                placed.glyph = g.glyph;
                placed.x = pen + g.offsetX;
                // HarfBuzz offsets grow upward, while y here grows downward.
                placed.y = -g.offsetY;
                placed.cluster = g.cluster;
                placed.rightToLeft = (run.level & 1) != 0;
                _glyphs.push_back(placed);
                pen += g.advance;
            }
        }
        line.width = pen;
        // Until the lines are placed, x holds the index of the line's first glyph.
        line.x = static_cast<float>(firstGlyph);
        _lines.push_back(line);
    }
}

void TextLayout::placeLines(const TextStyle& style, float ascender)
{
    float widest = 0.0f;
    for (const TextLine& line : _lines)
        widest = std::max(widest, line.width);
    const float textHeight = _lineHeight * static_cast<float>(_lines.size());
    // A dimension of zero or less is taken from the text instead.
    const float boxWidth = std::ceil(style.dimensions.width > 0 ? style.dimensions.width : widest);
    const float boxHeight = std::ceil(style.dimensions.height > 0 ? style.dimensions.height : textHeight);
    _size = Size(boxWidth, boxHeight);

    // Text taller than the box gets a negative top when centred or bottom-aligned: 60 in a box of
    // 50 gives -5 or -10, so it overflows.
    float top = 0.0f;
    if (style.vAlignment == TextVAlignment::CENTER)
        top = std::floor((boxHeight - textHeight) / 2.0f);
    else if (style.vAlignment == TextVAlignment::BOTTOM)
        top = boxHeight - textHeight;

    for (size_t l = 0; l < _lines.size(); ++l) {
        TextLine& line = _lines[l];
        // Lines are placed front to back, so the following line's x is still a glyph index when it
        // is read here; both reads must come before this line's x is overwritten.
        const size_t firstGlyph = static_cast<size_t>(line.x);
        const size_t lastGlyph = l + 1 < _lines.size() ? static_cast<size_t>(_lines[l + 1].x) : _glyphs.size();
        float x = 0.0f;
        if (style.hAlignment == TextHAlignment::CENTER)
            x = std::floor((boxWidth - line.width) / 2.0f);
        else if (style.hAlignment == TextHAlignment::RIGHT)
            x = boxWidth - line.width;
        line.x = x;
        line.baseline = top + ascender + _lineHeight * static_cast<float>(l);
        // Glyph positions were relative to the line's start and baseline; adding makes them box
        // positions, so a second pass would shift them again.
        for (size_t g = firstGlyph; g < lastGlyph; ++g) {
            _glyphs[g].x += x;
            _glyphs[g].y += line.baseline;
        }
    }
}

} // namespace engine
