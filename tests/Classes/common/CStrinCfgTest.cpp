/*
 * Writes small XML string tables to disk and checks what getLocalString returns once CStrinCfg has
 * read them. The table is one shared instance and its file name is set statically, so the fixture
 * resets both before and after each test. A test writes its file first and then looks up a key,
 * since the first use of the instance loads the named file. Later files are read by an explicit
 * loadString on the same table.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/CStrinCfg.h"
#include "engine/files/FileUtils.h"

namespace fs = std::filesystem;

namespace {

// Each test reads string files from a fresh temporary folder put first in the search paths.
class CStrinCfgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        folder = fs::temp_directory_path() / ("strings-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder / "config");
        // Rooted in its own folder, so the string tables the game ships do not count as the test's.
        engine::FileUtils::getInstance()->setResourceRoot(folder.string());
        engine::FileUtils::getInstance()->addSearchPath(folder.string(), true);
        // Dropping the old table makes the first lookup of the test load afresh, from the file
        // written by then.
        CStrinCfg::releaseInstance();
        CStrinCfg::setStringFile(CStrinCfg::kDefaultStringFile);
    }
    void TearDown() override
    {
        CStrinCfg::releaseInstance();
        CStrinCfg::setStringFile(CStrinCfg::kDefaultStringFile);
        // The search path into the folder goes away with this instance, before the folder itself
        // is deleted.
        engine::FileUtils::destroyInstance();
        fs::remove_all(folder);
    }
    void write(const std::string& name, const std::string& xml)
    {
        // Creates nested folders such as language/french/config, because a file stream does not
        // make them.
        fs::create_directories((folder / name).parent_path());
        // The temporary stream closes at the end of this statement, so the text is fully on disk
        // before a load reads it.
        std::ofstream(folder / name) << xml;
    }

    fs::path folder;
};

TEST_F(CStrinCfgTest, MissingFileMakesEveryKeyShowAsItself)
{
    EXPECT_EQ(getLocalString("back"), "back");
    EXPECT_EQ(getLocalString(std::string("setting_sound")), "setting_sound");
    EXPECT_EQ(CStrinCfg::getInstance()->size(), 0u);
}

TEST_F(CStrinCfgTest, EntriesStartAtTheFirstItemWhateverTheirNames)
{
    write("config/strMap.xml",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          "<string>\n"
          "  <note key=\"before\" value=\"ignored\"/>\n"
          "  <item key=\"back\" value=\"Back\"/>\n"
          "  <entry key=\"play\" value=\"Play\"/>\n"
          "  <item value=\"no key\"/>\n"
          "  <item key=\"no value\"/>\n"
          "  <other key=\"amp\" value=\"Tom &amp; Jerry &#x263A;\"/>\n"
          "  <item key=\"spaces\" value=\"  two  spaces \"/>\n"
          "  <item key=\"back\" value=\"Back again\"/>\n"
          "</string>\n");
    // The four are back, play, amp and spaces: the note stands before the first item, two entries
    // lack a key or a value, and back counts once.
    EXPECT_EQ(CStrinCfg::getInstance()->size(), 4u);
    EXPECT_EQ(getLocalString("before"), "before");
    EXPECT_EQ(getLocalString("back"), "Back again"); // the later duplicate wins
    EXPECT_EQ(getLocalString("play"), "Play");
    // The character reference 263A arrives as its three UTF-8 bytes.
    EXPECT_EQ(getLocalString("amp"), "Tom & Jerry \xE2\x98\xBA");
    EXPECT_EQ(getLocalString("spaces"), "  two  spaces ");
    EXPECT_EQ(getLocalString("no value"), "no value");
    EXPECT_EQ(getLocalString(static_cast<const char*>(nullptr)), "");
}

TEST_F(CStrinCfgTest, ALaterLanguageReplacesAndKeepsOlderTexts)
{
    write("config/strMap.xml",
          "<string><item key=\"A\" value=\"a-en\"/><item key=\"B\" value=\"b-en\"/></string>");
    write("language/french/config/strMap.xml", "<string><item key=\"A\" value=\"a-fr\"/></string>");
    // This lookup also loads the default file, so both English texts are in the table before the
    // switch.
    const std::string before = getLocalString("A");

    CStrinCfg::setStringFile("language/french/config/strMap.xml");
    EXPECT_EQ(getLocalString("A"), "a-en"); // naming a file loads nothing
    CStrinCfg::getInstance()->loadString();
    EXPECT_EQ(getLocalString("A"), "a-fr");
    // Loading merges by key: A is overwritten, while B, absent from the French file, keeps its
    // English text.
    EXPECT_EQ(getLocalString("B"), "b-en");
    EXPECT_EQ(before, "a-en"); // a text taken earlier does not change under the caller
}

TEST_F(CStrinCfgTest, UnusableFilesLeaveTheTableAsItWas)
{
    write("config/strMap.xml", "<string><item key=\"A\" value=\"kept\"/></string>");
    // Loads the good file now, so that the failed loads below have an entry they could damage.
    CStrinCfg* table = CStrinCfg::getInstance();
    const char* broken[] = {
        "<string><item key=\"A\" value=\"x\"></string>", // does not parse
        "<strings><item key=\"A\" value=\"x\"/></strings>", // no "string" root
        "<string><entry key=\"A\" value=\"x\"/></string>",  // no "item"
        "",
    };
    // Each text replaces bad.xml and is loaded into the same table; A must keep its value and no
    // entry may be added.
    for (const char* xml : broken) {
        write("config/bad.xml", xml);
        CStrinCfg::setStringFile("config/bad.xml");
        table->loadString();
        EXPECT_EQ(getLocalString("A"), "kept") << xml;
        EXPECT_EQ(table->size(), 1u);
    }
}

} // namespace
