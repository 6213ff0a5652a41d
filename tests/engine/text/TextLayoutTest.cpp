/*
 * Lays out short strings with TextLayout, rasterizes many of them, and checks both the list of
 * placed glyphs and the resulting pixels. Layouts are examined through line ranges, glyph x
 * positions and clusters, which index code points of the text; images through helpers that find
 * the box of inked pixels. A range of code points can be turned into a pixel span and then into
 * its ink, which ties the order of the text to where it is drawn. The tests share the FontLibrary
 * singleton, so the fixture destroys it after each one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/text/Font.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextRasterizer.h"

namespace {

using namespace engine;

// These files have to be present on the machine: the font name test, for one, expects kBold to
// resolve to itself.
const char* const kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The default Size() leaves the text unbounded, so the result is as large as the text. A width
// with zero height, as in Size(110, 0), wraps the lines but lets the height follow their number.
TextStyle style(float size, Size box = Size(), TextHAlignment h = TextHAlignment::LEFT,
                TextVAlignment v = TextVAlignment::TOP, const char* font = kRegular)
{
    TextStyle s;
    s.fontFile = font;
    s.fontSize = size;
    s.dimensions = box;
    s.hAlignment = h;
    s.vAlignment = v;
    return s;
}

// The bounding box of every pixel with ink, in image pixels.
struct Ink {
    // The edges start inverted so that the first inked pixel sets all four through min and max.
    // Without ink, right stays -1, which empty() tests, while left and top stay huge; check
    // empty() before using them as coordinates.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool empty() const { return right < 0; }
};
// Looks at columns x0 up to but not including x1, clamped to the image. Only alpha above 128
// counts, so faint antialiased edges do not widen the box.
Ink inkIn(const TextImage& image, int x0 = 0, int x1 = 1 << 30)
{
    Ink ink;
    for (int y = 0; y < image.height; ++y)
        for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x)
            if (image.alphaAt(x, y) > 128) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}
// The tallest vertical run of ink in one column.
int tallestRun(const TextImage& image, int x)
{
    // A gap resets run, so separate strokes in one column are not added up: ink, ink, gap, ink
    // gives 2, not 3. Unlike in inkIn, x is not clamped and must be a column of the image.
    int best = 0, run = 0;
    for (int y = 0; y < image.height; ++y) {
        run = image.alphaAt(x, y) > 128 ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}
// The horizontal span of the glyphs that draw code points [begin, end): from the first of
// them to the next glyph on the line.
std::pair<int, int> spanOf(const TextLayout& layout, size_t begin, size_t end)
{
    // The right edge is the nearest outside glyph beyond the range's last one, or the layout width
    // when the range ends the line. If no glyph belongs to the range, lo stays at 1e9 and the span
    // is inverted, which inkIn then reports as empty.
    float lo = 1e9f, last = -1e9f;
    for (const PlacedGlyph& g : layout.getGlyphs())
        if (g.cluster >= begin && g.cluster < end) {
            lo = std::min(lo, g.x);
            last = std::max(last, g.x);
        }
    float hi = layout.getSize().width;
    for (const PlacedGlyph& g : layout.getGlyphs())
        if ((g.cluster < begin || g.cluster >= end) && g.x > last)
            hi = std::min(hi, g.x);
    return {static_cast<int>(lo), static_cast<int>(hi)};
}

class TextLayoutTest : public ::testing::Test {
protected:
    // One test replaces the fallback chain; a fresh instance keeps that change from reaching the
    // next test.
    void TearDown() override { FontLibrary::destroyInstance(); }
};

TEST_F(TextLayoutTest, MixedScriptsFallBackAndKeepEachRunInItsDirection)
{
    // "Hello", then Arabic alef-beh (alef is a tall stroke, beh a low one), then Chinese.
    const std::string text = "Hello \xD8\xA7\xD8\xA8 \xE4\xBD\xA0\xE5\xA5\xBD";
    const TextLayout layout = TextLayout::layout(text, style(40));
    const TextImage image = TextRasterizer::rasterize(layout, Color4B::WHITE);
    ASSERT_EQ(layout.getLines().size(), 1u);

    // Clusters count code points, not bytes: "Hello" is 0 to 4, a space 5, alef and beh 6 and 7, a
    // space 8, the two ideographs 9 and 10.
    const auto hello = spanOf(layout, 0, 5), arabic = spanOf(layout, 6, 8), chinese = spanOf(layout, 9, 11);
    EXPECT_LT(hello.second, arabic.second);
    EXPECT_LT(arabic.first, chinese.first);
    for (const PlacedGlyph& g : layout.getGlyphs())
        EXPECT_NE(g.glyph, 0u) << "character " << g.cluster << " found no font";
    const PlacedGlyph& han = *std::find_if(layout.getGlyphs().begin(), layout.getGlyphs().end(),
                                           [](const PlacedGlyph& g) { return g.cluster == 9; });
    EXPECT_NE(han.font->getPath(), kRegular) << "Chinese comes from a fallback font";

    // Ink is searched only inside each run's own span, so a neighbour's stroke cannot pass for the
    // first or last column of this run. The assertions below then make those columns valid for
    // tallestRun.
    const Ink helloInk = inkIn(image, hello.first, hello.second);
    const Ink arabicInk = inkIn(image, arabic.first, arabic.second);
    const Ink chineseInk = inkIn(image, chinese.first, chinese.second);
    ASSERT_FALSE(helloInk.empty());
    ASSERT_FALSE(arabicInk.empty());
    ASSERT_FALSE(chineseInk.empty());
    // "Hello" left to right: the H's stem comes first, the round o last.
    EXPECT_GT(tallestRun(image, helloInk.left), 2 * tallestRun(image, helloInk.right));
    // Alef-beh right to left: the tall alef is the rightmost ink of the Arabic run.
    EXPECT_GT(tallestRun(image, arabicInk.right), 2 * tallestRun(image, arabicInk.left));
}

TEST_F(TextLayoutTest, TheDefaultChainCoversEveryLanguageOfTheGame)
{
    // A few telling letters of each language the game ships strings for.
    const char* const samples[] = {
        "English", "简体中文", "繁體中文", "Français éèçœ", "Italiano àò", "Deutsch äöüß", "Español ñ¿¡",
        "Nederlands ĳ", "Русский ёЖщ", "한국어 안녕하세요", "日本語 ひらがな カタカナ", "Magyar őű",
        "Português ãõç", "العربية", "Norsk æøå", "Polski ąęłżź", "Tiếng Việt ờữặ",
    };
    for (const char* sample : samples) {
        const TextLayout layout = TextLayout::layout(sample, style(24));
        for (const PlacedGlyph& g : layout.getGlyphs())
            EXPECT_NE(g.glyph, 0u) << sample << ": character " << g.cluster << " has no font";
        // A glyph number shows that a font was found, not that anything was drawn, so the image
        // must hold ink as well.
        EXPECT_FALSE(inkIn(TextRasterizer::rasterize(layout, Color4B::WHITE)).empty()) << sample;
    }
}

TEST_F(TextLayoutTest, ArabicParagraphRunsRightToLeftAndJoins)
{
    // Beh-beh-beh: joined, so shaping must pick initial, medial and final forms.
    const TextLayout joined = TextLayout::layout("\xD8\xA8\xD8\xA8\xD8\xA8", style(40));
    const auto& glyphs = joined.getGlyphs();
    // The indexing below needs exactly one glyph per letter. Glyphs are listed from left to right
    // as drawn, so index 0 holds the last letter of the text.
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_TRUE(glyphs[0].rightToLeft);
    EXPECT_EQ(glyphs[0].cluster, 2u) << "the last letter is drawn leftmost";
    EXPECT_GT(glyphs[2].x, glyphs[0].x);
    // The three letters are the same code point, so different glyph numbers can come only from
    // joining: final form at index 0, medial at 1, initial at 2.
    EXPECT_NE(glyphs[0].glyph, glyphs[1].glyph);
    EXPECT_NE(glyphs[1].glyph, glyphs[2].glyph);

    // A Latin word inside an Arabic paragraph: the Arabic words swap sides, the Latin word
    // keeps its own order. Code points: beh-beh [0,2), space, "Hi" [3,5), space, alef-beh [6,8).
    const TextLayout mixed = TextLayout::layout("\xD8\xA8\xD8\xA8 Hi \xD8\xA7\xD8\xA8", style(40));
    // Gives the x of the first listed glyph for a code point, or -1 if none draws it. The checks
    // below chain into one order from left to right: clusters 6, 3, 4, 0.
    const auto firstX = [&](size_t cluster) {
        for (const PlacedGlyph& g : mixed.getGlyphs())
            if (g.cluster == cluster)
                return g.x;
        return -1.0f;
    };
    EXPECT_LT(firstX(6), firstX(3)) << "the second Arabic word is drawn leftmost";
    EXPECT_LT(firstX(3), firstX(4)) << "H before i";
    EXPECT_LT(firstX(4), firstX(0)) << "the first Arabic word is drawn rightmost";
}

TEST_F(TextLayoutTest, AlignmentPlacesTheInkInsideTheBox)
{
    struct Case { TextHAlignment h; TextVAlignment v; };
    // The box is much larger than the word in both directions, so a wrong alignment moves the ink
    // well past the limits below.
    const Size box(300, 120);
    for (Case c : {Case{TextHAlignment::LEFT, TextVAlignment::TOP}, Case{TextHAlignment::CENTER, TextVAlignment::CENTER},
                   Case{TextHAlignment::RIGHT, TextVAlignment::BOTTOM}}) {
        const TextImage image = TextRasterizer::renderText("Hamburg", style(30, box, c.h, c.v), Color4B::WHITE);
        ASSERT_EQ(image.width, 300);
        ASSERT_EQ(image.height, 120);
        const Ink ink = inkIn(image);
        ASSERT_FALSE(ink.empty());
        // Columns run from 0 to 299, hence the -1: ink that ends in column 297 leaves a right gap
        // of 2.
        const int leftGap = ink.left, rightGap = image.width - 1 - ink.right;
        const int topGap = ink.top, bottomGap = image.height - 1 - ink.bottom;
        switch (c.h) {
        case TextHAlignment::LEFT: EXPECT_LT(leftGap, 6); EXPECT_GT(rightGap, 100); break;
        case TextHAlignment::CENTER: EXPECT_NEAR(leftGap, rightGap, 6); break;
        case TextHAlignment::RIGHT: EXPECT_LT(rightGap, 6); EXPECT_GT(leftGap, 100); break;
        }
        // The vertical limits are looser than the horizontal ones because a line's height holds
        // more than the ink of its letters.
        switch (c.v) {
        case TextVAlignment::TOP: EXPECT_LT(topGap, 12); EXPECT_GT(bottomGap, 60); break;
        case TextVAlignment::CENTER: EXPECT_NEAR(topGap, bottomGap, 10); break;
        case TextVAlignment::BOTTOM: EXPECT_LT(bottomGap, 14); EXPECT_GT(topGap, 60); break;
        }
    }
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndBetweenCjkCharacters)
{
    // Cuts each line's [begin, end) out of the code points. The space or line break at which a
    // line ends lies outside that range, so it does not show up in the expected texts.
    const auto lineTexts = [](const TextLayout& layout) {
        std::vector<std::u32string> out;
        for (const TextLine& l : layout.getLines())
            out.emplace_back(layout.getCodepoints().begin() + static_cast<long>(l.begin),
                             layout.getCodepoints().begin() + static_cast<long>(l.end));
        return out;
    };
    const TextLayout words = TextLayout::layout("one two three four five", style(20, Size(110, 0)));
    EXPECT_EQ(lineTexts(words), (std::vector<std::u32string>{U"one two", U"three four", U"five"}));
    for (const TextLine& l : words.getLines())
        EXPECT_LE(l.width, 110.0f);
    // A set box width is reported as it is, even though the lines are narrower; the free height
    // becomes three line heights.
    EXPECT_EQ(words.getSize().width, 110.0f);
    EXPECT_EQ(words.getSize().height, 3 * words.getLineHeight());

    // 20 px ideographs in a 50 px box: two a line, but the full stop never starts one, so it
    // takes the ideograph before it along.
    const std::string hanText = "\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C\xE3\x80\x82";
    // Three ideographs take 60 of the 70 px and a fourth would need 80, so the line breaks after
    // the third. The full stop lands second on its line without any special rule.
    EXPECT_EQ(lineTexts(TextLayout::layout(hanText, style(20, Size(70, 0)))),
              (std::vector<std::u32string>{U"你好世", U"界。"}));
    // Two ideographs take 40 of 50 px. Plain filling would give two, two and a lone full stop;
    // moving the fourth character down leaves the third alone on its line.
    EXPECT_EQ(lineTexts(TextLayout::layout(hanText, style(20, Size(50, 0)))),
              (std::vector<std::u32string>{U"你好", U"世", U"界。"}));

    const TextLayout breaks = TextLayout::layout("a\n\nb\r\nc", style(20));
    // Two newlines in a row keep an empty line between them, while \r\n counts as a single break.
    EXPECT_EQ(lineTexts(breaks), (std::vector<std::u32string>{U"a", U"", U"b", U"c"}));

    // A word longer than the box is cut where it overflows rather than overflowing.
    const TextLayout longWord = TextLayout::layout("abcdefghijkl", style(20, Size(50, 0)));
    EXPECT_GT(longWord.getLines().size(), 2u);
    for (const TextLine& l : longWord.getLines())
        EXPECT_LE(l.width, 50.0f);
}

TEST_F(TextLayoutTest, UnboundedBoxFitsTheTextAndEmptyTextIsEmpty)
{
    const TextLayout one = TextLayout::layout("Hi", style(30));
    EXPECT_GT(one.getSize().width, 20.0f);
    // With no box height, one line of text is exactly one line height tall.
    EXPECT_EQ(one.getSize().height, one.getLineHeight());
    const TextLayout two = TextLayout::layout("Hi there", style(30));
    EXPECT_GT(two.getSize().width, one.getSize().width);

    // Without text the box alone decides: no box gives an empty image, a 40 by 20 box gives an
    // image of that width with no ink in it.
    EXPECT_TRUE(TextRasterizer::renderText("", style(30), Color4B::WHITE).empty());
    const TextImage boxed = TextRasterizer::renderText("", style(30, Size(40, 20)), Color4B::WHITE);
    EXPECT_EQ(boxed.width, 40);
    EXPECT_TRUE(inkIn(boxed).empty());
}

TEST_F(TextLayoutTest, ColourAndBrokenUtf8)
{
    const TextImage image = TextRasterizer::renderText("X\xFF", style(30), Color4B(10, 200, 30, 255));
    const Ink ink = inkIn(image);
    ASSERT_FALSE(ink.empty());
    // Four bytes per pixel, row by row. The sample sits two rows down and one column in from the
    // ink's corner, to land inside a stroke: with width 40, top 5 and left 1 the index is (7 * 40
    // + 2) * 4 = 1128.
    const size_t i = (static_cast<size_t>(ink.top + 2) * image.width + ink.left + 1) * 4;
    EXPECT_EQ(image.rgba[i], 10);
    EXPECT_EQ(image.rgba[i + 1], 200);
    EXPECT_EQ(image.rgba[i + 2], 30);
    // Each byte that cannot be decoded yields its own U+FFFD: one for \xFF and two for the cut-off
    // sequence \xE4\xBD, so decoding continues without dropping bytes.
    EXPECT_EQ(TextLayout::decodeUtf8("a\xFF\xE4\xBD"), (std::vector<uint32_t>{'a', 0xFFFD, 0xFFFD, 0xFFFD}));
}

TEST_F(TextLayoutTest, BoldTextThickensFallbackGlyphs)
{
    const std::string han = "\xE4\xBD\xA0";
    // Adds up every fourth byte from index 3, the alpha channel, so thicker strokes give a larger
    // sum whatever the text colour.
    const auto inkAmount = [](const TextImage& image) {
        long sum = 0;
        for (size_t i = 3; i < image.rgba.size(); i += 4)
            sum += image.rgba[i];
        return sum;
    };
    const long regular = inkAmount(TextRasterizer::renderText(han, style(40), Color4B::WHITE));
    const long bold = inkAmount(TextRasterizer::renderText(
        han, style(40, Size(), TextHAlignment::LEFT, TextVAlignment::TOP, kBold), Color4B::WHITE));
    // Bold must carry over 20 percent more ink: 1000 requires more than 1200. The multiplication
    // comes first because 6 / 5 alone is 1 in integers.
    EXPECT_GT(bold, regular * 6 / 5);
}

TEST_F(TextLayoutTest, UnknownFontNamesMapToTheDefaultFontWithOneLogLine)
{
    // Fetched before the capture starts, so that output from creating the library would not count
    // as a log line of the lookups.
    FontLibrary* fonts = FontLibrary::getInstance();
    struct Case { const char* name; const char* level; };
    for (Case c : {Case{"DengXian", "I/text"}, Case{"fonts/not-there.ttf", "W/text"}}) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(fonts->resolveFontFile(c.name), fonts->getDefaultFont());
        // The second lookup gives the same answer but must stay silent: the newline count below
        // covers both calls and allows one line.
        EXPECT_EQ(fonts->resolveFontFile(c.name), fonts->getDefaultFont());
        const std::string logged = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
        EXPECT_EQ(logged.rfind(c.level, 0), 0u) << logged;
    }
    EXPECT_EQ(fonts->resolveFontFile(kBold), kBold);

    // A fallback chain of unreadable files keeps only the text's own font.
    ::testing::internal::CaptureStderr();
    fonts->setFallbackFonts({"/nonexistent/a.ttf"});
    ::testing::internal::GetCapturedStderr();
    // The unreadable path is dropped rather than kept as a dead entry, which leaves the ideograph
    // below with no font to fall back on.
    EXPECT_TRUE(fonts->getFallbackFonts().empty());
    const TextLayout layout = TextLayout::layout("\xE4\xBD\xA0", style(20));
    ASSERT_EQ(layout.getGlyphs().size(), 1u);
    EXPECT_EQ(layout.getGlyphs()[0].glyph, 0u) << "no font has it: the missing-glyph box";
}

} // namespace
