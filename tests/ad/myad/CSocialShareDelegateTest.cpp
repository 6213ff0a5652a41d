#include <gtest/gtest.h>

#include <cstring>

#include "myad/CSocialShareDelegate.h"
#include "myad/SocialShareInfo.h"
#include "tests/ad/myad/PlatformFixture.h"

namespace {

const std::string kLib = "cn/quendrix/toolkit/SocialShareLibrary";
const std::string kStr = "Ljava/lang/String;";

class CSocialShareDelegateTest : public platformtest::PlatformFixture {
protected:
    void SetUp() override
    {
        PlatformFixture::SetUp();
        // The template types must agree with the JNI descriptor: two std::string here stand for
        // the two String parameters, and V for no result.
        recordVoid<std::string, std::string>(kLib, "inviteFriend", "(" + kStr + kStr + ")V");
        recordVoid<>(kLib, "feedback", "()V");
        recordVoid<std::string, std::string, std::string, std::string>(kLib, "facebookShare",
                                                                       "(" + kStr + kStr + kStr + kStr + ")V");
        recordVoid<std::string, std::string, std::string>(kLib, "twitterShare", "(" + kStr + kStr + kStr + ")V");
        recordVoid<std::string, std::string, std::string>(kLib, "systemShare", "(" + kStr + kStr + kStr + ")V");
        record<int>(kLib, "getSharePlatform", "()I", 3);
        recordVoid<std::string>(kLib, "alert", "(" + kStr + ")V");
    }
    void TearDown() override
    {
        // The callback may capture a test's local variables by reference, and the singleton
        // outlives them.
        share()->m_shareErrorCallback = nullptr;
        PlatformFixture::TearDown();
    }
    CSocialShareDelegate* share() { return CSocialShareDelegate::getInstance(); }
};

TEST_F(CSocialShareDelegateTest, SharesGoToTheMethodOfTheirPlatformWithArgumentsInOrder)
{
    SocialShareInfo info;
    info.m_shareText = "text";
    info.m_linkUrl = "link";
    info.m_imageUrl = "image";
    info.m_extraText = "extra";
    // Platforms take different parts of the same info: 2 gets no extra text and 3 gets no link.
    // Numbers outside 1 to 3 reach no Java method at all.
    const struct {
        int platform;
        const char* expected;
    } cases[] = {
        {1, "facebookShare(\"text\", \"link\", \"image\", \"extra\")"},
        {2, "twitterShare(\"text\", \"link\", \"image\")"},
        {3, "systemShare(\"text\", \"image\", \"extra\")"},
        {0, nullptr},
        {4, nullptr},
    };
    for (const auto& c : cases) {
        calls.clear();
        info.m_platform = c.platform;
        share()->socialShare(info);
        if (c.expected)
            EXPECT_EQ(calls, std::vector<std::string>{c.expected});
        else
            EXPECT_TRUE(calls.empty()) << c.platform;
    }
}

TEST_F(CSocialShareDelegateTest, InviteFeedbackAndQueries)
{
    share()->inviteFriend("https://invite", "https://banner.png");
    // Repeats the invite on purpose: equal calls are passed on both times, not merged.
    share()->inviteFriend("https://invite", "https://banner.png");
    share()->doFeedback();
    share()->alert("hi");
    EXPECT_EQ(share()->getSharePlatform(), 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"inviteFriend(\"https://invite\", \"https://banner.png\")",
                                               "inviteFriend(\"https://invite\", \"https://banner.png\")",
                                               "feedback()", "alert(\"hi\")", "getSharePlatform()"}));
    // With no Java method to ask, the query falls back to 0 instead of the 3 recorded above.
    engine::JniHelper::unregisterAll();
    EXPECT_EQ(share()->getSharePlatform(), 0);
}

TEST_F(CSocialShareDelegateTest, AnErrorMessageIsCopiedBeforeTheHandOff)
{
    runScene();
    std::vector<std::string> errors;
    share()->m_shareErrorCallback = [&](const std::string& message) { errors.push_back(message); };
    fromJava([] {
        char message[16];
        std::strcpy(message, "no network");
        Java_cn_quendrix_toolkit_SocialShareLibrary_onShareError(nullptr, nullptr, message);
        // Overwrites the text and its terminator before step() delivers the error. Had the pointer
        // been kept instead of a copy, the callback would see x's in place of "no network".
        std::memset(message, 'x', sizeof(message) - 1);  // the Java side frees its characters
    });
    fromJava([] { Java_cn_quendrix_toolkit_SocialShareLibrary_onShareError(nullptr, nullptr, ""); });
    // A null message must arrive as an empty string, since std::string can't be built from a null
    // pointer.
    fromJava([] { Java_cn_quendrix_toolkit_SocialShareLibrary_onShareError(nullptr, nullptr, nullptr); });
    // Nothing is delivered inside the Java call itself; the three reports wait for step() and keep
    // their order.
    EXPECT_TRUE(errors.empty());
    step();
    EXPECT_EQ(errors, (std::vector<std::string>{"no network", "", ""}));
}

} // namespace
