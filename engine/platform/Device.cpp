#include "engine/platform/Device.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/jni/JniHelper.h"

namespace engine {

namespace {
const char* const kStringResult = "()Ljava/lang/String;";

std::string lower(std::string text)
{
    // The cast matters: a negative char passed to tolower is undefined behaviour.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Runs before each helper call and checks the two methods separately, so an implementation
// registered earlier stays in place, even if only one of them was replaced.
void ensureHelperStandIns()
{
    if (!JniHelper::hasStaticMethod(Device::HELPER_CLASS, "getCurrentLanguage", kStringResult))
        JniHelper::registerStaticMethod(Device::HELPER_CLASS, "getCurrentLanguage", kStringResult, [] {
            std::string language, country;
            Device::readLocale(language, country);
            return language;
        });
    if (!JniHelper::hasStaticMethod(Device::HELPER_CLASS, "getCurrentCountry", kStringResult))
        JniHelper::registerStaticMethod(Device::HELPER_CLASS, "getCurrentCountry", kStringResult, [] {
            std::string language, country;
            Device::readLocale(language, country);
            return country;
        });
}
} // namespace

void Device::parseLocale(const std::string& locale, std::string& language, std::string& country)
{
    language.clear();
    country.clear();
    // language[_-]COUNTRY[.charset][@modifier]; "C" and "POSIX" name no language.
    std::string text = locale.substr(0, locale.find_first_of(".@:"));
    if (text.empty() || text == "C" || text == "POSIX")
        return;
    // "pt_BR.UTF-8" has become "pt_BR" here: the separator is at 2, giving "pt" and "BR". With no
    // separator, as in "fr", the whole text is the language and the country stays empty.
    size_t separator = text.find_first_of("_-");
    language = lower(text.substr(0, separator));
    if (separator != std::string::npos)
        country = upper(text.substr(separator + 1));
}

void Device::readLocale(std::string& language, std::string& country)
{
    language.clear();
    country.clear();
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // SDL ends the list with an entry whose language is null, so a null here means an empty
        // list.
        if (locales[0].language) {
            language = lower(locales[0].language);
            country = locales[0].country ? upper(locales[0].country) : std::string();
        }
        // One call frees the array and its strings together, which is why the codes are copied out
        // first.
        SDL_free(locales);
    }
    if (!language.empty())
        return;
    // The first variable that is set and not empty decides, even when it names no language:
    // LC_ALL=C with LANG=fr_FR leaves both results empty.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            parseLocale(value, language, country);
            return;
        }
    }
}

std::string Device::getLanguageCode()
{
    ensureHelperStandIns();
    return lower(JniHelper::callStaticStringMethod(HELPER_CLASS, "getCurrentLanguage"));
}

std::string Device::getCountryCode()
{
    ensureHelperStandIns();
    return upper(JniHelper::callStaticStringMethod(HELPER_CLASS, "getCurrentCountry"));
}

int Device::languageNumber(const std::string& language, const std::string& country)
{
    struct Entry {
        const char* code;
        int number;
    };
    // The order of comparison; "zh" is decided by the country below.
    static const Entry kLanguages[] = {
        {"zh", -1}, {"en", 0}, {"fr", 3},  {"it", 4},  {"de", 5},  {"es", 6},  {"ru", 8},  {"nl", 7},
        {"ko", 9},  {"ja", 10}, {"hu", 11}, {"pt", 12}, {"ar", 13}, {"nb", 14}, {"pl", 15}, {"vi", 16},
    };
    for (const Entry& entry : kLanguages) {
        if (language != entry.code)
            continue;
        // The -1 of "zh" sends it on to the country test; other entries return at once, so "ja"
        // gives 10 whatever the country.
        if (entry.number >= 0)
            return entry.number;
        if (country == "TW" || country == "HK" || country == "SG" || country == "MO")
            return 2;
        return country == "CN" ? 1 : 0;
    }
    return 0;
}

int Device::getCurrentLanguage()
{
    const std::string language = getLanguageCode();
    std::string country;
    // The country affects the number for "zh" alone, so the helper is not asked for it otherwise.
    if (language == "zh") {
        country = getCountryCode();
        log::debug("device", "Country Code: %s", country.c_str());
    }
    return languageNumber(language, country);
}

} // namespace engine
