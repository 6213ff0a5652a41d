#pragma once

// What the song records read of the language manager: the current language number
// (0 english, 1 chinese, 2 chinese_tradition, ... 8 russian, ... 13 arabic). The language
// manager registers itself with setInstance when it is made; until then English serves.
class CurrentLanguageSource {
public:
    static constexpr int ENGLISH = 0;

    virtual ~CurrentLanguageSource() = default;

    virtual int getCurLanguageType() = 0;

    // Not owned; null until the language manager registers.
    static CurrentLanguageSource* getInstance() { return s_instance; }
    static void setInstance(CurrentLanguageSource* source) { s_instance = source; }

    static int currentLanguage() { return s_instance != nullptr ? s_instance->getCurLanguageType() : ENGLISH; }

private:
    static inline CurrentLanguageSource* s_instance = nullptr;
};
