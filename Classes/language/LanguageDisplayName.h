#pragma once

#include <string>
#include <utility>

#include "language/LanguageType.h"

// One row of the language list: the language and the name shown for it.
struct LanguageDisplayName {
    LanguageType type = LANGUAGE_ENGLISH; // the language number
    std::string name;                     // the text shown in the language list; empty by default

    LanguageDisplayName() = default;
    LanguageDisplayName(LanguageType language, std::string text) : type(language), name(std::move(text)) {}
    LanguageDisplayName(const LanguageDisplayName&) = default;
    LanguageDisplayName& operator=(const LanguageDisplayName&) = default;
    LanguageDisplayName(LanguageDisplayName&& other) noexcept : type(other.type), name(std::move(other.name))
    {
        other.name.clear();
    }
    // Takes over the other's name and leaves it empty.
    LanguageDisplayName& operator=(LanguageDisplayName&& other) noexcept
    {
        type = other.type;
        name = std::move(other.name);
        other.name.clear();
        return *this;
    }
};
