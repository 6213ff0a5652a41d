/*
 * Registers C++ lambdas in place of static Java methods and calls them through JniHelper, as
 * engine code would call Java. A method is found by its class, name and signature together, and a
 * call that finds no match gives a default value instead of failing. The registrations are shared
 * by the whole process, so the fixture clears them after each test. The last test follows a full
 * round trip, from a call to the Java thread and back to the engine thread in a later frame.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "engine/jni/JniHelper.h"
#include "tests/support/EngineTest.h"

using engine::JniByteArray;
using engine::JniHelper;
using engine::JniMethodInfo;

namespace {
const char* const kLibrary = "cn/quendrix/toolkit/FunctionLibrary";

class JniHelperTest : public enginetest::EngineTest {
protected:
    // The Java thread is stopped first, so no queued work is running while the methods are removed
    // and the engine is torn down.
    void TearDown() override
    {
        JniHelper::stopJavaThread();
        JniHelper::unregisterAll();
        EngineTest::TearDown();
    }
};
} // namespace

TEST_F(JniHelperTest, DispatchesEveryArgumentAndResultType)
{
    // The lambdas below write to these locals by reference. They stay registered until TearDown,
    // which runs after the locals are gone, so nothing may call them once the test body ends.
    std::string lastEvent;
    int lastA = 0, lastB = 0, lastC = 0;
    JniByteArray lastBytes;
    ASSERT_TRUE(JniHelper::registerStaticMethod(kLibrary, "doEventByName", "(Ljava/lang/String;)V",
                                                [&](const std::string& event) { lastEvent = event; }));
    ASSERT_TRUE(JniHelper::registerStaticMethod(kLibrary, "three", "(III)V", [&](int a, int b, int c) {
        lastA = a;
        lastB = b;
        lastC = c;
    }));
    ASSERT_TRUE(JniHelper::registerStaticMethod(kLibrary, "bytes", "([B)V",
                                                [&](const JniByteArray& bytes) { lastBytes = bytes; }));
    ASSERT_TRUE(JniHelper::registerStaticMethod(kLibrary, "isReady", "()Z", [] { return true; }));
    ASSERT_TRUE(JniHelper::registerStaticMethod(kLibrary, "flag", "(Z)V", [](bool) {}));
    ASSERT_TRUE(JniHelper::registerStaticMethod(kLibrary, "count", "()I", [] { return 42; }));
    ASSERT_TRUE(JniHelper::registerStaticMethod(kLibrary, "volume", "()F", [] { return 0.5f; }));
    // Parameters may be taken by value, as here, or by const reference, as above; both count as a
    // Java string.
    ASSERT_TRUE(JniHelper::registerStaticMethod(kLibrary, "echo", "(Ljava/lang/String;)Ljava/lang/String;",
                                                [](std::string s) { return s + s; }));
    ASSERT_TRUE(JniHelper::registerStaticMethod(
        kLibrary, "both", "(Ljava/lang/String;Ljava/lang/String;)Z",
        [](const std::string& a, const std::string& b) { return a == b; }));
    // A const char* result is also accepted for a String signature.
    ASSERT_TRUE(JniHelper::registerStaticMethod(kLibrary, "name", "()Ljava/lang/String;",
                                                []() -> const char* { return "desk"; }));

    JniMethodInfo info;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, kLibrary, "doEventByName", "(Ljava/lang/String;)V"));
    EXPECT_NE(info.methodID, nullptr);
    // With a looked-up info the signature is already fixed. The calls below give only class and
    // name, and the signature follows from the argument types and the kind of call: one string to
    // a void method gives "(Ljava/lang/String;)V".
    JniHelper::callStaticVoidMethod(info, std::string("daily_gift"));
    EXPECT_EQ(lastEvent, "daily_gift");
    JniHelper::callStaticVoidMethod(kLibrary, "doEventByName", "songs_select");
    EXPECT_EQ(lastEvent, "songs_select");
    JniHelper::callStaticVoidMethod(kLibrary, "three", 1, 2, 3);
    // Each argument gets its own decimal place, 1 + 20 + 300 = 321, so swapped arguments would
    // give another sum.
    EXPECT_EQ(lastA + lastB * 10 + lastC * 100, 321);
    // The values 0 and 255 show that a zero doesn't end the array and that bytes aren't taken as
    // signed.
    JniHelper::callStaticVoidMethod(kLibrary, "bytes", JniByteArray{0, 255, 7});
    EXPECT_EQ(lastBytes, (JniByteArray{0, 255, 7}));
    EXPECT_TRUE(JniHelper::callStaticBooleanMethod(kLibrary, "isReady"));
    EXPECT_EQ(JniHelper::callStaticIntMethod(kLibrary, "count"), 42);
    EXPECT_EQ(JniHelper::callStaticFloatMethod(kLibrary, "volume"), 0.5f);
    EXPECT_EQ(JniHelper::callStaticStringMethod(kLibrary, "echo", "ab"), "abab");
    // A literal and a std::string can be mixed in one call, since both map to the same Java type.
    EXPECT_TRUE(JniHelper::callStaticBooleanMethod(kLibrary, "both", "x", std::string("x")));
    EXPECT_EQ(JniHelper::callStaticStringMethod(kLibrary, "name"), "desk");

    // Registering the triple again replaces the stand-in.
    ASSERT_TRUE(JniHelper::registerStaticMethod(kLibrary, "count", "()I", [] { return 7; }));
    EXPECT_EQ(JniHelper::callStaticIntMethod(kLibrary, "count"), 7);
}

TEST_F(JniHelperTest, MissingOrMismatchedCallsGiveTheDefault)
{
    ASSERT_TRUE(JniHelper::registerStaticMethod(kLibrary, "count", "()I", [] { return 42; }));
    // The exception must not reach the caller: the call to this method further down expects the
    // default, 0.
    ASSERT_TRUE(JniHelper::registerStaticMethod(kLibrary, "boom", "()I", []() -> int { throw std::runtime_error("x"); }));
    JniMethodInfo info;
    // The three lookups fail at different steps: an unknown class, an unknown name, and a known
    // name with another signature.
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, "cn/quendrix/toolkit/Missing", "count", "()I"));
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, kLibrary, "missing", "()I"));
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, kLibrary, "count", "(I)I"));  // same name, other signature
    // The default depends on the result type: 0, false, 0.0f or an empty string. A caller can't
    // tell it from a method that really returned that value.
    EXPECT_EQ(JniHelper::callStaticIntMethod("cn/quendrix/toolkit/Missing", "count"), 0);
    EXPECT_FALSE(JniHelper::callStaticBooleanMethod(kLibrary, "isReady"));
    EXPECT_EQ(JniHelper::callStaticFloatMethod(kLibrary, "volume"), 0.0f);
    EXPECT_EQ(JniHelper::callStaticStringMethod(kLibrary, "name"), "");
    EXPECT_EQ(JniHelper::callStaticIntMethod(kLibrary, "count", 5), 0);  // "(I)I" is not registered
    EXPECT_EQ(JniHelper::callStaticIntMethod(kLibrary, "boom"), 0);

    // Arguments or a result that do not fit the looked-up signature are refused.
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, kLibrary, "count", "()I"));
    // The info says "()I", so an extra argument is refused here, and so is asking for a string on
    // the next line. The call after that gives 42, which shows that a refused call leaves the info
    // usable.
    EXPECT_EQ(JniHelper::callStaticIntMethod(info, 1), 0);
    EXPECT_EQ(JniHelper::callStaticStringMethod(info), "");
    EXPECT_EQ(JniHelper::callStaticIntMethod(info), 42);
    // Removal takes the full triple, as registration does. The info keeps no method alive, so the
    // call has to check again that it exists.
    JniHelper::unregisterStaticMethod(kLibrary, "count", "()I");
    EXPECT_EQ(JniHelper::callStaticIntMethod(info), 0);  // the info outlived its method
}

TEST_F(JniHelperTest, RegistrationIsStrict)
{
    // These cover empty and unclosed forms, a missing result, types that aren't supported (J, D,
    // Object, int arrays), a class name without its semicolon, a byte array as result, and extra
    // characters before or after.
    const char* const badSignatures[] = {
        "", "V", "()", "(I", "(I)", "(J)V", "(D)V", "(Ljava/lang/Object;)V", "(Ljava/lang/String)V",
        "()[B", "(I)VV", "(I)X", "([I)V", " ()V",
    };
    for (const char* signature : badSignatures) {
        SCOPED_TRACE(signature);
        // The signature is checked by itself first, because the empty lambda's own types don't fit
        // some of these and could be the reason for the refusal below.
        EXPECT_FALSE(JniHelper::isValidSignature(signature));
        EXPECT_FALSE(JniHelper::registerStaticMethod(kLibrary, "m", signature, [] {}));
    }
    EXPECT_TRUE(JniHelper::isValidSignature("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"));
    EXPECT_TRUE(JniHelper::isValidSignature("(Ljava/lang/String;I)V"));

    // The stand-in's own types must be those of the signature.
    EXPECT_FALSE(JniHelper::registerStaticMethod(kLibrary, "m", "(I)V", [](const std::string&) {}));
    EXPECT_FALSE(JniHelper::registerStaticMethod(kLibrary, "m", "(II)V", [](int) {}));
    // Types have to match exactly, with no C++ conversion: an int result doesn't serve for Z, and
    // further down an int parameter doesn't serve for Z either.
    EXPECT_FALSE(JniHelper::registerStaticMethod(kLibrary, "m", "()Z", [] { return 1; }));
    EXPECT_FALSE(JniHelper::registerStaticMethod(kLibrary, "m", "()V", [] { return true; }));
    EXPECT_FALSE(JniHelper::registerStaticMethod(kLibrary, "m", "(Z)V", [](int) {}));
    EXPECT_FALSE(JniHelper::registerStaticMethod("", "m", "()V", [] {}));
    JniMethodInfo info;
    // "(I)V" was refused above, so a failed registration must leave nothing behind that a lookup
    // can find.
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, kLibrary, "m", "(I)V"));
}

// The way a stand-in answers: from the Java thread it calls the system's native callback, which
// hands the work to the engine thread; the work runs during the next frame, on the engine thread.
namespace {
std::atomic<int> g_rewards{0};
std::thread::id g_rewardThread;
// The amount is captured by value because the work runs after this function has returned.
void nativeOnReward(int amount)
{
    engine::SceneManager::getInstance()->getScheduler()->performFunctionInEngineThread([amount] {
        g_rewards += amount;
        g_rewardThread = std::this_thread::get_id();
    });
}
} // namespace

TEST_F(JniHelperTest, StandInCallsBackFromItsOwnThread)
{
    runScene();
    std::thread::id standInThread;
    ASSERT_TRUE(JniHelper::registerStaticMethod("cn/quendrix/toolkit/RewardedAdsLibrary", "showVideo", "(I)V",
                                                [&standInThread](int amount) {
                                                    // The outer lambda returns before this work runs, so
                                                    // the amount is copied. The thread id can be
                                                    // captured by reference, because the test body waits
                                                    // for the Java thread while that local is still
                                                    // alive.
                                                    JniHelper::runOnJavaThread([amount, &standInThread] {
                                                        standInThread = std::this_thread::get_id();
                                                        nativeOnReward(amount);
                                                    });
                                                }));
    g_rewards = 0;
    JniHelper::callStaticVoidMethod("cn/quendrix/toolkit/RewardedAdsLibrary", "showVideo", 5);
    // Without this wait the test could read standInThread while it is being written, and the step
    // below could run before the reward is queued.
    JniHelper::waitForJavaThread();
    EXPECT_NE(standInThread, std::this_thread::get_id());
    EXPECT_EQ(g_rewards, 0);  // queued, not yet run
    // One frame is enough: the work was queued before it began, so the count goes from 0 to 5
    // here.
    step();
    EXPECT_EQ(g_rewards, 5);
    EXPECT_EQ(g_rewardThread, std::this_thread::get_id());
}
