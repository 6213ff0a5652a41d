/*
 * Puts the key-value store through reopening, killed processes, damaged files and failing storage,
 * then checks its values, its log and the files it leaves. useFolder() closes the store and points
 * it at a folder, and store() opens it again on next use, so destroying the instance stands for
 * the end of a run. Damage tests take a save from makeSave(), change the bytes of the closed file
 * and boot on the result. Fault tests put a FaultyVfs under the store, while savedValue() reads
 * the file around both.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "engine/files/FileUtils.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/engine/files/TempFolder.h"
#include "tests/engine/storage/FaultyVfs.h"
#include "tests/engine/storage/StoreFileBytes.h"

using engine::FileUtils;
using engine::KeyValueStore;
using enginetest::FaultyVfs;
using enginetest::TempFolder;

namespace {

constexpr size_t kPage = 4096;  // SQLite's default page size
using Save = std::map<std::string, std::string>;

std::string readBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened yields no characters and so reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(file), {});
}
void writeBytes(const std::string& path, const std::string& bytes)
{
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a store can open it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Lines the store logged as warnings or errors: what a person reading the log would see.
int complaints(const std::string& log)
{
    std::istringstream lines(log);
    int count = 0;
    // rfind() from position 0 matches only at the start of a line, so the same text inside a
    // message is not counted.
    for (std::string line; std::getline(lines, line);)
        count += line.rfind("E/store:", 0) == 0 || line.rfind("W/store:", 0) == 0;
    return count;
}

// What the file itself holds under a key, read past the store and any test VFS.
std::string savedValue(const std::string& path, const char* key)
{
    sqlite3* db = nullptr;
    std::string value = "(none)";
    // Naming the "unix" VFS goes around the default one, which may be a FaultyVfs at that moment.
    // Failure to open or prepare, or a missing row, leaves "(none)", which cannot be mistaken for
    // an empty value.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, "unix") == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1;", -1, &select, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(select, 1, key, -1, SQLITE_STATIC);
            if (sqlite3_step(select) == SQLITE_ROW)
                value = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        }
        // The statement goes before the connection, because sqlite3_close() refuses while one is
        // open. Finalizing null does nothing, and a connection whose opening failed still has to
        // be closed.
        sqlite3_finalize(select);
    }
    sqlite3_close(db);
    return value;
}

class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Starts without instances that an earlier test in the same process may have left behind.
        KeyValueStore::destroyInstance();
        FileUtils::destroyInstance();
        useFolder(folder.path());
    }
    void TearDown() override
    {
        // Closes the database while its folder still exists; the folder member is destroyed only
        // after this.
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
    void useFolder(const std::string& dir)
    {
        // An open store would hold on to its old file, so it is closed before the path changes.
        // `dir` must end in a slash, because dbPath() appends the file name directly.
        KeyValueStore::destroyInstance();
        FileUtils::getInstance()->setWritablePath(dir);
        _dir = dir;
    }
    std::string dbPath() const { return _dir + KeyValueStore::FILE_NAME; }
    // Finds the databases set aside in the current folder, one entry for each. A folder that
    // cannot be listed gives an empty result instead of an exception.
    std::vector<std::string> damagedCopies() const
    {
        std::vector<std::string> copies;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(_dir, ec)) {
            const std::string name = entry.path().filename().string();
            // A log or index set aside along with its database carries the same mark in its name,
            // and counting it would make one damaged save look like several. The length test keeps
            // size() - 4 from wrapping around.
            const bool sideFile = name.size() > 4 && (name.compare(name.size() - 4, 4, "-wal") == 0 ||
                                                      name.compare(name.size() - 4, 4, "-shm") == 0);
            if (name.find(".damaged-") != std::string::npos && !sideFile)
                copies.push_back(entry.path().string());
        }
        return copies;
    }
    // A save like a player's after some weeks: gold among 65 values, about 28 KB once closed.
    // With every kind of value, a long one that spills over pages among them.
    Save makeSave(bool everyKind = false)
    {
        KeyValueStore* s = store();
        s->setIntegerForKey("golds", 1234);
        for (int i = 0; i < 64; ++i) {
            char key[32];
            std::snprintf(key, sizeof key, "song_record_%02d", i);
            // With values of just over 300 bytes about a dozen fit on a page, so 64 of them need
            // several leaf pages and an interior page above them, which the damage tests look for.
            s->setStringForKey(key, std::to_string(i) + ";" + std::string(300, static_cast<char>('a' + i % 26)));
        }
        if (everyKind) {
            s->setIntegerForKey("challenge_song_id", -1);
            s->setIntegerForKey("big", 2147483647);
            s->setIntegerForKey("RunTimes", 300);
            s->setBoolForKey("voice", true);
            s->setDoubleForKey("precise", 0.1);
            s->setFloatForKey("bgValume", -0.25f);
            // The length is given because the text would otherwise end at the zero byte.
            s->setStringForKey("binary", std::string("a\0b", 3));
            s->setStringForKey("unicode", "пиано ピアノ");
            s->setStringForKey("empty", "");
            // 10003 bytes cannot fit on one page of 4096.
            s->setStringForKey("song_list", std::string(10000, 'L') + "end");
        }
        Save save;
        // Read back through the store as text, whatever type was set, so later comparisons can use
        // getStringForKey() for every key.
        for (const std::string& key : keysOf(*s))
            save[key] = s->getStringForKey(key.c_str(), "(none)");
        KeyValueStore::destroyInstance();  // checkpoints the log into the file
        return save;
    }
    // Tries a fixed list of names and keeps those present. A key added to makeSave() must be added
    // here too, or it is missing from the map and no test compares it.
    static std::vector<std::string> keysOf(KeyValueStore& s)
    {
        std::vector<std::string> keys = {"golds", "challenge_song_id", "big", "RunTimes", "voice", "precise",
                                         "bgValume", "binary", "unicode", "empty", "song_list"};
        for (int i = 0; i < 64; ++i) {
            char key[32];
            std::snprintf(key, sizeof key, "song_record_%02d", i);
            keys.push_back(key);
        }
        std::vector<std::string> present;
        for (const std::string& key : keys)
            if (s.hasKey(key.c_str()))
                present.push_back(key);
        return present;
    }

    TempFolder folder;
    std::string _dir;
};

// The pages, numbered from 1, whose bytes hold each key's name.
std::map<std::string, std::set<size_t>> pagesOfKeys(const std::string& file, const Save& save)
{
    // Searches the raw bytes, so an old copy of a name in unused space counts as well. That errs
    // on the careful side: a key with any copy on a lost page is not demanded back. Offset 5000,
    // for example, gives 5000 / 4096 + 1, page 2.
    std::map<std::string, std::set<size_t>> pages;
    for (const auto& entry : save)
        for (size_t at = file.find(entry.first); at != std::string::npos; at = file.find(entry.first, at + 1))
            pages[entry.first].insert(at / kPage + 1);
    return pages;
}
unsigned char pageKind(const std::string& file, size_t page)
{
    // The kind is the first byte of a page, except on page 1, where the 100-byte file header comes
    // before it.
    return static_cast<unsigned char>(file[(page - 1) * kPage + (page == 1 ? 100 : 0)]);
}
// In SQLite's format these two kinds belong to index trees, which also hold tables declared
// WITHOUT ROWID.
constexpr unsigned char kLeaf = 0x0A, kInterior = 0x02;  // pages of the store's table

} // namespace

TEST_F(KeyValueStoreTest, ValuesRoundTripAcrossReopen)
{
    const std::string binary("a\0b", 3);
    store()->setBoolForKey("voice", false);
    store()->setIntegerForKey("challenge_song_id", -1);
    store()->setIntegerForKey("big", 2147483647);
    store()->setFloatForKey("bgValume", 0.25f);
    // 0.1 has no exact binary form, so the exact comparison after reopening shows that no digit
    // was lost on the way through the file.
    store()->setDoubleForKey("precise", 0.1);
    store()->setStringForKey("golds", "MTIz");
    store()->setStringForKey("binary", binary);
    store()->setStringForKey("unicode", "пиано ピアノ");
    store()->setStringForKey("empty", "");

    KeyValueStore* again = reopened();
    // The default is the opposite of what was stored, so a lost value cannot pass for a kept one.
    EXPECT_FALSE(again->getBoolForKey("voice", true));
    EXPECT_EQ(again->getIntegerForKey("challenge_song_id", 5), -1);
    EXPECT_EQ(again->getIntegerForKey("big"), 2147483647);
    EXPECT_EQ(again->getFloatForKey("bgValume"), 0.25f);
    EXPECT_EQ(again->getDoubleForKey("precise"), 0.1);
    EXPECT_EQ(again->getStringForKey("golds"), "MTIz");
    EXPECT_EQ(again->getStringForKey("binary"), binary);
    EXPECT_EQ(again->getStringForKey("unicode"), "пиано ピアノ");
    // An empty string is a value and not an absence, so the default must not take its place.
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
    // "maybe" reads as neither true nor false. Asking with both defaults shows that the answer is
    // the default and not a fixed one.
    EXPECT_TRUE(store()->getBoolForKey("word", true));
    EXPECT_FALSE(store()->getBoolForKey("word", false));
    EXPECT_EQ(store()->getIntegerForKey("word", 8), 8);
    EXPECT_EQ(store()->getDoubleForKey("word", 8.5), 8.5);
    store()->setStringForKey("number", "12");  // numbers kept as text read as numbers
    EXPECT_EQ(store()->getIntegerForKey("number", 8), 12);
    EXPECT_EQ(store()->getFloatForKey("number", 8.0f), 12.0f);
    store()->setDoubleForKey("nan", 0.0 / 0.0);
    // NaN counts as unusable. SQLite itself turns a bound NaN into NULL.
    EXPECT_EQ(store()->getDoubleForKey("nan", 2.0), 2.0);
}

// A child sets values in a loop and reports each finished set through a pipe; it is killed at
// random moments. Every value it reported must be there afterwards, and the counter it keeps
// overwriting must be at least the last one it reported.
TEST_F(KeyValueStoreTest, ReportedValuesSurviveKill9)
{
    // An open SQLite connection must not be carried across fork(). The parent therefore closes the
    // store here and opens one only after the last child has died.
    KeyValueStore::destroyInstance();
    // A fixed seed repeats the chosen run lengths and delays; where the kill lands still depends
    // on the machine.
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
                // Reported only after both sets have returned, so what the parent reads is a claim
                // that the values are saved. A write this small to a pipe is not split, so no half
                // number arrives. _exit() leaves without running the test program's own cleanup in
                // the child.
                if (::write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i))
                    ::_exit(1);
            }
        }
        ::close(fds[1]);
        // Let it run for a random number of reported sets, then kill it mid-flight.
        const int runFor = 20 + static_cast<int>(random() % 200);
        int value = 0;
        // Ends early if the child dies by itself, because the parent has closed its own copy of
        // the write end and read() then returns 0.
        for (int got = 0; got < runFor && ::read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value);
             ++got) {
            reported["k" + std::to_string(value)] = value * 7;
            lastCounter = value;
            next = value + 1;
        }
        ::usleep(static_cast<useconds_t>(random() % 3000));
        ::kill(child, SIGKILL);
        // Takes what the child reported between the last read and the kill. These are finished
        // sets too and must be found later.
        while (::read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) {
            reported["k" + std::to_string(value)] = value * 7;
            lastCounter = value;
            next = value + 1;
        }
        ::close(fds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Makes sure the child was stopped by the signal, and did not leave through the failed
        // write.
        ASSERT_TRUE(WIFSIGNALED(status));
        // The next child starts after any set the killed one may have done without reporting.
        next += 2;
    }
    // Eight rounds of at least 20 reports come to 160 keys or more. A lower number means that
    // children ended early and the check below would prove little.
    ASSERT_GT(reported.size(), 100u);
    KeyValueStore* check = KeyValueStore::getInstance();
    int missing = 0;
    // The default of -1 cannot equal an expected value, since i * 7 is never negative.
    for (const auto& entry : reported)
        missing += check->getIntegerForKey(entry.first.c_str(), -1) != entry.second;
    EXPECT_EQ(missing, 0);
    // At least, not exactly: the child may have stored a newer counter and been killed before it
    // could report it.
    EXPECT_GE(check->getIntegerForKey("counter", -1), lastCounter);
    // A killed process leaves a log to recover from, and that must not be taken for damage.
    EXPECT_TRUE(damagedCopies().empty());
}

// --- Damage: set aside untouched, and what can still be read carried over ---

TEST_F(KeyValueStoreTest, DamagedSaveIsSetAsideAndItsReadableValuesCarried)
{
    // One way to harm a save. The pages it returns decide which keys the test stops asking for, so
    // an empty set, as for the file header, means that every value must be carried over.
    struct Damage {
        const char* name;
        // Damages the file, given a leaf page of the table without the gold and its interior page;
        // gives the pages it damaged.
        std::set<size_t> (*apply)(std::string& file, size_t leaf, size_t interior);
    };
    const Damage damages[] = {
        {"a page overwritten",
         [](std::string& file, size_t leaf, size_t) {
             // 0x5a is not one of SQLite's page kinds, so the page cannot be read as part of a
             // tree.
             file.replace((leaf - 1) * kPage, kPage, std::string(kPage, '\x5a'));
             return std::set<size_t>{leaf};
         }},
        {"a torn page",
         [](std::string& file, size_t leaf, size_t) {
             // SQLite fills a page with rows from its end, so clearing the second half destroys
             // rows while the header at the front still looks sound.
             file.replace((leaf - 1) * kPage + kPage / 2, kPage / 2, std::string(kPage / 2, '\0'));
             return std::set<size_t>{leaf};
         }},
        {"twenty flipped bits",
         [](std::string& file, size_t leaf, size_t) {
             std::mt19937 random(20);
             // 0x0A with this bit flipped is 0x0E, which is no page kind. The loop then starts at
             // 1 to make twenty flips in all.
             file[(leaf - 1) * kPage] ^= 0x04;  // the page's kind, so the check is sure to see it
             for (int i = 1; i < 20; ++i)
                 file[(leaf - 1) * kPage + random() % kPage] ^= static_cast<char>(1 << (random() % 8));
             return std::set<size_t>{leaf};
         }},
        {"the interior page overwritten",
         [](std::string& file, size_t, size_t interior) {
             // The leaves below stay whole but lose the page that leads to them, so their values
             // have to be found in some other way than from the top of the tree.
             file.replace((interior - 1) * kPage, kPage, std::string(kPage, '\x5a'));
             return std::set<size_t>{interior};
         }},
        {"the file header overwritten",
         [](std::string& file, size_t, size_t) {
             file.replace(0, 100, std::string(100, '\x5a'));
             return std::set<size_t>{};
         }},
        {"cut to half its length",
         [](std::string& file, size_t, size_t) {
             std::set<size_t> lost;
             // A page cut in the middle counts as lost. With 7 pages, half is 14336 bytes, which
             // ends inside page 4, so pages 4 to 7 are listed.
             for (size_t page = file.size() / 2 / kPage + 1; page <= file.size() / kPage; ++page)
                 lost.insert(page);
             // Comes last, since the loop above needs the full length.
             file.resize(file.size() / 2);
             return lost;
         }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        TempFolder place;
        useFolder(place.path());
        const Save save = makeSave();
        std::string file = readBytes(dbPath());
        ASSERT_GT(file.size(), 24 * 1024u);
        const auto pages = pagesOfKeys(file, save);
        size_t leaf = 0, interior = 0;
        // Page 1 holds the schema, so the search starts at 2. It takes the first leaf without the
        // gold, which lets the single-leaf cases demand that the gold survives.
        for (size_t page = 2; page <= file.size() / kPage; ++page) {
            if (pageKind(file, page) == kLeaf && !leaf && !pages.at("golds").count(page))
                leaf = page;
            if (pageKind(file, page) == kInterior)
                interior = page;
        }
        // Zero means not found, and the damage functions would compute an offset before the start
        // of the file from it.
        ASSERT_TRUE(leaf && interior);
        const std::set<size_t> lost = damage.apply(file, leaf, interior);
        writeBytes(dbPath(), file);
        // A key must be carried only if none of the pages that hold its name was lost.
        auto whole = [&](const std::string& key) {
            for (size_t page : pages.at(key))
                if (lost.count(page))
                    return false;
            return true;
        };

        testing::internal::CaptureStderr();
        KeyValueStore* booted = store();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("can still be read"), std::string::npos) << log;
        int kept = 0;
        for (const auto& entry : save) {
            if (whole(entry.first)) {  // the gold among them, but for the cut file
                EXPECT_EQ(booted->getStringForKey(entry.first.c_str()), entry.second) << entry.first;
                ++kept;
            }
        }
        // Without a minimum, a mistake in working out the lost pages could leave nothing to
        // compare and the test would pass.
        EXPECT_GT(kept, 20);

        // The damaged file lies aside as it was; what was carried is in the new file.
        const auto copies = damagedCopies();
        ASSERT_EQ(copies.size(), 1u);
        // Compared inside EXPECT_TRUE so that a failure does not print the whole binary file.
        EXPECT_TRUE(readBytes(copies[0]) == file);
        // A second boot shows that the carried values were written and not just held in memory.
        // The new file must be sound as well, so there is still one copy afterwards.
        KeyValueStore* again = reopened();
        for (const auto& entry : save) {
            if (whole(entry.first)) {
                EXPECT_EQ(again->getStringForKey(entry.first.c_str()), entry.second) << entry.first;
            }
        }
        EXPECT_EQ(damagedCopies().size(), 1u);
    }
}

// Whatever the damage, the boot comes through with a store that keeps what is set next: each
// byte of the file header in turn, then random bytes anywhere, some files cut short too. Run under
// the sanitizers, this also keeps the reading of damaged bytes inside their bounds.
TEST_F(KeyValueStoreTest, AnyDamageStillBootsToAStoreThatKeepsNewValues)
{
    makeSave(true);
    // Kept apart so that each round damages a fresh copy and the harm does not add up.
    const std::string sound = readBytes(dbPath());
    std::mt19937 random(4);
    for (int round = 0; round < 160; ++round) {
        SCOPED_TRACE(round);
        TempFolder place;
        useFolder(place.path());
        std::string file = sound;
        if (round < 100) {
            // Inverting all eight bits is sure to change the byte, whatever it was. Rounds 0 to 99
            // cover the 100 bytes of the header one by one.
            file[round] = static_cast<char>(~file[round]);
        } else {
            // Rounds 100 to 159 overwrite between 1 and 400 bytes, and every fourth of them also
            // cuts the file, possibly to nothing.
            const int changes = 1 + static_cast<int>(random() % 400);
            for (int i = 0; i < changes; ++i)
                file[random() % file.size()] = static_cast<char>(random());
            if (round % 4 == 0)
                file.resize(random() % file.size());
        }
        writeBytes(dbPath(), file);

        testing::internal::CaptureStderr();
        store()->setIntegerForKey("golds", round);
        const std::string log = testing::internal::GetCapturedStderr();
        // The value must come from the file after reopening. The default of -1 matches no round.
        EXPECT_EQ(reopened()->getIntegerForKey("golds", -1), round) << log;
        // At most one and not exactly one, since a changed byte may be of a kind that leaves the
        // file readable as it is.
        EXPECT_LE(damagedCopies().size(), 1u);
    }
}

TEST_F(KeyValueStoreTest, ValuesOnlyInTheLogAreCarriedFromADamagedSave)
{
    const Save save = makeSave();
    // makeSave() has closed the store and moved its values into the file, so these two sets are
    // what the new log holds.
    store()->setIntegerForKey("golds", 1300);
    store()->setStringForKey("cha_recommends", "3;4");
    // A crash now would leave both sets in the log alone.
    TempFolder crashed;
    // Copied while the store is still open, because closing it would move the log into the file.
    // The index is left out, as SQLite rebuilds it from the log.
    std::filesystem::copy_file(dbPath(), crashed.path() + KeyValueStore::FILE_NAME);
    std::filesystem::copy_file(dbPath() + "-wal", crashed.path() + KeyValueStore::FILE_NAME + "-wal");
    useFolder(crashed.path());

    std::string file = readBytes(dbPath());
    const std::string log = readBytes(dbPath() + "-wal");
    std::set<size_t> logged;
    // The log has a 32-byte header, then frames of 24 bytes followed by a page, so the second
    // frame starts at 4152. A frame begins with its page number in big-endian order; the lower two
    // of the four bytes are enough for a file this small.
    for (size_t at = 32; at + 24 + kPage <= log.size(); at += 24 + kPage)
        logged.insert(static_cast<unsigned char>(log[at + 2]) << 8 | static_cast<unsigned char>(log[at + 3]));
    const auto pages = pagesOfKeys(file, save);
    size_t leaf = 0;
    // A page that is also in the log would be read from there and hide the damage, so the leaf
    // must be one the log does not replace.
    for (size_t page = 2; page <= file.size() / kPage && !leaf; ++page)
        if (pageKind(file, page) == kLeaf && !logged.count(page))
            leaf = page;
    ASSERT_TRUE(leaf);
    file.replace((leaf - 1) * kPage, kPage, std::string(kPage, '\x5a'));
    writeBytes(dbPath(), file);

    KeyValueStore* booted = store();
    EXPECT_EQ(booted->getIntegerForKey("golds"), 1300);
    EXPECT_EQ(booted->getStringForKey("cha_recommends"), "3;4");
    for (const auto& entry : save) {
        // The gold is left out because its value in the log is newer than the one in the map.
        if (entry.first != "golds" && !pages.at(entry.first).count(leaf)) {
            EXPECT_EQ(booted->getStringForKey(entry.first.c_str()), entry.second) << entry.first;
        }
    }
    EXPECT_EQ(damagedCopies().size(), 1u);
}

// A log that claims billions of pages is damage, found without the memory a check of so many
// pages would take: with little memory to spare, the save is still set aside and its values
// carried.
TEST_F(KeyValueStoreTest, LogClaimingFarMorePagesThanItHoldsIsDamage)
{
    const Save save = makeSave();
    store()->setIntegerForKey("golds", 1300);  // one commit, in the log alone
    // Both files are read while the store is open, since closing it would empty the log into the
    // database.
    std::string file = readBytes(dbPath());
    std::string log = readBytes(dbPath() + "-wal");
    KeyValueStore::destroyInstance();
    // One frame exactly, 32 + 24 + 4096 = 4152 bytes, so the fixed offsets below are sure to hit
    // the commit.
    ASSERT_EQ(log.size(), 32 + 24 + kPage);
    TempFolder place;
    useFolder(place.path());
    // SQLite believes the page count in the header only while the number at offset 92 equals the
    // file's change counter.
    enginetest::put32(file, 92, 0);  // the header's own page count no longer holds
    // The second word of a frame header gives the length of the database in pages after the
    // commit, here more than four billion.
    enginetest::put32(log, 32 + 4, 0xFFFFFFF0u);
    // Must follow the edit: SQLite ignores a frame whose checksum does not match, and the false
    // claim would then never be looked at.
    enginetest::resealLog(log);
    writeBytes(dbPath(), file);
    writeBytes(dbPath() + "-wal", log);

    // A negative argument only asks for the limit. It holds for the whole process, so it is put
    // back below before anything is checked.
    const sqlite3_int64 limit = sqlite3_hard_heap_limit64(-1);
    // 64 MiB. Even a single bit for each claimed page would take 512 MiB, so a check that believed
    // the log would run out of memory.
    sqlite3_hard_heap_limit64(64 << 20);
    testing::internal::CaptureStderr();
    KeyValueStore* booted = store();
    const std::string output = testing::internal::GetCapturedStderr();
    sqlite3_hard_heap_limit64(limit);
    EXPECT_NE(output.find("is damaged"), std::string::npos) << output;
    // The frame's page is still good although its claimed length is false, so the newer gold comes
    // from the log and not the 1234 in the file.
    EXPECT_EQ(booted->getIntegerForKey("golds"), 1300);
    EXPECT_EQ(booted->getStringForKey("song_record_07"), save.at("song_record_07"));
    EXPECT_EQ(damagedCopies().size(), 1u);
    EXPECT_EQ(reopened()->getIntegerForKey("golds"), 1300);
}

TEST_F(KeyValueStoreTest, ZeroLengthSaveIsTakenAsANewStore)
{
    writeBytes(dbPath(), "");
    testing::internal::CaptureStderr();
    store()->setIntegerForKey("golds", 5);
    const std::string log = testing::internal::GetCapturedStderr();
    // An empty file where a save should be is worth one line in the log, but there is nothing in
    // it to set aside.
    EXPECT_EQ(complaints(log), 1) << log;
    EXPECT_NE(log.find("empty"), std::string::npos) << log;
    EXPECT_EQ(reopened()->getIntegerForKey("golds"), 5);
    EXPECT_TRUE(damagedCopies().empty());
}

// --- Faults that are not damage: the save stays where it is ---

TEST_F(KeyValueStoreTest, FullDiskKeepsTheSaveAndRetriesAtEachSet)
{
    for (const bool fullAtBoot : {true, false}) {
        SCOPED_TRACE(fullAtBoot ? "full at boot" : "full while running");
        TempFolder place;
        useFolder(place.path());
        const Save save = makeSave();
        const std::string before = readBytes(dbPath());
        {
            // Registered before the store opens, since SQLite takes the default VFS at that time.
            // The inner block ends it before the store is opened once more on the real one.
            FaultyVfs vfs;
            if (!fullAtBoot)
                store()->getIntegerForKey("golds");  // opened while there was space
            // Takes effect on files already open, which is what makes the case of a disk that
            // fills up while running possible.
            vfs.setFault(FaultyVfs::Fault::DiskFull);
            testing::internal::CaptureStderr();
            KeyValueStore* s = store();
            for (const auto& entry : save)
                EXPECT_EQ(s->getStringForKey(entry.first.c_str()), entry.second) << entry.first;
            s->setIntegerForKey("golds", 1300);
            for (int i = 2; i <= 6; ++i)
                s->setIntegerForKey("RunTimes", i);
            // The seventh change in a row that cannot be saved: one gold, five counts, one
            // deletion. They must be held in memory, and together they may cause just one
            // complaint.
            s->deleteValueForKey("song_record_00");
            // What the player earned shows for the rest of the session.
            EXPECT_EQ(s->getIntegerForKey("golds"), 1300);
            EXPECT_EQ(s->getIntegerForKey("RunTimes"), 6);
            EXPECT_FALSE(s->hasKey("song_record_00"));
            const std::string log = testing::internal::GetCapturedStderr();
            EXPECT_EQ(complaints(log), 1) << log;
            EXPECT_TRUE(damagedCopies().empty());
            if (fullAtBoot) {
                EXPECT_TRUE(readBytes(dbPath()) == before);
            }

            // Space is back: the next set saves what was held back with it.
            vfs.setFault(FaultyVfs::Fault::None);
            // An unrelated key, to show that a set also saves the changes held back under other
            // keys.
            s->setBoolForKey("noShowAgain", true);
            // Read from the file around the store, because the store would give the right answer
            // from memory even if nothing had been saved.
            EXPECT_EQ(savedValue(dbPath(), "golds"), "1300");
            EXPECT_EQ(savedValue(dbPath(), "RunTimes"), "6");
            EXPECT_EQ(savedValue(dbPath(), "song_record_00"), "(none)");
            EXPECT_EQ(savedValue(dbPath(), "noShowAgain"), "1");
            // Has to happen inside the block: the open files refer to vfs, which ends at the
            // brace.
            KeyValueStore::destroyInstance();
        }
        KeyValueStore* again = store();
        EXPECT_EQ(again->getIntegerForKey("golds"), 1300);
        EXPECT_EQ(again->getStringForKey("song_record_01"), save.at("song_record_01"));
        EXPECT_FALSE(again->hasKey("song_record_00"));
        EXPECT_TRUE(damagedCopies().empty());
    }
}

TEST_F(KeyValueStoreTest, SaveThatMayNotBeWrittenIsReadAndLeftAsItIs)
{
    // The hindrance comes either from the VFS or from the real file system. In the second case
    // apply() sets it up and undo() takes it away, and both are null otherwise.
    struct Case {
        const char* name;
        FaultyVfs::Fault fault;
        void (*apply)(const std::string& db);
        void (*undo)(const std::string& db);
        bool fileModes;  // file modes do not stop root
    };
    const Case cases[] = {
        {"a read-only file, or another user's", FaultyVfs::Fault::ReadOnlyFiles, nullptr, nullptr, false},
        {"a folder where nothing can be made", FaultyVfs::Fault::ReadOnlyFolder, nullptr, nullptr, false},
        {"a directory in place of the log", FaultyVfs::Fault::None,
         [](const std::string& db) { std::filesystem::create_directory(db + "-wal"); },
         [](const std::string& db) { std::filesystem::remove(db + "-wal"); }, false},
        {"a read-only file in a read-only folder", FaultyVfs::Fault::None,
         [](const std::string& db) {
             ::chmod(db.c_str(), 0444);
             ::chmod(std::filesystem::path(db).parent_path().c_str(), 0555);
         },
         [](const std::string& db) {
             ::chmod(std::filesystem::path(db).parent_path().c_str(), 0755);
             ::chmod(db.c_str(), 0644);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fileModes && ::geteuid() == 0)
            continue;
        TempFolder place;
        useFolder(place.path());
        const Save save = makeSave(true);
        const std::string before = readBytes(dbPath());
        {
            // Also put in place where the fault is None; it then passes everything on, and the
            // hindrance comes from apply() alone.
            FaultyVfs vfs(c.fault);
            if (c.apply)
                c.apply(dbPath());
            testing::internal::CaptureStderr();
            KeyValueStore* s = store();
            for (const auto& entry : save)
                EXPECT_EQ(s->getStringForKey(entry.first.c_str()), entry.second) << entry.first;
            // Read as a number too, since the loop compares text and would not show a loss of
            // precision in the typed value.
            EXPECT_EQ(s->getDoubleForKey("precise"), 0.1);
            s->setIntegerForKey("golds", 1300);
            s->setIntegerForKey("RunTimes", 301);
            EXPECT_EQ(s->getIntegerForKey("golds"), 1300);
            // Closed before the log is taken, so the single complaint covers the whole session
            // with its end, and before undo() gives back the right to write.
            KeyValueStore::destroyInstance();
            const std::string log = testing::internal::GetCapturedStderr();
            EXPECT_EQ(complaints(log), 1) << log;
            EXPECT_NE(log.find("will not be kept"), std::string::npos) << log;
            if (c.undo)
                c.undo(dbPath());
        }
        EXPECT_TRUE(readBytes(dbPath()) == before);
        EXPECT_TRUE(damagedCopies().empty());
        // The 1300 lasted only for the session; the save still has the amount from makeSave().
        EXPECT_EQ(store()->getIntegerForKey("golds"), 1234);
    }
}

TEST_F(KeyValueStoreTest, FolderThatCannotBeSearchedOrMadeGivesAStoreForTheSessionOnly)
{
    TempFolder place;
    // Any path that goes through a link to itself fails to resolve, for root as well, so this case
    // needs no file modes.
    std::filesystem::create_symlink(place.path() + "loop", place.path() + "loop");
    writeBytes(place.path() + "file", "x");
    // A folder takes the database's own name, so no file can be opened or made there.
    std::filesystem::create_directories(place.path() + "taken/" + KeyValueStore::FILE_NAME);
    std::filesystem::create_directories(place.path() + "shut");
    struct Case {
        const char* name;
        std::string dir;
        bool fileModes;
    };
    const Case cases[] = {
        {"under a link to itself, which no one can search", place.path() + "loop/data/", false},
        {"under a file", place.path() + "file/data/", false},
        {"a folder in place of the file", place.path() + "taken/", false},
        {"a folder that may not be searched", place.path() + "shut/data/", true},
    };
    ::chmod((place.path() + "shut").c_str(), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fileModes && ::geteuid() == 0)
            continue;
        useFolder(c.dir);
        testing::internal::CaptureStderr();
        store()->setIntegerForKey("golds", 10);
        EXPECT_EQ(store()->getIntegerForKey("golds"), 10);
        KeyValueStore::destroyInstance();
        // The second call finds no instance and must do nothing, without a further complaint.
        KeyValueStore::destroyInstance();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(complaints(log), 1) << log;
        EXPECT_NE(log.find("values will not be kept"), std::string::npos) << log;
        // Captures the warning that this boot repeats, only to keep it out of the test's output.
        testing::internal::CaptureStderr();
        // A new session starts empty: the 10 set before was not kept anywhere.
        EXPECT_EQ(store()->getIntegerForKey("golds", -1), -1);
        testing::internal::GetCapturedStderr();
        KeyValueStore::destroyInstance();
    }
    // What stood in the way of the file must not be removed or renamed to make room for a new
    // store.
    EXPECT_TRUE(std::filesystem::is_directory(place.path() + "taken/" + KeyValueStore::FILE_NAME));
    ::chmod((place.path() + "shut").c_str(), 0755);
}
