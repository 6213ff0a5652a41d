/*
 * Checks how a configured server host becomes an https base address, and how a refused one is
 * reported. The table tests call normaliseBase directly and look at its two results, the base and
 * the refusal text. The CServerSettingsLog tests go the whole way instead: they write a settings
 * file into a temporary folder, ask for a base and count the messages on stderr. They rely on a
 * rewritten file taking effect at the next request.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/files/FileUtils.h"
#include "engine/platform/Settings.h"
#include "myad/CServerSettings.h"
#include "tests/engine/files/TempFolder.h"

namespace {

TEST(CServerSettings, AHostWithAnOptionalPortIsTheBase)
{
    const struct {
        const char* value;
        const char* base;
    } cases[] = {
        {"records.example.org", "https://records.example.org"},
        {"records.example.org:8443", "https://records.example.org:8443"},
        {"127.0.0.1:1", "https://127.0.0.1:1"},
        {"host:65535", "https://host:65535"},
        {"https://127.0.0.1:8443", "https://127.0.0.1:8443"},
        {"HTTPS://Records.example.org/", "https://Records.example.org"},
        {"[::1]:8443", "https://[::1]:8443"},
        {"edge_01.example.org", "https://edge_01.example.org"},
    };
    for (const auto& c : cases) {
        // Starts non-empty so that the check below proves a good value clears the text, rather
        // than leaving it alone.
        std::string refusal = "untouched";
        EXPECT_EQ(CServerSettings::normaliseBase(c.value, &refusal), c.base) << c.value;
        EXPECT_EQ(refusal, "") << c.value;
    }
    std::string refusal = "untouched";
    EXPECT_EQ(CServerSettings::normaliseBase("", &refusal), "");
    EXPECT_EQ(refusal, "");  // unset is no fault
}

TEST(CServerSettings, EverythingElseIsRefusedWithItsReason)
{
    // The reason is a fragment looked for in the refusal text, so the full wording may change as
    // long as the fragment stays. Ports run from 1 to 65535; "host:0000080" is refused although
    // its number would be 80. A lone final slash passes in the table above, but a second one
    // counts as a path.
    const struct {
        const char* value;
        const char* reason;
    } cases[] = {
        {"http://records.example.org", "scheme"},
        {"ftp://records.example.org", "scheme"},
        {"http:", "port"},  // once taken for a host "http" with no port
        {"records.example.org/api", "path"},
        {"https://records.example.org/api/", "path"},
        {"records.example.org//", "path"},
        {"records.example.org?x=1", "path"},
        {"//records.example.org", "path"},
        {"records example.org", "space"},
        {"records.example.org\x1b[2J", "control"},
        {"records.example.org\nX-Injected: 1", "control"},
        {"host:0", "port"},
        {"host:65536", "port"},
        {"host:", "port"},
        {"host:80a", "port"},
        {"host:0000080", "port"},
        {"host:1:2", "port"},
        {"user@records.example.org", "character"},
        {"records.exämple.org", "character"},
        {":8443", "no host"},
        {"https://", "no host"},
        {"https:///", "no host"},
        {"-records.example.org", "starts"},
        {"[::1", "brackets"},
        {"[]:80", "brackets"},
        {"[::1]8443", "after the address"},
        {"[::g]:80", "brackets"},
    };
    for (const auto& c : cases) {
        std::string refusal;
        EXPECT_EQ(CServerSettings::normaliseBase(c.value, &refusal), "") << c.value;
        EXPECT_NE(refusal.find(c.reason), std::string::npos) << c.value << " -> " << refusal;
    }
}

class CServerSettingsLog : public ::testing::Test {
protected:
    // The variables are removed so that the environment of the test run can't supply a host in
    // place of the file. Destroying FileUtils first makes the next getInstance build a new one,
    // which then gets the temporary folder.
    void SetUp() override
    {
        ::unsetenv(engine::Settings::RECORD_SERVER_HOST);
        ::unsetenv(CServerSettings::PROMOTION_SERVER_HOST);
        engine::FileUtils::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath(folder.path());
    }
    void TearDown() override { engine::FileUtils::destroyInstance(); }
    void writeSettings(const std::string& lines) { folder.write(engine::Settings::FILE_NAME, lines); }

    static size_t count(const std::string& text, const std::string& part)
    {
        // The search resumes one character after the last match, so overlapping matches count too:
        // "aa" occurs twice in "aaa".
        size_t n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    }

    // As a member it outlives TearDown, so FileUtils is destroyed before the folder object goes.
    enginetest::TempFolder folder;
};

TEST_F(CServerSettingsLog, ARefusedHostIsLoggedOnceEscapedAndAgainOnlyWhenItChanges)
{
    writeSettings("LUMBRASTEL_RECORD_HOST=records.example.org/\x1b[2Jpath\n");
    ::testing::internal::CaptureStderr();
    // The same refused value is met three times but adds one message.
    for (int request = 0; request < 3; ++request)
        EXPECT_EQ(CServerSettings::getRecordServerBase(), "");
    writeSettings("LUMBRASTEL_RECORD_HOST=records.example.org\n");
    EXPECT_EQ(CServerSettings::getRecordServerBase(), "https://records.example.org");
    // A different refused value is news again, and its two requests add one more message, which
    // makes the total of 2 below.
    writeSettings("LUMBRASTEL_RECORD_HOST=http://records.example.org\n");
    EXPECT_EQ(CServerSettings::getRecordServerBase(), "");
    EXPECT_EQ(CServerSettings::getRecordServerBase(), "");
    const std::string log = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(count(log, "LUMBRASTEL_RECORD_HOST '"), 2u) << log;
    EXPECT_NE(log.find("records.example.org/\\x1b[2Jpath"), std::string::npos) << log;
    // The raw escape byte must not reach a terminal through the log; it appears as the four
    // characters \x1b.
    EXPECT_EQ(log.find('\x1b'), std::string::npos);
    EXPECT_NE(log.find("http://records.example.org"), std::string::npos) << log;
}

TEST_F(CServerSettingsLog, ARefusedPromotionHostDoesNotFallBackToTheRecordHost)
{
    writeSettings("LUMBRASTEL_RECORD_HOST=records.example.org\nLUMBRASTEL_PROMOTION_HOST=http://promo.example.org\n");
    ::testing::internal::CaptureStderr();
    // The record host is valid here, so an empty result shows that a refused promotion host is not
    // treated as an unset one.
    EXPECT_EQ(CServerSettings::getPromotionServerBase(), "");
    EXPECT_EQ(CServerSettings::getPromotionServerBase(), "");
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(count(log, "LUMBRASTEL_PROMOTION_HOST '"), 1u) << log;

    // With the promotion line gone the record host takes over, port included.
    writeSettings("LUMBRASTEL_RECORD_HOST=records.example.org:8443\n");
    EXPECT_EQ(CServerSettings::getPromotionServerBase(), "https://records.example.org:8443");
}

} // namespace
