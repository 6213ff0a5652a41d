#pragma once

#include <string>

#include "common/LanguageFontSource.h"
#include "engine/base/Ref.h"
#include "language/LanguageDisplayName.h"
#include "language/LanguageType.h"

// The interface language: the current one, the languages offered by the language list, and
// the fonts of each. Loading a language points the string table at its file and puts its
// sheet of localised images into the sprite-frame cache; a change is announced with
// "notify_language" before changeLanguage returns. Engine thread only.
class MultiLanguageManager : public engine::Ref, public LanguageFontSource {
public:
    static constexpr const char* KEY_GAME_LANG = "game_lang";
    static constexpr const char* NOTIFY_LANGUAGE = "notify_language";
    static constexpr const char* DEFAULT_FONT = "fonts/arial.ttf";
    static constexpr const char* DEFAULT_BOLD_FONT = "fonts/fradm.ttf";
    static constexpr const char* SHEET_FORMAT = "language/%s/multilanguage.plist";
    static constexpr const char* SHEET_TEXTURE_FORMAT = "language/%s/multilanguage.png";
    static constexpr const char* STRING_FILE_FORMAT = "language/%s/config/strMap.xml";

    // Made on the first call, without loading anything, and kept for the whole process.
    static MultiLanguageManager* getInstance();
    // Forgets the manager so that the next getInstance makes a fresh one (tests).
    static void destroyInstance();

    ~MultiLanguageManager() override;

    // Reads the language list and loads the starting language: the stored "game_lang", else
    // the device's language; one that the list does not offer falls back to English.
    void init(const char* path);

    // Exact, case-sensitive folder name; any other text gives English.
    static LanguageType parse(const char* folder);
    // Numbers outside the table give "english".
    static const char* toString(int language);
    const char* getCurLanguageString() const;

    bool isSupport(int language) const;
    void loadLanguage(int language, bool save);
    // loadLanguage with saving, then "notify_language".
    void changeLanguage(int language);

    const char* getLanguageFont() const;
    const char* getLanguageFont(int language) const;
    // The bold font of the current language (also what the back button reads).
    std::string getLanguageBoldFont() override;
    void bindLanguageFont(int language, const char* path);

    // All 17 rows; the first getSupportLanguageCount() are the offered languages in file order.
    const LanguageDisplayName* getDisplayNameList() const { return m_displayNames; }

    virtual LanguageType getCurLanguageType() const { return m_CurLanguageType; }
    virtual void setCurLanguageType(LanguageType language) { m_CurLanguageType = language; }
    virtual int getSupportLanguageCount() const { return m_SupportLanguageCount; }
    virtual void setSupportLanguageCount(int count) { m_SupportLanguageCount = count; }

    static MultiLanguageManager* _instance;

private:
    MultiLanguageManager();
    void readLanguageList(const char* path);

    LanguageType m_CurLanguageType = LANGUAGE_ENGLISH;  // the language in force
    int m_SupportLanguageCount = 0;                      // valid rows of the display-name list
    std::string m_fonts[LANGUAGE_COUNT];                 // regular font per language
    std::string m_boldFonts[LANGUAGE_COUNT];             // bold font per language
    LanguageDisplayName m_displayNames[LANGUAGE_COUNT];  // offered languages first, in file order
};
