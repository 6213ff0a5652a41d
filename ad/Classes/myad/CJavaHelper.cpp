/*
 * Wraps JNI lookups and calls so that callers pass only a method name and plain C++ values. Each
 * helper fixes one signature, looks the method up in the class named by m_className on every call,
 * and then calls it. Because nothing is cached here, setClassName affects all later calls, and it
 * has to run before the first one.
 */
#include "myad/CJavaHelper.h"

#include "engine/jni/JniHelper.h"
#include "engine/platform/MessageBox.h"

using engine::JniHelper;
using engine::JniMethodInfo;

namespace {

const char* const kFunctionNotExist = "function not exist!";

// The signature is part of the lookup: a Java method with the right name but other argument or
// result types is not found.
bool lookUp(JniMethodInfo& info, const std::string& classPath, const std::string& name, const char* signature)
{
    return JniHelper::getStaticMethodInfo(info, classPath, name, signature);
}

} // namespace

void CJavaHelper::callStaticVoidVoidFunction(const std::string& name)
{
    JniMethodInfo info;
    if (lookUp(info, m_className, name, "()V"))
        JniHelper::callStaticVoidMethod(info);
}

bool CJavaHelper::callStaticBoolVoidFunction(const std::string& name)
{
    JniMethodInfo info;
    // Z is JNI's code for boolean, so a Java method returning int under this name would not match
    // and the result would be false.
    if (!lookUp(info, m_className, name, "()Z"))
        return false;
    return JniHelper::callStaticBooleanMethod(info);
}

float CJavaHelper::callStaticFloatVoidFunction(const std::string& name)
{
    JniMethodInfo info;
    if (!lookUp(info, m_className, name, "()F"))
        return 0.0f;
    return JniHelper::callStaticFloatMethod(info);
}

std::string CJavaHelper::callStaticStringVoidFunction(const std::string& name)
{
    JniMethodInfo info;
    // Empty text can thus mean a missing method as well as an empty Java result.
    if (!lookUp(info, m_className, name, "()Ljava/lang/String;"))
        return std::string();
    return JniHelper::callStaticStringMethod(info);
}

void CJavaHelper::callStaticVoidBoolFunction(const std::string& name, bool value)
{
    JniMethodInfo info;
    if (lookUp(info, m_className, name, "(Z)V"))
        JniHelper::callStaticVoidMethod(info, value);
}

void CJavaHelper::callStaticVoidIntFunction(const std::string& name, int value)
{
    JniMethodInfo info;
    // Returning here matters: info was not filled by a successful lookup, so the call below must
    // not run with it.
    if (!lookUp(info, m_className, name, "(I)V")) {
        engine::MessageBox::show(kFunctionNotExist, name);
        return;
    }
    JniHelper::callStaticVoidMethod(info, value);
}

void CJavaHelper::callStaticVoidStringFunction(const std::string& name, const std::string& text)
{
    JniMethodInfo info;
    // A missing method is passed over without any sign, unlike in the int helpers.
    if (lookUp(info, m_className, name, "(Ljava/lang/String;)V"))
        JniHelper::callStaticVoidMethod(info, text);
}

void CJavaHelper::callStaticVoidString_IntFunction(const std::string& name, const std::string& text, int value)
{
    JniMethodInfo info;
    if (!lookUp(info, m_className, name, "(Ljava/lang/String;I)V")) {
        engine::MessageBox::show(kFunctionNotExist, name);
        return;
    }
    JniHelper::callStaticVoidMethod(info, text, value);
}

std::string CJavaHelper::callStaticString_StringFunction(const std::string& name, const std::string& text)
{
    JniMethodInfo info;
    if (!lookUp(info, m_className, name, "(Ljava/lang/String;)Ljava/lang/String;"))
        return std::string();
    return JniHelper::callStaticStringMethod(info, text);
}

void CJavaHelper::callStaticVoidString3Function(const std::string& name, const std::string& first,
                                                const std::string& second, const std::string& third)
{
    JniMethodInfo info;
    // Three String codes for three arguments; V at the end means that no result is returned.
    if (lookUp(info, m_className, name, "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"))
        JniHelper::callStaticVoidMethod(info, first, second, third);
}
