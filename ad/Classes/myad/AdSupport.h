#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/jni/JniHelper.h"

// Small steps that the platform services share.
namespace adsupport {

// Hands work from a Java-side thread to the engine thread.
void performInEngineThread(std::function<void()> work);

// Runs a stored function from a copy: a callback often empties the stored one while it runs,
// which would otherwise destroy the function in the middle of its own call.
void runCopy(const std::function<void()>& stored);

// Calls a static void Java method when the class has it; nothing happens otherwise.
template <class... Args>
void callVoid(const std::string& classPath, const char* method, const char* signature, const Args&... args)
{
    engine::JniMethodInfo info;
    if (engine::JniHelper::getStaticMethodInfo(info, classPath, method, signature))
        engine::JniHelper::callStaticVoidMethod(info, args...);
}

// printf-style formatting into a text of whatever length it needs; the empty text when the
// pattern gives nothing.
template <class... Args>
std::string format(const char* pattern, Args... args)
{
    const int size = std::snprintf(nullptr, 0, pattern, args...);
    if (size <= 0)
        return std::string();
    std::vector<char> text(static_cast<size_t>(size) + 1);
    std::snprintf(text.data(), text.size(), pattern, args...);
    return std::string(text.data(), static_cast<size_t>(size));
}

} // namespace adsupport
