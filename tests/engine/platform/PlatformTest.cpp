/*
 * Checks the platform services: clock, random numbers, device language, message boxes and
 * settings. These keep process-wide state, such as a fixed clock, registered Java helpers, a
 * presenter, environment variables or the FileUtils instance, so tests put a known state in place
 * first and several undo it at the end. Settings are looked up in the environment first, then in a
 * file in the writable folder, then in the caller's fallback. The SettingsFile fixture clears the
 * environment side so that its tests reach the file, and they cover what happens when that path is
 * not a plain, small file.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <set>
#include <thread>
#include <vector>

#include "engine/files/FileUtils.h"
#include "engine/jni/JniHelper.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"
#include "tests/engine/files/TempFolder.h"

using namespace engine;

TEST(Clock, FixedLocalTimeDrivesEveryReading)
{
    // Takes its fields as struct tm does: years since 1900 and months from 0, so 11 is December.
    Clock::setFixedLocalTime(2026 - 1900, 11, 31, 23, 59, 58, 250000);
    std::tm now = Clock::localTime();
    EXPECT_EQ(now.tm_year + 1900, 2026);
    EXPECT_EQ(now.tm_mon, 11);
    EXPECT_EQ(now.tm_mday, 31);
    // Days of the year count from 0, so 31 December of a year without a leap day is 364.
    EXPECT_EQ(now.tm_yday, 364);
    EXPECT_EQ(now.tm_hour * 3600 + now.tm_min * 60 + now.tm_sec, 86398);
    EXPECT_EQ(Clock::nowPrecise().microseconds, 250000);

    // Across midnight into the next year, and back.
    Clock::advance(2.0);
    now = Clock::localTime();
    EXPECT_EQ(now.tm_year + 1900, 2027);
    EXPECT_EQ(now.tm_yday, 0);
    EXPECT_EQ(now.tm_sec, 0);
    // Goes from 0.25 seconds past midnight to 23:59:59.75, so both the second and the fraction
    // have to borrow.
    Clock::advance(-0.5);
    EXPECT_EQ(Clock::localTime().tm_sec, 59);
    EXPECT_EQ(Clock::nowPrecise().microseconds, 750000);

    // The fixed time is shared by the whole process; leaving it set would reach later tests.
    Clock::useSystemClock();
    EXPECT_GT(Clock::now(), static_cast<time_t>(1700000000));
    const double before = Clock::monotonicSeconds();
    EXPECT_GE(Clock::monotonicSeconds(), before);
}

TEST(Random, OneSeedFixesEveryDrawAndTheSystemGenerator)
{
    Random::seed(99);
    std::vector<long> first;
    for (int i = 0; i < 5; ++i)
        first.push_back(Random::randomInt());
    ::srand48(99);  // game code seeding the C library directly reaches the same generator
    // Equal values show that randomInt() without bounds hands out the C library's lrand48
    // sequence, so a seed set through either interface governs both.
    for (long v : first)
        EXPECT_EQ(::lrand48(), v);

    std::set<int> seen;
    // A fair die leaves a given face out of 2000 draws with a chance of (5/6)^2000, which is
    // practically nil. The seed above is fixed as well, so the draws repeat from run to run.
    for (int i = 0; i < 2000; ++i) {
        int v = Random::randomInt(1, 6);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 6);
        seen.insert(v);
        // Bounds given in the wrong order are accepted and mean the same range, both ends
        // included.
        int swapped = Random::randomInt(230, 180);
        ASSERT_GE(swapped, 180);
        ASSERT_LE(swapped, 230);
        double r = Random::random0To1();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
    }
    EXPECT_EQ(seen.size(), 6u);
    (void)Random::randomInt(INT32_MIN, INT32_MAX);  // the full range must not overflow (UBSan checks)
    EXPECT_EQ(Random::randomInt(4, 4), 4);

    std::vector<int> a(20), b(20);
    std::iota(a.begin(), a.end(), 0);
    b = a;
    Random::seed(7);
    // Engine() is a new object in both calls, yet seeding repeats the shuffle: the state lies in
    // the shared generator, not in the object.
    std::shuffle(a.begin(), a.end(), Random::Engine());
    Random::seed(7);
    std::shuffle(b.begin(), b.end(), Random::Engine());
    EXPECT_EQ(a, b);
}

TEST(Device, LanguageNumbers)
{
    struct Case {
        const char* locale;
        int number;
    };
    // Country matters for Chinese alone: CN gives 1; TW, HK, SG and MO give 2; no country or
    // another one gives 0. Unlisted languages also give 0, the same as English. The odd spellings
    // check that "-" works like "_", that case is ignored, and that a charset after "." or a
    // modifier after "@" is cut off.
    const Case cases[] = {
        {"en_US.UTF-8", 0}, {"zh_CN.UTF-8", 1}, {"zh_TW", 2},  {"zh-HK", 2},  {"zh_SG", 2},  {"zh_MO", 2},
        {"zh", 0},          {"zh_US", 0},       {"fr_FR", 3},  {"it", 4},     {"de_AT", 5},  {"es", 6},
        {"nl_NL", 7},       {"ru_RU", 8},       {"ko_KR", 9},  {"ja_JP", 10}, {"hu", 11},    {"pt_BR", 12},
        {"ar_EG", 13},      {"nb_NO", 14},      {"pl", 15},    {"vi_VN", 16}, {"sv_SE", 0},  {"C", 0},
        {"", 0},            {"ZH_cn", 1},       {"de_DE@euro", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        std::string language, country;
        Device::parseLocale(c.locale, language, country);
        EXPECT_EQ(Device::languageNumber(language, country), c.number);
    }
}

TEST(Device, CurrentLanguageAsksTheJavaHelper)
{
    // Helpers left over from earlier tests would otherwise answer in place of the ones registered
    // here.
    JniHelper::unregisterAll();
    ASSERT_TRUE(JniHelper::registerStaticMethod(Device::HELPER_CLASS, "getCurrentLanguage", "()Ljava/lang/String;",
                                                [] { return std::string("zh"); }));
    ASSERT_TRUE(JniHelper::registerStaticMethod(Device::HELPER_CLASS, "getCurrentCountry", "()Ljava/lang/String;",
                                                [] { return std::string("HK"); }));
    // Language "zh" with country "HK" maps to 2, which needs both helpers to be asked.
    EXPECT_EQ(Device::getCurrentLanguage(), 2);
    JniHelper::unregisterAll();

    // Without stand-ins of its own the engine reads the desktop's locale.
    ::setenv("LANGUAGE", "ja_JP", 1);
    ::setenv("LC_ALL", "ja_JP.UTF-8", 1);
    EXPECT_EQ(Device::getLanguageCode(), "ja");
    EXPECT_EQ(Device::getCountryCode(), "JP");
    // The same number mapping is used for the desktop locale: "ja" is 10.
    EXPECT_EQ(Device::getCurrentLanguage(), 10);
    ::unsetenv("LANGUAGE");
    ::unsetenv("LC_ALL");
    JniHelper::unregisterAll();
}

TEST(MessageBox, GoesToThePresenterThatIsSet)
{
    std::string shown;
    // The presenter holds a reference to the local string, so it has to be taken out again before
    // this test returns.
    MessageBox::setPresenter([&shown](const std::string& text, const std::string& title) { shown = title + ":" + text; });
    MessageBox::show("function not exist!", "doEventVaule");
    EXPECT_EQ(shown, "doEventVaule:function not exist!");
    MessageBox::setPresenter(nullptr);
    // Without a presenter the call still works, and the unchanged string shows that the old one is
    // no longer used.
    MessageBox::show("logged only", "Error");
    EXPECT_EQ(shown, "doEventVaule:function not exist!");
}

TEST(Settings, EnvironmentFirstThenTheFileInTheWritableFolder)
{
    enginetest::TempFolder folder;
    // The instance may still hold another test's writable folder; starting afresh makes the next
    // line decide where the file is looked for.
    FileUtils::destroyInstance();
    FileUtils::getInstance()->setWritablePath(folder.path());
    // The lines cover the format: a comment, blanks around key and value that are trimmed, a plain
    // pair, a line without "=" that is skipped, and an empty value.
    folder.write(Settings::FILE_NAME,
                 "# deployment settings\n"
                 "LUMBRASTEL_RECORD_HOST = records.example.test \n"
                 "LUMBRASTEL_SIGNING_KEY=from-file\n"
                 "broken line\n"
                 "EMPTY=\n");
    ::setenv(Settings::SIGNING_KEY, "from-env", 1);
    EXPECT_EQ(Settings::get(Settings::RECORD_SERVER_HOST), "records.example.test");
    EXPECT_EQ(Settings::get(Settings::SIGNING_KEY), "from-env");
    EXPECT_TRUE(Settings::has("EMPTY"));
    // An empty value counts as set, so the fallback is for missing keys and does not replace it.
    EXPECT_EQ(Settings::get("EMPTY", "fallback"), "");
    EXPECT_FALSE(Settings::has(Settings::SOUNDFONT_PATH));
    EXPECT_EQ(Settings::get(Settings::SOUNDFONT_PATH, "/usr/share/sounds/sf2/FluidR3_GM.sf2"),
              "/usr/share/sounds/sf2/FluidR3_GM.sf2");
    EXPECT_FALSE(Settings::has("broken line"));
    ::unsetenv(Settings::SIGNING_KEY);
    // The environment is asked again at each lookup, so once the variable is gone the file's value
    // shows through.
    EXPECT_EQ(Settings::get(Settings::SIGNING_KEY), "from-file");
    FileUtils::destroyInstance();
}

class SettingsFile : public ::testing::Test {
protected:
    // The environment wins over the file, so a variable set on the machine running the tests would
    // hide what these tests write.
    void SetUp() override
    {
        ::unsetenv(Settings::SIGNING_KEY);
        ::unsetenv(Settings::SOUNDFONT_PATH);
        ::unsetenv(Settings::CA_BUNDLE);
        FileUtils::destroyInstance();
        FileUtils::getInstance()->setWritablePath(folder.path());
    }
    // Drops the instance while the folder member still exists, so no later test inherits its path.
    void TearDown() override { FileUtils::destroyInstance(); }
    // Joined without a separator, so the folder's path has to end in one.
    std::string filePath() const { return folder.path() + Settings::FILE_NAME; }

    enginetest::TempFolder folder;
};

TEST_F(SettingsFile, AFifoIsNotOpened)
{
    ASSERT_EQ(::mkfifo(filePath().c_str(), 0600), 0);
    // A lookup that opened the FIFO would wait for this writer, then read its line.
    std::thread writer([path = filePath()] {
        // Opening a FIFO for writing blocks until some reader opens it. This thread therefore
        // waits either for the lookup, if it opens the path, or for the test's own reader.
        const int fd = ::open(path.c_str(), O_WRONLY);
        if (fd < 0)
            return;
        const std::string line = std::string(Settings::SIGNING_KEY) + "=from-the-fifo\n";
        (void)!::write(fd, line.data(), line.size());
        ::close(fd);
    });
    const std::string value = Settings::get(Settings::SIGNING_KEY, "fallback");
    // Opening with O_NONBLOCK returns at once even if the writer has not got to its open yet. This
    // must come before the join, which would otherwise wait forever, and the descriptor stays open
    // until after it so that the write still has a reader.
    const int reader = ::open(filePath().c_str(), O_RDONLY | O_NONBLOCK);  // lets the writer through
    writer.join();
    ::close(reader);
    EXPECT_EQ(value, "fallback");
}

TEST_F(SettingsFile, OnlyARegularFileIsReadAndALinkIsFollowedToOne)
{
    // A device that delivers bytes without end: reading it to the end would not finish, so the
    // file type has to be checked first.
    std::filesystem::create_symlink("/dev/zero", filePath());
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Settings::get(Settings::SIGNING_KEY, "fallback"), "fallback");
    EXPECT_FALSE(Settings::has(Settings::SIGNING_KEY));
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("not a regular file"), std::string::npos) << log;
    // First and last match are at the same place, so the text occurs once although two lookups
    // ran.
    EXPECT_EQ(log.find("not a regular file"), log.rfind("not a regular file")) << "once, not per lookup: " << log;
    std::filesystem::remove(filePath());

    // A directory can be opened for reading on Linux, so success of the open would not be enough
    // to tell it from a file.
    std::filesystem::create_directory(filePath());
    EXPECT_FALSE(Settings::has(Settings::SIGNING_KEY));
    std::filesystem::remove(filePath());

    const std::string target = folder.write("elsewhere.conf", std::string(Settings::SIGNING_KEY) + "=linked\n");
    // The type that counts is that of the link's target, which lets a deployment keep its settings
    // elsewhere.
    std::filesystem::create_symlink(target, filePath());
    EXPECT_EQ(Settings::get(Settings::SIGNING_KEY), "linked");
}

TEST_F(SettingsFile, OnlyTheFirstMegabyteIsReadAndALineCutThereIsDropped)
{
    std::string text = std::string(Settings::SIGNING_KEY) + "=early\n";
    // Fills the file up to 7 bytes short of the limit: 2 for "# ", MAX_FILE_BYTES - size - 10 for
    // the filler and 1 for the line end. The next line therefore starts inside the limit and ends
    // beyond it.
    text += "# " + std::string(Settings::MAX_FILE_BYTES - text.size() - 10, 'x') + "\n";
    text += std::string(Settings::CA_BUNDLE) + "=/a/path/cut/at/the/limit.pem\n";  // crosses the limit
    text += std::string(Settings::SOUNDFONT_PATH) + "=late\n";
    ASSERT_GT(text.size(), Settings::MAX_FILE_BYTES);
    folder.write(Settings::FILE_NAME, text);
    ::testing::internal::CaptureStderr();
    // A file that is too long is not refused as a whole; complete lines before the limit still
    // count.
    EXPECT_EQ(Settings::get(Settings::SIGNING_KEY), "early");
    // The cut line must not yield a shortened value, and the line after it lies wholly past the
    // limit.
    EXPECT_FALSE(Settings::has(Settings::CA_BUNDLE));
    EXPECT_FALSE(Settings::has(Settings::SOUNDFONT_PATH));
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("only its first"), std::string::npos) << log;
}
