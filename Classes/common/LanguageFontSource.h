#pragma once

#include <string>

// What the back button reads of the language manager: the current language's bold font.
// The language manager registers itself with setInstance when it is made; until then the
// shared bold font of every language serves.
class LanguageFontSource {
public:
    static constexpr const char* kDefaultBoldFont = "fonts/fradm.ttf";

    virtual ~LanguageFontSource() = default;

    virtual std::string getLanguageBoldFont() = 0;

    // Not owned; null until the language manager registers.
    static LanguageFontSource* getInstance() { return s_instance; }
    static void setInstance(LanguageFontSource* source) { s_instance = source; }

    static std::string boldFont() { return s_instance != nullptr ? s_instance->getLanguageBoldFont() : kDefaultBoldFont; }

private:
    static inline LanguageFontSource* s_instance = nullptr;
};
