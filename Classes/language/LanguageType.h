#pragma once

// The interface languages. The numbers are stored under "game_lang" and given by the device
// query, so they never change.
enum LanguageType : int {
    LANGUAGE_ENGLISH = 0,
    LANGUAGE_CHINESE = 1,
    LANGUAGE_CHINESE_TRADITION = 2,
    LANGUAGE_FRENCH = 3,
    LANGUAGE_ITALIAN = 4,
    LANGUAGE_GERMAN = 5,
    LANGUAGE_SPANISH = 6,
    LANGUAGE_DUTCH = 7,
    LANGUAGE_RUSSIAN = 8,
    LANGUAGE_KOREAN = 9,
    LANGUAGE_JAPANESE = 10,
    LANGUAGE_HUNGARIAN = 11,
    LANGUAGE_PORTUGUESE = 12,
    LANGUAGE_ARABIC = 13,
    LANGUAGE_NORWEGIAN = 14,
    LANGUAGE_POLISH = 15,
    LANGUAGE_VIETNAMESE = 16,
    LANGUAGE_COUNT = 17,
};
