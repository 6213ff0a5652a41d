/*
 * Checks how FileUtils finds, reads, decodes and writes files, using one temporary folder for
 * resources and one for writing. A relative name is tried against the search paths in order, and
 * the bytes of the match pass through the decode hook if the extension is enabled and the file
 * counts as packaged. Writes and removals are confined to the writable folder. Search paths, hook
 * and keys live in a singleton, so the fixture destroys it around each test. The last tests do
 * without the fixture and cover the folders taken from the environment and the extension helper.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <thread>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/files/FileUtils.h"
#include "tests/engine/files/TempFolder.h"

using engine::Data;
using engine::FileUtils;
using enginetest::TempFolder;

namespace {

// The resource scrambling: content XOR the key's low byte, then the 12-byte marker.
void unscramble(const std::string&, unsigned char* bytes, int* size, int key)
{
    static const char kMarker[] = "dataencrypto";
    // The length is tested first, so memcmp never looks before the start of a short buffer.
    // Content without the marker is left as it is.
    if (*size < 12 || std::memcmp(bytes + *size - 12, kMarker, 12) != 0)
        return;
    *size -= 12;
    // The size has already been cut, so the marker is neither XORed nor returned: 30 bytes read
    // become 18 bytes of content.
    for (int i = 0; i < *size; ++i)
        bytes[i] ^= static_cast<unsigned char>(key & 0xFF);
}

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Also done before the test, in case something that ran earlier left an instance behind.
        FileUtils::destroyInstance();
        files()->setResourceRoot(resources.path());
        files()->setWritablePath(writable.path());
    }
    void TearDown() override { FileUtils::destroyInstance(); }
    static FileUtils* files() { return FileUtils::getInstance(); }

    TempFolder resources;
    TempFolder writable;
};

} // namespace

TEST_F(FileUtilsTest, SearchPathsResolveToTheFirstMatch)
{
    resources.write("a.txt", "root");
    resources.write("lang/a.txt", "lang");
    resources.write("lang/b.txt", "lang b");
    resources.write("front/b.txt", "front b");
    std::filesystem::create_directories(resources.path() + "lang/sub");

    files()->addSearchPath("lang");
    files()->addSearchPath("lang");  // a second add changes nothing
    // A relative path is completed from the resource root and given a trailing slash, and the root
    // itself is searched first.
    EXPECT_EQ(files()->getSearchPaths(), (std::vector<std::string>{resources.path(), resources.path() + "lang/"}));
    EXPECT_EQ(files()->getStringFromFile("a.txt"), "root");
    EXPECT_EQ(files()->getStringFromFile("b.txt"), "lang b");

    // The true puts the path ahead of the others, so b.txt now comes from front/ instead of lang/.
    files()->addSearchPath("front", true);
    EXPECT_EQ(files()->getSearchPaths().front(), resources.path() + "front/");
    EXPECT_EQ(files()->fullPathForFilename("b.txt"), resources.path() + "front/b.txt");
    // The folder exists only as lang/sub, so directories are looked up through the search paths
    // too, but do not count as files.
    EXPECT_TRUE(files()->isDirectoryExist("sub"));
    EXPECT_FALSE(files()->isFileExist("sub"));

    EXPECT_EQ(files()->fullPathForFilename("missing.txt"), "");
    EXPECT_EQ(files()->fullPathForFilename(""), "");
    EXPECT_FALSE(files()->isFileExist("missing.txt"));
    EXPECT_TRUE(files()->getDataFromFile("missing.txt").isNull());
    EXPECT_EQ(files()->getStringFromFile("missing.txt"), "");

    // This replaces the whole list, default root included, which is why a.txt now comes from
    // lang/. The absolute path is kept as given.
    files()->setSearchPaths({"lang", writable.path()});
    EXPECT_EQ(files()->getSearchPaths(), (std::vector<std::string>{resources.path() + "lang/", writable.path()}));
    EXPECT_EQ(files()->getStringFromFile("a.txt"), "lang");
}

TEST_F(FileUtilsTest, ReadsKeepEveryByte)
{
    // The length is passed explicitly, because a plain literal would end at the first zero byte
    // and leave just "a".
    const std::string bytes("a\0b\0", 4);
    const std::string full = resources.write("zeros.bin", bytes);
    Data data = files()->getDataFromFile("zeros.bin");
    EXPECT_EQ(data.toString(), bytes);
    EXPECT_EQ(files()->getStringFromFile(full), bytes);  // an absolute path is read as it is
    resources.write("empty.txt", "");
    // An empty file exists and yet gives null data, so isNull() cannot tell an empty file from a
    // missing one.
    EXPECT_TRUE(files()->isFileExist("empty.txt"));
    EXPECT_TRUE(files()->getDataFromFile("empty.txt").isNull());
}

TEST_F(FileUtilsTest, DecodeHookRunsOnEnabledExtensionsOfPackagedFilesOnly)
{
    // Static, so that the hook can reach them without a capture. They outlive the test body and
    // are therefore cleared first.
    static std::vector<std::string> seen;
    static std::vector<int> keys;
    seen.clear();
    keys.clear();
    files()->setDataDecodeFun([](const std::string& name, unsigned char*, int*, int key) {
        seen.push_back(name);
        keys.push_back(key);
    });
    files()->setEnableDataCrypto("png", 7);
    files()->setEnableDataCrypto("gz", 9);
    files()->setEnableDataCrypto("jpg", 3);
    files()->setDisableDataCrypto("jpg");

    struct Case {
        std::string file;
        bool decoded;
    };
    // Only the text after the last dot of the file name counts, and case matters: "a.tar.gz"
    // matches "gz", "a.PNG" does not match "png", and a dot in a folder name is ignored.
    const Case cases[] = {
        {"a.png", true},   {"a.PNG", false},   {"a.tar.gz", true}, {"a.png.txt", false},
        {"noext", false},  {"dir.png/f", false}, {"a.jpg", false}, {"a.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        resources.write(c.file, "x");
        seen.clear();
        files()->getDataFromFile(c.file);
        files()->getStringFromFile(c.file);
        // Two calls are expected because the file is read once as data and once as a string.
        EXPECT_EQ(seen.size(), c.decoded ? 2u : 0u);
    }

    // The key of the matched extension is the one handed over.
    seen.clear();
    keys.clear();
    files()->getDataFromFile("a.tar.gz");
    EXPECT_EQ(keys, std::vector<int>{9});

    // A packaged file read by its full path still passes; a file elsewhere on the disk does not.
    seen.clear();
    files()->getDataFromFile(files()->fullPathForFilename("a.png"));
    EXPECT_EQ(seen.size(), 1u);
    TempFolder elsewhere;
    seen.clear();
    files()->getDataFromFile(elsewhere.write("loose.png", "x"));
    EXPECT_TRUE(seen.empty());

    // Files of the writable folder never pass, however they are named or found.
    const std::string saved = writable.write("shot.png", "x");
    // As a search path the writable folder can be reached by bare name as well, and its files must
    // still skip the hook.
    files()->addSearchPath(writable.path());
    seen.clear();
    files()->getDataFromFile(saved);
    files()->getDataFromFile("shot.png");
    files()->getStringFromFile("shot.png");
    EXPECT_TRUE(seen.empty());
}

TEST_F(FileUtilsTest, ScrambledFixtureIsRestoredOnBothReads)
{
    const std::string fixtures = std::string(LUMBRASTEL_SOURCE_DIR) + "/tests/fixtures/files";
    files()->addSearchPath(fixtures);
    files()->setDataDecodeFun(unscramble);
    // Only the low byte of the key counts.
    files()->setEnableDataCrypto("png", 0x7A3C5A);
    EXPECT_EQ(files()->getDataFromFile("scrambled.png").toString(), "restored text: ok\n");
    EXPECT_EQ(files()->getStringFromFile("scrambled.png"), "restored text: ok\n");

    // A decode function that claims more bytes than were read is not believed.
    files()->setDataDecodeFun([](const std::string&, unsigned char*, int* size, int) { *size += 100; });
    // The hook asks for 130 bytes where 30 were read. The size stays at 30, the 18 bytes of text
    // plus the 12-byte marker.
    EXPECT_EQ(files()->getDataFromFile("scrambled.png").getSize(), 30);
}

TEST_F(FileUtilsTest, WritableFolderWritesStayInside)
{
    const std::string root = files()->getWritablePath();
    EXPECT_EQ(root, writable.path());
    // Missing parent folders are created along the way.
    EXPECT_TRUE(files()->createDirectory("output/deep"));
    EXPECT_TRUE(files()->isDirectoryExist(root + "output/deep"));
    EXPECT_TRUE(files()->writeStringToFile("hello", "output/a.txt"));
    EXPECT_EQ(files()->getStringFromFile(root + "output/a.txt"), "hello");
    EXPECT_TRUE(files()->writeStringToFile("again", root + "output/a.txt"));  // replaced whole
    EXPECT_EQ(files()->getStringFromFile(root + "output/a.txt"), "again");
    Data bytes;
    const unsigned char raw[] = {0, 1};
    bytes.copy(raw, 2);
    EXPECT_TRUE(files()->writeDataToFile(bytes, "b.bin"));
    EXPECT_EQ(files()->getDataFromFile(root + "b.bin").getSize(), 2);
    EXPECT_TRUE(files()->removeFile("b.bin"));
    // Removing what is no longer there reports failure.
    EXPECT_FALSE(files()->removeFile("b.bin"));
    // The folder goes together with its contents, here a.txt and deep/.
    EXPECT_TRUE(files()->removeDirectory("output"));
    EXPECT_FALSE(files()->isDirectoryExist(root + "output"));

    TempFolder outside;
    const std::string victim = outside.write("victim.txt", "keep");
    // The link sits inside the writable folder but leads out of it, so comparing path prefixes
    // alone would let "link/victim.txt" through.
    ASSERT_EQ(::symlink(outside.path().c_str(), (root + "link").c_str()), 0);
    // "a/../../escape.txt" goes down one level and up two, ending above the root. The empty path
    // and "." stand for the root itself, which may not be written over or removed.
    const std::string escapes[] = {
        "../escape.txt", "a/../../escape.txt", victim, outside.path() + "new.txt", "link/victim.txt", "", ".",
    };
    for (const std::string& path : escapes) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(files()->writeStringToFile("bad", path));
        EXPECT_FALSE(files()->removeFile(path));
        EXPECT_FALSE(files()->removeDirectory(path));
    }
    EXPECT_FALSE(files()->createDirectory("../made"));
    EXPECT_FALSE(files()->removeDirectory(root));
    EXPECT_EQ(files()->getStringFromFile(victim), "keep");
    EXPECT_TRUE(std::filesystem::exists(root));
}

TEST_F(FileUtilsTest, DecodingIsSafeOnSeveralThreadsAtOnce)
{
    // The texture loader reads on its own thread while the engine thread reads too.
    files()->addSearchPath(std::string(LUMBRASTEL_SOURCE_DIR) + "/tests/fixtures/files");
    files()->setDataDecodeFun(unscramble);
    // 0x5A is the low byte of the longer key used in the test above, so the same fixture is
    // restored.
    files()->setEnableDataCrypto("png", 0x5A);
    std::atomic<int> wrong{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t)
        readers.emplace_back([&wrong] {
            // Four threads make 800 reads in all. Mismatches are counted in an atomic and checked
            // once, after the threads are joined.
            for (int i = 0; i < 200; ++i)
                wrong += files()->getDataFromFile("scrambled.png").toString() != "restored text: ok\n";
        });
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(wrong, 0);
}

TEST(FileUtilsDefaults, FoldersComeFromTheEnvironment)
{
    TempFolder data;
    TempFolder resources;
    ::setenv("LUMBRASTEL_DATA_DIR", (data.path() + "made/here").c_str(), 1);
    ::setenv("LUMBRASTEL_RESOURCES", resources.path().c_str(), 1);
    // The folders are read from the environment when an instance is made, so the old one has to go
    // before the new values count.
    FileUtils::destroyInstance();
    EXPECT_EQ(FileUtils::getInstance()->getResourceRoot(), resources.path());
    EXPECT_EQ(FileUtils::getInstance()->getSearchPaths(), std::vector<std::string>{resources.path()});
    EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), data.path() + "made/here/");
    // made/here did not exist before, so the writable folder is created on demand.
    EXPECT_TRUE(std::filesystem::is_directory(data.path() + "made/here"));

    ::unsetenv("LUMBRASTEL_RESOURCES");
    FileUtils::destroyInstance();
    // Without the variable the root falls back to the source tree. The data folder variable is
    // still set here, so this instance also writes to the temporary folder.
    EXPECT_EQ(FileUtils::getInstance()->getResourceRoot(), std::string(LUMBRASTEL_SOURCE_DIR) + "/Resources/");
    ::unsetenv("LUMBRASTEL_DATA_DIR");
    // Leaves no instance behind that still points at the temporary folders.
    FileUtils::destroyInstance();
}

TEST(FileUtilsExtension, LowerCaseWithTheDot)
{
    EXPECT_EQ(FileUtils::getFileExtension("img/a.PNG"), ".png");
    EXPECT_EQ(FileUtils::getFileExtension("a.tar.gz"), ".gz");
    // The dot belongs to the folder, so the file has no extension.
    EXPECT_EQ(FileUtils::getFileExtension("dir.v2/file"), "");
    EXPECT_EQ(FileUtils::getFileExtension("file"), "");
}
