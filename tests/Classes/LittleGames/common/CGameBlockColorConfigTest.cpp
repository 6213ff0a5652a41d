/*
 * Checks how palettes are read from XML, which colour getConfigColor then hands out, and how
 * obstacles get theirs. Text goes either straight into parsePalette or into resource files that
 * the shared palette object reads when it is created, so a test writes its files before first
 * asking for that object. A random draw needs two settings, the mode and a pending request.
 * Drawing stores the colour and clears the request, so later reads return the same colour until
 * another request is raised.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/Random.h"
#include "tests/Classes/LittleGames/common/MiniGameFixture.h"

using engine::Color3B;

namespace {

class CGameBlockColorConfigTest : public minitest::MiniGameFixture {
protected:
    static std::vector<Color3B> parse(const std::string& text)
    {
        std::vector<Color3B> colours;
        // The length is passed along with the data. A failed parse is reported with its text, and
        // the colours gathered so far are still returned.
        EXPECT_TRUE(CGameBlockColorConfig::parsePalette(text.data(), text.size(), colours)) << text;
        return colours;
    }
    // A palette whose entry i has red i, so a drawn colour tells its index.
    static std::string indexedPalette(int count)
    {
        // Red holds one byte, so an entry can be told from its colour for up to 256 entries.
        std::string text = "<color>";
        for (int i = 0; i < count; ++i)
            text += "<item r=\"" + std::to_string(i) + "\" g=\"1\" b=\"2\"/>";
        return text + "</color>";
    }
    CGameBlockColorConfig* config() { return CSingleton<CGameBlockColorConfig>::getInstance(); }
    void randomColoursDue()
    {
        // The first flag turns random colours on and the second asks for one draw. Both are set
        // here, though a draw clears only the second.
        LittleGames_GameData::getInstance()->setColorSuiji(true);
        LittleGames_GameData::getInstance()->setColorSuijiTo(true);
    }
};

TEST_F(CGameBlockColorConfigTest, ChannelsAreLeadingIntegersCutToAByte)
{
    const struct {
        const char* value;
        // Whole numbers keep their low byte: 300 - 256 = 44, and -1 wraps to 255. Leading blanks
        // and a sign are accepted, reading stops at the first other character, and no digits at
        // all gives 0.
        uint8_t red;
    } cases[] = {{"300", 44}, {"-1", 255}, {"256", 0}, {"abc", 0}, {" 17px", 17}, {"+9", 9}, {"", 0}};
    for (const auto& c : cases) {
        std::vector<Color3B> colours = parse(std::string("<color><item r=\"") + c.value + "\" g=\"5\" b=\"6\"/></color>");
        ASSERT_EQ(colours.size(), 1u) << c.value;
        EXPECT_EQ(colours[0], Color3B(c.red, 5, 6)) << c.value;
    }
    // A missing attribute is a value without digits.
    EXPECT_EQ(parse("<color><item g=\"5\" b=\"6\"/></color>").at(0), Color3B(0, 5, 6));
}

TEST_F(CGameBlockColorConfigTest, ColoursStartAtTheFirstItemAndTakeEveryLaterSibling)
{
    // The head element comes before the first item and is skipped. The item nested inside another
    // is not a sibling, so it is left out too, while the swatch after the first item counts
    // despite its name.
    std::vector<Color3B> colours = parse(
        "<?xml version=\"1.0\"?><!-- palette --><color>"
        "<head r=\"9\" g=\"9\" b=\"9\"/>"
        "<item r=\"1\" g=\"1\" b=\"1\"><item r=\"8\" g=\"8\" b=\"8\"/></item>"
        "text<swatch r=\"2\" g=\"2\" b=\"2\"/><item r=\"3\" g=\"3\" b=\"3\" name=\"x\"/>"
        "</color>");
    EXPECT_EQ(colours, (std::vector<Color3B>{{1, 1, 1}, {2, 2, 2}, {3, 3, 3}}));
}

TEST_F(CGameBlockColorConfigTest, AnUnusablePaletteFileGivesTheBuiltInColoursAndOneLogLine)
{
    // A palette of one colour is rejected along with broken files, so callers can rely on at least
    // two top colours.
    const struct {
        const char* name;
        const char* text;  // null: no file
    } cases[] = {
        {"missing", nullptr},
        {"not XML", "<color><item r=\"1\""},
        {"no color root", "<palette><item r=\"1\" g=\"2\" b=\"3\"/></palette>"},
        {"one colour", "<color><item r=\"1\" g=\"2\" b=\"3\"/></color>"},
        {"no colours", "<color/>"},
    };
    for (const auto& c : cases) {
        // The test's folder alone: no shipped palette behind it.
        engine::FileUtils::getInstance()->setSearchPaths({resourcesPath()});
        removeResource("colorTop.xml");
        if (c.text != nullptr)
            writeResource("colorTop.xml", c.text);
        // The bottom file is valid in each case and must still load, which shows that the fallback
        // works for each file on its own.
        writeResource("colorBottom.xml", indexedPalette(3));
        // The palettes are read when the object is created, so the old one has to go before the
        // new files can take effect.
        CSingleton<CGameBlockColorConfig>::releaseInstance();

        testing::internal::CaptureStderr();
        CGameBlockColorConfig* palettes = config();
        std::string logged = testing::internal::GetCapturedStderr();
        EXPECT_GE(palettes->getTopColors().size(), 2u) << c.name;
        EXPECT_EQ(palettes->getBottomColors().size(), 3u) << c.name;
        // Counting line breaks catches a second message as well as a missing one.
        EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << c.name << ": " << logged;
        EXPECT_NE(logged.find("colorTop.xml"), std::string::npos) << c.name;
    }
}

TEST_F(CGameBlockColorConfigTest, ShippedPalettesLoad)
{
    EXPECT_GE(config()->getTopColors().size(), 2u);
    // The special cells skipped by the random draw go up to index 100, so the palette needs 101
    // entries to contain them.
    EXPECT_GE(config()->getBottomColors().size(), 101u);
}

TEST_F(CGameBlockColorConfigTest, WithoutRandomColoursTheStoredColourIsUsed)
{
    EXPECT_EQ(getConfigColor(), Color3B(42, 42, 42));
    // A second read gives the same result because the pending request has no effect while the
    // random mode is off.
    EXPECT_EQ(getConfigColor(), Color3B(42, 42, 42));  // the request stays raised, nothing drawn
    EXPECT_TRUE(LittleGames_GameData::getInstance()->getColorSuijiTo());

    setConfigColor(Color3B(1, 2, 3));
    EXPECT_EQ(store()->getIntegerForKey("gameColorG", 0), 2);
    EXPECT_EQ(getConfigColor(), Color3B(1, 2, 3));
}

TEST_F(CGameBlockColorConfigTest, ARandomDrawSkipsTheSpecialCellsAndHappensOncePerRequest)
{
    writeResource("colorTop.xml", indexedPalette(3));
    writeResource("colorBottom.xml", indexedPalette(101));
    // Indices that must not be drawn. Red equals the index in both files, so one lookup covers a
    // colour from either palette.
    const std::set<int> excluded = {0, 4, 25, 26, 38, 46, 47, 60, 64, 78, 79, 80, 81, 89, 92, 93, 100};
    // A fixed seed makes the 400 draws the same on each run.
    engine::Random::seed(7);
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
        randomColoursDue();
        Color3B drawn = getConfigColor();
        EXPECT_EQ(excluded.count(drawn.r), 0u) << int(drawn.r);
        seen.insert(drawn.r);
        EXPECT_FALSE(LittleGames_GameData::getInstance()->getColorSuijiTo());
        EXPECT_EQ(store()->getIntegerForKey("gameColorR", -1), drawn.r);
        EXPECT_EQ(getConfigColor(), drawn);  // no second draw until the next request
    }
    EXPECT_TRUE(seen.count(1) && seen.count(2)) << "the top palette was drawn from";
    // The top palette has just three entries, so more than forty different indices must include
    // the bottom one.
    EXPECT_GT(seen.size(), 40u) << "the bottom palette was drawn from";
}

TEST_F(CGameBlockColorConfigTest, ObstacleColoursComeFromTheTopPaletteAtAlpha200)
{
    writeResource("colorTop.xml", "<color><item r=\"10\" g=\"0\" b=\"0\"/><item r=\"20\" g=\"0\" b=\"0\"/></color>");
    std::set<int> seen;
    ObstacleManaer* obstacles = CSingleton<ObstacleManaer>::getInstance();
    for (int i = 0; i < 40; ++i) {
        for (engine::Color4B colour : {obstacles->getCreateObsColor(), obstacles->getCreateHeroColor()}) {
            EXPECT_TRUE(colour == engine::Color4B(10, 0, 0, 200) || colour == engine::Color4B(20, 0, 0, 200));
            seen.insert(colour.r);
        }
        // Drops the current colours so that the next round draws again; over forty rounds both
        // entries then appear.
        obstacles->resetColor();
    }
    EXPECT_EQ(seen.size(), 2u);
}

} // namespace
