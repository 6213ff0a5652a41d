/*
 * Builds labels from TrueType fonts, character maps and bitmap fonts, then checks their sizes and
 * the pixels they draw. The fixture owns a software renderer and a temporary folder, in which the
 * tests make their own images and font files. A drawing test places a label, calls draw, then
 * reads the result through ink or pixel, in coordinates where y points up. The cases at the end
 * feed huge numbers to the bitmap font parser to check its limits.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/nodes/BMFontConfiguration.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/Image.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/text/FontLibrary.h"
#include "tests/engine/render/PixelReader.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// The fonts are read from these fixed system paths, so the TrueType tests need them installed on
// the machine.
const char* const kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Ink: where a drawn pixel is brighter than the black background, in design coordinates.
struct InkBox {
    // The low edges start very high and the high edges at -1, so the first bright pixel sets all
    // four. If there is none, right stays at -1, and that is what empty() looks for.
    int left = 1 << 30, bottom = 1 << 30, right = -1, top = -1;
    bool empty() const { return right < 0; }
};

class LabelTest : public enginetest::EngineTest {
protected:
    static constexpr int W = 240, H = 120;

    void SetUp() override
    {
        EngineTest::SetUp();
        renderer.reset(SdlRenderer::createSoftware(W, H));
        ASSERT_TRUE(renderer);
        // The process id and test name in the folder name keep tests that run at the same time out
        // of each other's files.
        dir = fs::temp_directory_path() /
              ("label_test_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    // Takes things down in about the reverse order of SetUp, with the engine last. The shared
    // caches are dropped as well, so no texture, frame or font from one test is found by the next.
    void TearDown() override
    {
        renderer.reset();
        FontLibrary::destroyInstance();
        SpriteFrameCache::destroyInstance();
        TextureCache::destroyInstance();
        fs::remove_all(dir);
        EngineTest::TearDown();
    }

    // Draws the node alone on black, design space y up.
    void draw(Node* node)
    {
        renderer->clear(Color4B::BLACK);
        // The matrix turns y over, giving H - y: a point at y = 20 lands in row 100 counted from
        // the top.
        node->visit(renderer.get(), AffineTransform(1, 0, 0, -1, 0, H), true);
        // The pixels are read back after this call, so whatever the renderer still holds has to be
        // drawn first.
        renderer->flush();
    }
    // Scans the whole target and returns the smallest box that holds all the bright pixels. Both
    // ends are included, so right and top are the last bright column and row.
    InkBox ink()
    {
        rendertest::PixelReader px(renderer.get());
        InkBox box;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const Color4B c = px.atUp(x, y);
                // The three channels together must pass 300, so a faint edge pixel such as (90,
                // 90, 90), with a sum of 270, isn't counted.
                if (c.r + c.g + c.b > 3 * 100) {
                    box.left = std::min(box.left, x);
                    box.right = std::max(box.right, x);
                    box.bottom = std::min(box.bottom, y);
                    box.top = std::max(box.top, y);
                }
            }
        return box;
    }
    Color4B pixel(int x, int y)
    {
        rendertest::PixelReader px(renderer.get());
        return px.atUp(x, y);
    }
    // A PNG of w × h cells, each filled with colour(index).
    std::string writeCells(const std::string& name, int columns, int rows, int cw, int ch,
                           Color4B (*colour)(int index))
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, columns * cw, rows * ch, 32, SDL_PIXELFORMAT_RGBA32);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                // Cells are numbered along each row from the top. With five columns, row 1 and
                // column 2 give 1 * 5 + 2 = 7.
                const Color4B k = colour(r * columns + c);
                SDL_Rect cell{c * cw, r * ch, cw, ch};
                SDL_FillRect(s, &cell, SDL_MapRGBA(s->format, k.r, k.g, k.b, k.a));
            }
        const std::string path = (dir / name).string();
        // An ASSERT would need a function that returns void, so a failed save is recorded here and
        // the path is still returned.
        EXPECT_TRUE(Image::saveSurfaceToPNG(s, path));
        SDL_FreeSurface(s);
        return path;
    }

    std::unique_ptr<SdlRenderer> renderer;
    fs::path dir;
};

// Cell i is a distinct grey-free colour: red = 20 i, green 255 - 20 i, blue 128.
Color4B cellColour(int i) { return Color4B(static_cast<uint8_t>(20 * i), static_cast<uint8_t>(255 - 20 * i), 128, 255); }

TEST_F(LabelTest, TrueTypeTextSitsInsideItsBoxAsAligned)
{
    struct Case { TextHAlignment h; TextVAlignment v; };
    // Three pairs use each horizontal and each vertical alignment once, without running all nine
    // combinations.
    for (Case c : {Case{TextHAlignment::LEFT, TextVAlignment::TOP}, Case{TextHAlignment::CENTER, TextVAlignment::CENTER},
                   Case{TextHAlignment::RIGHT, TextVAlignment::BOTTOM}}) {
        Label* label = Label::createWithTTF("Hamburg", kRegular, 28, Size(200, 80), c.h, c.v);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getContentSize(), Size(200, 80));
        EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
        label->setPosition(120, 60);  // the box spans x 20..220, y 20..100
        draw(label);
        const InkBox box = ink();
        // An empty box holds the start values, which would make the gaps below meaningless, so the
        // test stops here.
        ASSERT_FALSE(box.empty());
        EXPECT_GE(box.left, 20);
        EXPECT_LE(box.right, 220);
        EXPECT_GE(box.bottom, 20);
        EXPECT_LE(box.top, 100);
        // Gaps are measured from the edges of the label's box: with a first bright column at 23,
        // leftGap is 3.
        const int leftGap = box.left - 20, rightGap = 220 - box.right;
        const int bottomGap = box.bottom - 20, topGap = 100 - box.top;
        switch (c.h) {
        // A few pixels are allowed because glyphs don't start exactly at the edge. The wide gap on
        // the other side shows that the text really is pushed over and doesn't just fill the box.
        case TextHAlignment::LEFT: EXPECT_LT(leftGap, 5); EXPECT_GT(rightGap, 60); break;
        case TextHAlignment::CENTER: EXPECT_NEAR(leftGap, rightGap, 5); break;
        case TextHAlignment::RIGHT: EXPECT_LT(rightGap, 5); EXPECT_GT(leftGap, 60); break;
        }
        switch (c.v) {
        // The vertical limits are looser, since a line has room above and below its glyphs.
        case TextVAlignment::TOP: EXPECT_LT(topGap, 10); break;
        case TextVAlignment::CENTER: EXPECT_NEAR(topGap, bottomGap, 10); break;
        case TextVAlignment::BOTTOM: EXPECT_LT(bottomGap, 12); break;
        }
    }
}

TEST_F(LabelTest, WrapsToItsWidthAndSizesRightAfterSetString)
{
    // A height of 0 lets the label grow with its lines, while the width of 110 stays fixed and
    // makes the text wrap.
    Label* label = Label::createWithTTF("one", kRegular, 20, Size(110, 0), TextHAlignment::LEFT);
    const float oneLine = label->getContentSize().height;
    EXPECT_EQ(label->getContentSize().width, 110.0f);
    label->setString("one two three four five");
    // The size is read with no draw in between, so setString or the getter has to bring the layout
    // up to date. The five words need three lines at this width.
    EXPECT_EQ(label->getContentSize().height, 3 * oneLine);

    Label* free = Label::createWithTTF("Hi", kRegular, 20);
    const float narrow = free->getContentSize().width;
    free->setString("Hi there");
    EXPECT_GT(free->getContentSize().width, narrow + 20);
    free->setString("");
    // With no text there is nothing to draw: the size falls to zero and the label has no texture
    // at all.
    EXPECT_EQ(free->getContentSize(), Size::ZERO);
    EXPECT_EQ(free->getTexture(), nullptr);
}

TEST_F(LabelTest, RedrawsOnlyWhenTextOrStyleChanges)
{
    Label* label = Label::createWithTTF("Same", kRegular, 24);
    Texture* first = label->getTexture();
    ASSERT_NE(first, nullptr);
    // Setting the text it already has must keep the texture, or code that sets a label in each
    // frame would redraw it each time.
    label->setString("Same");
    label->setColor(Color3B::RED);  // a tint, not a style
    EXPECT_EQ(label->getTexture(), first);

    // Each change makes a new texture; the test holds the old one so its address is not reused.
    RefPtr<Texture> held(first);
    label->setString("Other");
    Texture* second = label->getTexture();
    EXPECT_NE(second, first);
    RefPtr<Texture> heldSecond(second);
    // The text colour is part of what is drawn into the texture, unlike the node colour above, so
    // it needs a new one.
    label->setTextColor(Color4B(0, 255, 0, 255));
    EXPECT_NE(label->getTexture(), second);
}

TEST_F(LabelTest, TextColourAndNodeTintMultiply)
{
    // These bytes are the UTF-8 form of U+2588 twice. A block fills its cell, so the middle of the
    // label is sure to be covered, which a letter wouldn't promise.
    Label* label = Label::createWithTTF("\xE2\x96\x88\xE2\x96\x88", kRegular, 40);  // full blocks
    label->setPosition(120, 60);
    label->setTextColor(Color4B(255, 255, 0, 255));
    label->setColor(Color3B(255, 0, 255));
    draw(label);
    // Each channel is multiplied: red 255 by 255 stays 255, green 255 by 0 is 0, and blue 0 by 255
    // is 0. Yellow text under a magenta tint therefore comes out red.
    EXPECT_TRUE(rendertest::near(pixel(120, 60), Color4B(255, 0, 0, 255), 4)) << pixel(120, 60);
    label->setOpacity(0);
    draw(label);
    EXPECT_TRUE(ink().empty());
}

TEST_F(LabelTest, SystemFontNamesAndFontChangesAtRunTime)
{
    ::testing::internal::CaptureStderr();
    Label* label = Label::createWithSystemFont("Wide text", "DengXian", 30);
    ::testing::internal::GetCapturedStderr();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getSystemFontName(), "DengXian");
    // The label keeps the name it was asked for but draws with the default font file, so the two
    // getters answer different questions.
    EXPECT_EQ(label->getTTFConfig().fontFilePath, FontLibrary::getInstance()->getDefaultFont());
    const float regular = label->getContentSize().width;
    EXPECT_GT(regular, 50.0f);

    EXPECT_TRUE(label->setTTFConfig(TTFConfig(kBold, 30)));
    EXPECT_GT(label->getContentSize().width, regular) << "the bold face is wider";
    label->setSystemFontSize(15);
    // The font is still the bold one here, but at half the size it comes out narrower than the
    // regular face at 30.
    EXPECT_LT(label->getContentSize().width, regular);
    // A config with no font file and no size is refused, and the caller learns of it from the
    // result.
    EXPECT_FALSE(label->setTTFConfig(TTFConfig("", 0)));
}

TEST_F(LabelTest, CharMapCellsRunInCharacterOrderAndSkipWhatIsOutside)
{
    // Ten cells of 8 × 10 in two rows of five: '0'..'4' on top, '5'..'9' below.
    const std::string map = writeCells("digits.png", 5, 2, 8, 10, cellColour);
    Label* label = Label::createWithCharMap("0123", map, 8, 10, '0');
    ASSERT_NE(label, nullptr);
    // Four characters of 8 give a width of 32, and one row of cells is 10 high.
    EXPECT_EQ(label->getContentSize(), Size(32, 10));

    struct Case { const char* text; float width; };
    // The map holds ten cells from '0' on, so '.' lies before the first and ':' just after the
    // last. Both are left out and take no width: ".5" is one cell, 8, and "10:" is two, 16.
    for (Case c : {Case{".5", 8}, Case{"10:", 16}, Case{"", 0}, Case{"9876543210", 80}}) {
        label->setString(c.text);
        EXPECT_EQ(label->getContentSize().width, c.width) << c.text;
    }

    // "7" is the third cell of the second row; "2" the third of the first.
    label->setString("72");
    // With the anchor in the corner, '7' covers x 10 to 18 and '2' covers x 18 to 26, both at y 10
    // to 20. The pixels read below are the middles of these cells.
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(10, 10);
    draw(label);
    EXPECT_TRUE(rendertest::near(pixel(14, 15), cellColour(7))) << pixel(14, 15);
    EXPECT_TRUE(rendertest::near(pixel(22, 15), cellColour(2))) << pixel(22, 15);

    // The same map as a sprite frame of a sheet, at (8, 4) in a larger texture.
    const std::string sheet = writeCells("sheet.png", 1, 1, 64, 40, [](int) { return Color4B::BLACK; });
    Texture* sheetTexture = TextureCache::getInstance()->addImage(sheet);
    ASSERT_NE(sheetTexture, nullptr);
    SDL_Surface* pixels = sheetTexture->getSurface();
    Image mapImage;
    ASSERT_TRUE(mapImage.initWithImageFile(map));
    SDL_Rect at{8, 4, 40, 20};
    // Copies the digits into the texture's own surface, 8 from the left and 4 from the top. The
    // blit takes only the position from the rectangle; the 40 × 20 size is that of the map.
    SDL_BlitSurface(mapImage.getSurface(), nullptr, pixels, &at);
    SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::createWithTexture(sheetTexture, Rect(8, 4, 40, 20)),
                                                    "digits_frame.png");
    // This name is a frame in the cache and not a file on disk, so the label has to look there.
    // '7' now starts at 8 + 16 = 24 and 4 + 10 = 14 in the sheet, and leaving out the frame's
    // offset would draw another part.
    Label* framed = Label::createWithCharMap("7", "digits_frame.png", 8, 10, '0');
    ASSERT_NE(framed, nullptr);
    framed->setAnchorPoint(Vec2(0, 0));
    framed->setPosition(10, 10);
    draw(framed);
    EXPECT_TRUE(rendertest::near(pixel(14, 15), cellColour(7))) << pixel(14, 15);

    ::testing::internal::CaptureStderr();
    // A cell 50 wide doesn't fit in a map 40 wide, so no label is made. A missing image ends the
    // same way.
    EXPECT_EQ(Label::createWithCharMap("1", map, 50, 10, '0'), nullptr);
    EXPECT_EQ(Label::createWithCharMap("1", (dir / "none.png").string(), 8, 10, '0'), nullptr);
    ::testing::internal::GetCapturedStderr();
}

TEST_F(LabelTest, BitmapFontPlacesCellsByItsMetrics)
{
    // The variable isn't used again: the font file below names the page without a folder, so the
    // image only has to lie beside it.
    const std::string page = writeCells("page.png", 2, 1, 10, 12, cellColour);
    (void)page;
    const std::string fnt = (dir / "font.fnt").string();
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the label reads it.
    std::ofstream(fnt) << "info face=\"Test\" size=12\n"
                          "common lineHeight=14 base=11 scaleW=20 scaleH=12 pages=1\n"
                          "page id=0 file=\"page.png\"\n"
                          "chars count=2\n"
                          "char id=65 x=0 y=0 width=10 height=12 xoffset=0 yoffset=1 xadvance=11 page=0\n"
                          "char id=66 x=10 y=0 width=10 height=12 xoffset=1 yoffset=1 xadvance=12 page=0\n"
                          "kernings count=1\n"
                          "kerning first=65 second=66 amount=-2\n";
    Label* label = Label::createWithBMFont(fnt, "AB");
    ASSERT_NE(label, nullptr);
    // The width adds up the advances and the kerning: 11 - 2 + 12 = 21. The height is the line
    // height, 14, not the 12 of the glyphs.
    EXPECT_EQ(label->getContentSize(), Size(11 - 2 + 12, 14));
    label->setString("A\nBB?");
    // The wider line decides: "BB" is 12 + 12 = 24 against 11 for "A", and two lines of 14 make
    // 28.
    EXPECT_EQ(label->getContentSize(), Size(24, 28)) << "'?' is not in the font and takes no room";

    label->setString("AB");
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(0, 0);
    draw(label);
    // 'A' is drawn from x 0 to 10. 'B' starts at 11 - 2 + 1 = 10, so x = 14 in the next check
    // falls inside it.
    EXPECT_TRUE(rendertest::near(pixel(4, 6), cellColour(0))) << pixel(4, 6);
    EXPECT_TRUE(rendertest::near(pixel(14, 6), cellColour(1))) << pixel(14, 6);

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Label::createWithBMFont((dir / "none.fnt").string(), "A"), nullptr);
    ::testing::internal::GetCapturedStderr();
}

} // namespace

// Page ids and counts size the page table, so a few bytes must not ask for gigabytes; the
// metrics a layout adds up are clamped.
TEST(BMFontConfiguration, BoundsPageIdsCountsAndMetrics)
{
    struct Case {
        const char* text;
        bool parsed;
        size_t pages;
    };
    // A page id out of range is skipped and the rest is kept, but a font left without any page
    // fails to parse. A declared count limits the ids, so with pages=2 the id 2 is dropped. An
    // enormous count is cut to MAX_PAGES, where id 15 still fits and 16 doesn't.
    const Case cases[] = {
        {"common lineHeight=1 base=1\npage id=444444444 file=\"x.png\"\npage id=0 file=\"p.png\"\n", true, 1},
        {"common lineHeight=1 base=1\npage id=444444444 file=\"x.png\"\n", false, 0},
        {"common lineHeight=1 pages=2\npage id=0 file=\"a.png\"\npage id=1 file=\"b.png\"\npage id=2 file=\"c.png\"\n",
         true, 2},
        {"common lineHeight=1 pages=99999999999\npage id=0 file=\"a.png\"\npage id=15 file=\"b.png\"\n"
         "page id=16 file=\"c.png\"\n",
         true, engine::BMFontConfiguration::MAX_PAGES},
        {"common lineHeight=1\npage id=-3 file=\"a.png\"\n", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::BMFontConfiguration font;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(font.parse(c.text, "test.fnt"), c.parsed);
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(font.getPages().size(), c.pages);
    }

    engine::BMFontConfiguration font;
    // The numbers are past 32 bits on purpose. If cut to 32 bits, the width 4294967296 would turn
    // into 0 and the second kerning id, 4294967361, into 65, which is 'A'.
    ASSERT_TRUE(font.parse("common lineHeight=99999999999 base=-99999999999\npage id=0 file=\"p.png\"\n"
                           "char id=65 width=4294967296 xadvance=-99999999999 page=7777777777\n"
                           "kerning first=65 second=4294967361 amount=99999999999\n",
                           "test.fnt"));
    const int most = engine::BMFontConfiguration::MAX_METRIC;
    EXPECT_EQ(font.getLineHeight(), most);
    // The limit works in both directions, so a huge negative number stops at -MAX_METRIC.
    EXPECT_EQ(font.getBase(), -most);
    const engine::BMFontConfiguration::Glyph* glyph = font.getGlyph('A');
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->width, most);
    EXPECT_EQ(glyph->xAdvance, -most);
    // The page number is clamped to the last index a full page table can have, not to the number
    // of pages this font really has.
    EXPECT_EQ(glyph->page, engine::BMFontConfiguration::MAX_PAGES - 1);
    EXPECT_EQ(font.getKerning('A', 0x10FFFF), most) << "a code point past Unicode's last is its last";
}

TEST_F(LabelTest, BitmapFontOfTallestLinesSizesManyLinesWithoutOverflow)
{
    (void)writeCells("page.png", 1, 1, 4, 4, cellColour);
    const std::string fnt = (dir / "tall.fnt").string();
    std::ofstream(fnt) << "common lineHeight=99999 base=1 pages=1\npage id=0 file=\"page.png\"\n"
                          "char id=65 x=0 y=0 width=4 height=4 xoffset=0 yoffset=99999 xadvance=4 page=0\n";
    Label* label = Label::createWithBMFont(fnt, std::string(40000, '\n') + "A");
    ASSERT_NE(label, nullptr);
    // The expected height is worked out in float, so the check itself can't overflow an int.
    EXPECT_FLOAT_EQ(label->getContentSize().height, 40001.0f * BMFontConfiguration::MAX_METRIC);
}
