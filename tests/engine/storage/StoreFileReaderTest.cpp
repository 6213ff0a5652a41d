#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/files/FileUtils.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/StoreFileReader.h"
#include "tests/engine/files/TempFolder.h"
#include "tests/engine/storage/StoreFileBytes.h"

using engine::FileUtils;
using engine::KeyValueStore;
using engine::StoreFileReader;
using enginetest::be32;
using enginetest::put32;
using enginetest::resealLog;
using enginetest::TempFolder;

namespace {

constexpr size_t kPage = 4096;  // the store's page size
constexpr unsigned char kLeaf = 0x0A;

std::string readBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}
void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class StoreFileReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KeyValueStore::destroyInstance();
        FileUtils::destroyInstance();
        FileUtils::getInstance()->setWritablePath(folder.path());
    }
    void TearDown() override
    {
        KeyValueStore::destroyInstance();
        FileUtils::destroyInstance();
    }
    std::string dbPath() const { return folder.path() + KeyValueStore::FILE_NAME; }

    TempFolder folder;
};

} // namespace

// A page count is damage when it is more than any save holds; the pages that are there are read
// all the same, in about the time the file itself takes.
TEST_F(StoreFileReaderTest, HugeClaimedPageCountStillReadsThePagesThatAreThere)
{
    KeyValueStore* store = KeyValueStore::getInstance();
    store->setStringForKey("song_record_01", "1;aaaa");
    KeyValueStore::destroyInstance();
    store = KeyValueStore::getInstance();
    store->setIntegerForKey("golds", 1300);  // in the log alone while the store is open
    const std::string file = readBytes(dbPath());
    const std::string log = readBytes(dbPath() + "-wal");
    KeyValueStore::destroyInstance();
    ASSERT_EQ(file.size(), 2 * kPage);
    ASSERT_EQ(log.size(), 32 + 24 + kPage);

    const struct {
        const char* name;
        bool inLog;  // else in the file's header
    } claims[] = {{"the log's commit", true}, {"the file's header", false}};
    for (const auto& claim : claims) {
        SCOPED_TRACE(claim.name);
        std::string damagedFile = file, damagedLog = log;
        if (claim.inLog) {
            put32(damagedLog, 32 + 4, 0xFFFFFFFFu);
            resealLog(damagedLog);
        } else {
            damagedLog.clear();
            put32(damagedFile, 28, 0xFFFFFFFFu);
        }
        TempFolder place;
        const std::string path = place.write(KeyValueStore::FILE_NAME, damagedFile);
        if (!damagedLog.empty())
            writeBytes(path + "-wal", damagedLog);

        const StoreFileReader::Result read = StoreFileReader::read(path);
        ASSERT_TRUE(read.found);
        EXPECT_EQ(read.values.at("song_record_01").text, "1;aaaa");
        EXPECT_EQ(read.values.count("golds"), claim.inLog ? 1u : 0u);
        // Counted up to the most pages a save of this page size may have.
        EXPECT_EQ(read.lostPages, static_cast<int>((256u << 20) / kPage - 2));
    }
}

// A damaged overflow pointer that leads to a page of the table costs its own cell, not the rows
// of that page, and the long value is not carried with the page's bytes as its end.
TEST_F(StoreFileReaderTest, OverflowPointerIntoATablePageCostsOnlyItsOwnCell)
{
    const std::string longValue = std::string(3000, 'L') + "end";  // one overflow page
    KeyValueStore* store = KeyValueStore::getInstance();
    for (int i = 0; i < 40; ++i) {
        char key[32];
        std::snprintf(key, sizeof key, "song_record_%02d", i);
        store->setStringForKey(key, std::to_string(i) + ";" + std::string(300, static_cast<char>('a' + i % 26)));
    }
    store->setStringForKey("song_list", longValue);
    KeyValueStore::destroyInstance();
    std::string file = readBytes(dbPath());
    const StoreFileReader::Result sound = StoreFileReader::read(dbPath());
    ASSERT_EQ(sound.values.at("song_list").text, longValue);

    // The overflow page begins its 4-byte link with the value's tail after it; the cell that owns
    // it ends with its number.
    size_t overflow = 0, owner = 0;
    for (size_t page = 2; page <= file.size() / kPage; ++page)
        if (file.compare((page - 1) * kPage + 4, 8, std::string(8, 'L')) == 0 && be32(file, (page - 1) * kPage) == 0)
            overflow = page;
    ASSERT_TRUE(overflow);
    size_t link = std::string::npos;
    for (size_t page = 2; page <= file.size() / kPage && link == std::string::npos; ++page) {
        const std::string bytes = file.substr((page - 1) * kPage, kPage);
        const size_t at = bytes.find(std::string(8, 'L') + std::string("\0\0", 2));
        if (file[(page - 1) * kPage] == static_cast<char>(kLeaf) && at != std::string::npos) {
            owner = page;
            link = (page - 1) * kPage + at + 8;
        }
    }
    ASSERT_NE(link, std::string::npos);
    ASSERT_EQ(be32(file, link), overflow);
    // A leaf read after the owner's page, so that the damaged chain comes to it first.
    size_t target = 0;
    for (size_t page = owner + 1; page <= file.size() / kPage && !target; ++page)
        if (file[(page - 1) * kPage] == static_cast<char>(kLeaf))
            target = page;
    ASSERT_TRUE(target) << "no leaf after the long value's page";
    put32(file, link, static_cast<uint32_t>(target));
    writeBytes(dbPath(), file);

    const StoreFileReader::Result read = StoreFileReader::read(dbPath());
    EXPECT_EQ(read.values.count("song_list"), 0u);
    EXPECT_EQ(read.lostEntries, 1);
    EXPECT_EQ(read.values.size(), sound.values.size() - 1);
    for (const auto& entry : sound.values)
        if (entry.first != "song_list") {
            ASSERT_EQ(read.values.count(entry.first), 1u) << entry.first;
            EXPECT_EQ(read.values.at(entry.first).text, entry.second.text) << entry.first;
        }
}
