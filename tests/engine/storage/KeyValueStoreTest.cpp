#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include "engine/files/FileUtils.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/engine/files/TempFolder.h"

using engine::FileUtils;
using engine::KeyValueStore;
using enginetest::TempFolder;

namespace {

class KeyValueStoreTest : public ::testing::Test {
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
    static KeyValueStore* store() { return KeyValueStore::getInstance(); }
    // Closes and reopens the database, as a new run of the game would.
    static KeyValueStore* reopened()
    {
        KeyValueStore::destroyInstance();
        return KeyValueStore::getInstance();
    }
    std::string dbPath() const { return folder.path() + KeyValueStore::FILE_NAME; }
    int damagedCopies() const
    {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            const std::string name = entry.path().filename().string();
            const bool sideFile = name.size() > 4 && (name.compare(name.size() - 4, 4, "-wal") == 0 ||
                                                      name.compare(name.size() - 4, 4, "-shm") == 0);
            count += name.find(".damaged-") != std::string::npos && !sideFile;
        }
        return count;
    }

    TempFolder folder;
};

} // namespace

TEST_F(KeyValueStoreTest, ValuesRoundTripAcrossReopen)
{
    const std::string binary("a\0b", 3);
    store()->setBoolForKey("voice", false);
    store()->setIntegerForKey("challenge_song_id", -1);
    store()->setIntegerForKey("big", 2147483647);
    store()->setFloatForKey("bgValume", 0.25f);
    store()->setDoubleForKey("precise", 0.1);
    store()->setStringForKey("golds", "MTIz");
    store()->setStringForKey("binary", binary);
    store()->setStringForKey("unicode", "пиано ピアノ");
    store()->setStringForKey("empty", "");

    KeyValueStore* again = reopened();
    EXPECT_FALSE(again->getBoolForKey("voice", true));
    EXPECT_EQ(again->getIntegerForKey("challenge_song_id", 5), -1);
    EXPECT_EQ(again->getIntegerForKey("big"), 2147483647);
    EXPECT_EQ(again->getFloatForKey("bgValume"), 0.25f);
    EXPECT_EQ(again->getDoubleForKey("precise"), 0.1);
    EXPECT_EQ(again->getStringForKey("golds"), "MTIz");
    EXPECT_EQ(again->getStringForKey("binary"), binary);
    EXPECT_EQ(again->getStringForKey("unicode"), "пиано ピアノ");
    EXPECT_EQ(again->getStringForKey("empty", "default"), "");
    EXPECT_TRUE(again->hasKey("empty"));

    // A set replaces the value and its type.
    again->setStringForKey("voice", "true");
    EXPECT_TRUE(again->getBoolForKey("voice", false));
    again->setIntegerForKey("golds", 7);
    EXPECT_EQ(again->getStringForKey("golds"), "7");
    again->deleteValueForKey("golds");
    EXPECT_EQ(again->getIntegerForKey("golds", 3), 3);
}

TEST_F(KeyValueStoreTest, MissingOrUnusableValuesGiveTheDefault)
{
    EXPECT_TRUE(store()->getBoolForKey("enableMusic", true));
    EXPECT_FALSE(store()->getBoolForKey("noShowAgain", false));
    EXPECT_EQ(store()->getIntegerForKey("RunTimes", 1), 1);
    EXPECT_EQ(store()->getIntegerForKey("challenge_song_id", -1), -1);
    EXPECT_EQ(store()->getFloatForKey("f", 1.5f), 1.5f);
    EXPECT_EQ(store()->getStringForKey("latest_relive", "none"), "none");
    EXPECT_EQ(store()->getStringForKey(nullptr, "null key"), "null key");
    store()->setIntegerForKey(nullptr, 3);  // ignored, with a log line

    store()->setStringForKey("word", "maybe");
    EXPECT_TRUE(store()->getBoolForKey("word", true));
    EXPECT_FALSE(store()->getBoolForKey("word", false));
    EXPECT_EQ(store()->getIntegerForKey("word", 8), 8);
    EXPECT_EQ(store()->getDoubleForKey("word", 8.5), 8.5);
    store()->setStringForKey("number", "12");  // numbers kept as text read as numbers
    EXPECT_EQ(store()->getIntegerForKey("number", 8), 12);
    EXPECT_EQ(store()->getFloatForKey("number", 8.0f), 12.0f);
    store()->setDoubleForKey("nan", 0.0 / 0.0);
    EXPECT_EQ(store()->getDoubleForKey("nan", 2.0), 2.0);
}

TEST_F(KeyValueStoreTest, DamagedDatabaseIsMovedAsideAndANewOneMade)
{
    struct Damage {
        const char* name;
        void (*apply)(const std::string& path);
    };
    const Damage damages[] = {
        {"not a database", [](const std::string& path) { std::ofstream(path) << "this is not a database at all"; }},
        {"pages overwritten",
         [](const std::string& path) {
             std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
             file.seekp(4096 + 8);  // into the first page after the header, the table's page
             file << std::string(2000, '\x5a');
         }},
        {"a folder in its place",
         [](const std::string& path) {
             std::filesystem::remove(path);
             std::filesystem::create_directory(path);
         }},
    };
    int expectedCopies = 0;
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        store()->setIntegerForKey("level", 4);
        for (int i = 0; i < 50; ++i)
            store()->setStringForKey(("filler" + std::to_string(i)).c_str(), std::string(100, 'x'));
        KeyValueStore::destroyInstance();  // checkpoints the log into the file
        damage.apply(dbPath());

        EXPECT_EQ(store()->getIntegerForKey("level", -1), -1);
        store()->setIntegerForKey("level", 9);
        EXPECT_EQ(reopened()->getIntegerForKey("level", -1), 9);
        EXPECT_EQ(damagedCopies(), ++expectedCopies);
    }
}

// A child sets values in a loop and reports each finished set through a pipe; it is killed at
// random moments. Every value it reported must be there afterwards, and the counter it keeps
// overwriting must be at least the last one it reported.
TEST_F(KeyValueStoreTest, ReportedValuesSurviveKill9)
{
    KeyValueStore::destroyInstance();
    std::mt19937 random(12345);
    std::map<std::string, int> reported;
    int lastCounter = -1;
    int next = 0;
    for (int round = 0; round < 8; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const int start = next;
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            KeyValueStore* childStore = KeyValueStore::getInstance();
            for (int i = start;; ++i) {
                childStore->setIntegerForKey(("k" + std::to_string(i)).c_str(), i * 7);
                childStore->setIntegerForKey("counter", i);
                if (::write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i))
                    ::_exit(1);
            }
        }
        ::close(fds[1]);
        // Let it run for a random number of reported sets, then kill it mid-flight.
        const int runFor = 20 + static_cast<int>(random() % 200);
        int value = 0;
        for (int got = 0; got < runFor && ::read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value);
             ++got) {
            reported["k" + std::to_string(value)] = value * 7;
            lastCounter = value;
            next = value + 1;
        }
        ::usleep(static_cast<useconds_t>(random() % 3000));
        ::kill(child, SIGKILL);
        while (::read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) {
            reported["k" + std::to_string(value)] = value * 7;
            lastCounter = value;
            next = value + 1;
        }
        ::close(fds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        // The next child starts after any set the killed one may have done without reporting.
        next += 2;
    }
    ASSERT_GT(reported.size(), 100u);
    KeyValueStore* check = KeyValueStore::getInstance();
    int missing = 0;
    for (const auto& entry : reported)
        missing += check->getIntegerForKey(entry.first.c_str(), -1) != entry.second;
    EXPECT_EQ(missing, 0);
    EXPECT_GE(check->getIntegerForKey("counter", -1), lastCounter);
    EXPECT_EQ(damagedCopies(), 0);
}
