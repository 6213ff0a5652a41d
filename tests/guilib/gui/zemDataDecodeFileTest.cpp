/*
 * Writes scrambled and plain files to a temporary folder and reads them back through the file
 * layer with the decoding hook installed. The reads show that a file is restored only if its
 * extension is enabled, in the same letter case, and that a plain image passes unchanged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/ResourceKey.h"
#include "engine/files/FileUtils.h"
#include "gui/zemDataDecode.h"

namespace fs = std::filesystem;

namespace {

// Combines each byte with the low byte of the key by XOR, which undoes itself when applied again,
// and adds the marker at the end.
std::string scrambled(const std::string& content)
{
    std::string out;
    for (char c : content)
        out += static_cast<char>(static_cast<unsigned char>(c) ^ (kResourceKey & 0xFF));
    return out + "dataencrypto";
}

// The hook installed as the launch handler installs it, over packaged files of a temporary
// resource folder.
class zemDataDecodeFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test runs at the same time out of each other's folder.
        folder = fs::temp_directory_path() / ("decode-" + std::to_string(::getpid()));
        fs::create_directories(folder / "img");
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->addSearchPath(folder.string(), true);
        files->setDataDecodeFun(zem_DataDecodeFun);
        files->setEnableDataCrypto("png", kResourceKey);
        files->setEnableDataCrypto("jpg", kResourceKey);
    }
    void TearDown() override
    {
        // The file layer is shared by the whole process, so it is dropped to keep the hook and
        // search path from later tests.
        engine::FileUtils::destroyInstance();
        fs::remove_all(folder);
    }
    void write(const std::string& name, const std::string& bytes)
    {
        // The unnamed stream closes at the end of the statement, so the bytes are written before a
        // read.
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
    std::string read(const std::string& name)
    {
        engine::Data data = engine::FileUtils::getInstance()->getDataFromFile(name);
        // The length is passed because the bytes may contain zeros.
        return std::string(reinterpret_cast<const char*>(data.getBytes()), static_cast<size_t>(data.getSize()));
    }

    fs::path folder;
};

TEST_F(zemDataDecodeFileTest, PackagedImagesOfEnabledExtensionsAreRestored)
{
    // Without the length of 10 the string would end at the zero byte.
    const std::string image("\x89PNG\r\n\x1a\n\0\xff", 10);
    write("img/scrambled.png", scrambled(image));
    write("img/scrambled.jpg", scrambled("jpeg bytes"));
    write("img/plain.png", image);
    write("img/UPPER.PNG", scrambled(image));
    write("img/list.json", scrambled("{}"));

    EXPECT_EQ(read("img/scrambled.png"), image);
    EXPECT_EQ(read("img/scrambled.jpg"), "jpeg bytes");
    EXPECT_EQ(read("img/plain.png"), image);
    EXPECT_EQ(read("img/UPPER.PNG"), scrambled(image)); // extensions match exactly
    EXPECT_EQ(read("img/list.json"), scrambled("{}"));
}

} // namespace
