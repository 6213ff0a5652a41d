/*
 * Feeds property lists to FileUtils, from files and from memory, and checks the Value, ValueMap or
 * ValueVector that comes back. Good input has to keep each value's type and exact bytes, while a
 * document with any fault has to give an empty result, not a partly filled one. FileUtils is a
 * shared instance, so the tests that read files drop it, set a resource root on the new one, and
 * drop it again at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/files/FileUtils.h"
#include "tests/engine/files/TempFolder.h"

using engine::FileUtils;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {
// The body is put in as it stands, so a case can leave tags open or place two values at the top.
std::string plist(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>";
}

// Parses from memory, so the malformed cases need neither a file nor a resource root.
ValueMap mapOf(const std::string& text)
{
    return FileUtils::getInstance()->getValueMapFromData(text.data(), static_cast<int>(text.size()));
}
} // namespace

TEST(PlistReader, ReadsEveryType)
{
    FileUtils::destroyInstance();
    FileUtils::getInstance()->setResourceRoot(std::string(LUMBRASTEL_SOURCE_DIR) + "/tests/fixtures/files");
    ValueMap map = FileUtils::getInstance()->getValueMapFromFile("every_type.plist");
    // Stops the test on a wrong count, because the lookups below use operator[], which would add a
    // missing key instead of reporting it.
    ASSERT_EQ(map.size(), 10u);
    EXPECT_EQ(map["name"], Value("  two spaces kept & entity  "));
    EXPECT_EQ(map["empty"], Value(""));
    EXPECT_EQ(map["count"], Value(-42));
    // Five billion is past the largest 32-bit int, 2147483647, so the expected value is a double.
    EXPECT_EQ(map["big"], Value(5000000000.0));
    EXPECT_EQ(map["scale"], Value(0.75));
    EXPECT_EQ(map["on"], Value(true));
    EXPECT_EQ(map["off"], Value(false));
    // The length is given because the first byte is zero; without it the expected string would be
    // empty.
    EXPECT_EQ(map["blob"], Value(std::string("\x00\x01\x02\xff", 4)));
    EXPECT_EQ(map["when"], Value("2026-12-27T15:30:00Z"));
    // This refers to the vector inside the map, so the map has to stay alive and unchanged while
    // frames is used.
    const ValueVector& frames = map["frames"].asValueVector();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].asValueMap().at("frame").asString(), "{{0,0},{32,16}}");
    EXPECT_EQ(frames[1].asInt(), 7);
    EXPECT_EQ(frames[2].getType(), Value::Type::VECTOR);
    FileUtils::destroyInstance();
}

TEST(PlistReader, TopLevelArrayReadsAsVector)
{
    enginetest::TempFolder folder;
    FileUtils::destroyInstance();
    FileUtils::getInstance()->setResourceRoot(folder.path());
    folder.write("list.plist", plist("<array><string>a</string><real>1.5</real></array>"));
    ValueVector list = FileUtils::getInstance()->getValueVectorFromFile("list.plist");
    EXPECT_EQ(list, (ValueVector{Value("a"), Value(1.5)}));
    // The wrong top type for the call is an empty result.
    EXPECT_TRUE(FileUtils::getInstance()->getValueMapFromFile("list.plist").empty());
    // A missing file gives the same empty map as a wrong top type, so a caller can't tell them
    // apart by the result.
    EXPECT_TRUE(FileUtils::getInstance()->getValueMapFromFile("missing.plist").empty());
    FileUtils::destroyInstance();
}

TEST(PlistReader, MalformedDocumentsGiveAnEmptyMap)
{
    // The 300 arrays are opened and closed in balance, so the nesting depth is the one thing wrong
    // with that case.
    std::string deep;
    for (int i = 0; i < 300; ++i)
        deep += "<array>";
    for (int i = 0; i < 300; ++i)
        deep += "</array>";
    // Each case is meant to have one fault. The case with key "ok" has a good entry before the bad
    // one, which shows that entries already read are dropped too.
    const std::string cases[] = {
        "",
        "not xml at all",
        plist("<dict><key>a</key><string>x</string>"),  // truncated
        "<root><dict/></root>",
        plist(""),
        plist("<dict/><dict/>"),
        plist("<dict><key>a</key></dict>"),
        plist("<dict><string>x</string><string>y</string></dict>"),
        plist("<dict><key>n</key><integer>12abc</integer></dict>"),
        plist("<dict><key>n</key><integer>99999999999999999999999</integer></dict>"),
        plist("<dict><key>n</key><integer></integer></dict>"),
        plist("<dict><key>r</key><real>1.5.2</real></dict>"),
        plist("<dict><key>r</key><real>nan</real></dict>"),
        plist("<dict><key>d</key><data>AA*=</data></dict>"),
        plist("<dict><key>t</key><date>yesterday</date></dict>"),
        plist("<dict><key>t</key><date>2026-13-01T00:00:00Z</date></dict>"),
        plist("<dict><key>u</key><unknown/></dict>"),
        plist("<dict><key>ok</key><true/><key>bad</key><array><integer>x</integer></array></dict>"),
        plist("<dict><key>deep</key>" + deep + "</dict>"),
    };
    for (const std::string& text : cases) {
        // The trace is cut short because the deep case runs to more than 4500 characters.
        SCOPED_TRACE(text.substr(0, 120));
        EXPECT_TRUE(mapOf(text).empty());
    }
    EXPECT_TRUE(FileUtils::getInstance()->getValueMapFromData(nullptr, 10).empty());
    // A good document after all the bad ones shows that the empty results don't come from a reader
    // that refuses everything. The spaces around the 3 are ignored.
    EXPECT_EQ(mapOf(plist("<dict><key>k</key><integer> 3 </integer></dict>"))["k"], Value(3));
    FileUtils::destroyInstance();
}
