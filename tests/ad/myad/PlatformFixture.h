#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/files/FileUtils.h"
#include "engine/jni/JniHelper.h"
#include "engine/platform/MessageBox.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/engine/files/TempFolder.h"
#include "tests/support/EngineTest.h"

namespace platformtest {

// A fresh engine, an empty writable folder and an empty Java bridge for each test. Stand-ins
// registered through `record` note each call as "method(arguments)" in `calls`, so a test
// sees both that the method was reached under its exact signature and with what.
class PlatformFixture : public enginetest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        engine::JniHelper::unregisterAll();
        engine::KeyValueStore::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath(folder.path());
        engine::MessageBox::setPresenter(
            [this](const std::string& text, const std::string& title) { boxes.push_back(title + ": " + text); });
    }
    void TearDown() override
    {
        engine::JniHelper::stopJavaThread();
        engine::JniHelper::unregisterAll();
        engine::MessageBox::setPresenter(nullptr);
        engine::KeyValueStore::destroyInstance();
        EngineTest::TearDown();
    }

    static std::string text(const std::string& s) { return "\"" + s + "\""; }
    static std::string text(bool b) { return b ? "true" : "false"; }
    static std::string text(int i) { return std::to_string(i); }

    // Registers a stand-in that records its call and gives `result`.
    template <class R, class... Args>
    void record(const std::string& classPath, const std::string& method, const std::string& signature, R result)
    {
        ASSERT_TRUE(engine::JniHelper::registerStaticMethod(
            classPath, method, signature, [this, method, result](Args... args) -> R {
                std::string line = method + "(";
                bool first = true;
                ((line += (first ? "" : ", ") + text(args), first = false), ...);
                calls.push_back(line + ")");
                return result;
            }));
    }
    template <class... Args>
    void recordVoid(const std::string& classPath, const std::string& method, const std::string& signature)
    {
        ASSERT_TRUE(engine::JniHelper::registerStaticMethod(
            classPath, method, signature, [this, method](Args... args) {
                std::string line = method + "(";
                bool first = true;
                ((line += (first ? "" : ", ") + text(args), first = false), ...);
                calls.push_back(line + ")");
            }));
    }

    // Calls a native callback from the Java side's thread, as a phone does, and waits for it.
    void fromJava(std::function<void()> report)
    {
        engine::JniHelper::runOnJavaThread(std::move(report));
        engine::JniHelper::waitForJavaThread();
    }

    enginetest::TempFolder folder;
    std::vector<std::string> calls;
    std::vector<std::string> boxes;
};

} // namespace platformtest
