#pragma once

#include <string>

#include "common/CSingleton.h"

// Calls static methods of one Java class, one helper per JNI signature. A missing class or
// method gives the helper's default result; the two int helpers also show a message box,
// since those calls (vibration, banner alignment, valued events) have no result to fall back on.
class CJavaHelper : public CSingleton<CJavaHelper> {
public:
    void setClassName(const std::string& classPath) { m_className = classPath; }
    std::string getClassName() const { return m_className; }

    void callStaticVoidVoidFunction(const std::string& name);
    bool callStaticBoolVoidFunction(const std::string& name);
    float callStaticFloatVoidFunction(const std::string& name);
    std::string callStaticStringVoidFunction(const std::string& name);
    void callStaticVoidBoolFunction(const std::string& name, bool value);
    void callStaticVoidIntFunction(const std::string& name, int value);
    void callStaticVoidStringFunction(const std::string& name, const std::string& text);
    void callStaticVoidString_IntFunction(const std::string& name, const std::string& text, int value);
    std::string callStaticString_StringFunction(const std::string& name, const std::string& text);
    void callStaticVoidString3Function(const std::string& name, const std::string& first, const std::string& second,
                                       const std::string& third);

private:
    friend class CSingleton<CJavaHelper>;
    CJavaHelper() = default;

    std::string m_className;  // the Java class path of every call; empty until set
};
