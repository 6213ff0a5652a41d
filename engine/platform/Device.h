#pragma once

#include <string>

namespace engine {

// What the game asks of the device: its language and country.
//
// As on a phone, both are read from the platform's Java helper class
// ("getCurrentLanguage" and "getCurrentCountry", "()Ljava/lang/String;"). On the desktop the
// engine registers stand-ins for them that read the user's locale (SDL's preferred locales,
// else LANG); a test or the desktop layer may register its own instead.
class Device {
public:
    static constexpr const char* HELPER_CLASS = "lumbrastel/engine/DeviceHelper";

    // Two lower-case letters ("zh"); empty when the locale says nothing.
    static std::string getLanguageCode();
    // Two upper-case letters ("CN"); empty when the locale has no country.
    static std::string getCountryCode();

    // The system's language number: the language code compared in the order "zh", "en", "fr",
    // "it", "de", "es", "ru", "nl", "ko", "ja", "hu", "pt", "ar", "nb", "pl", "vi"; "zh" is
    // 1 with the country "CN", 2 with "TW", "HK", "SG" or "MO", 0 otherwise; any other code is 0.
    static int getCurrentLanguage();
    static int languageNumber(const std::string& language, const std::string& country);

    // The desktop's locale, from SDL or the environment ("zh_TW.UTF-8" -> "zh", "TW").
    static void readLocale(std::string& language, std::string& country);
    static void parseLocale(const std::string& locale, std::string& language, std::string& country);
};

} // namespace engine
