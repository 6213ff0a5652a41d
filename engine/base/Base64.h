#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Base64 of the standard alphabet, the one codec of the engine and the game. Binary data
// travels in std::string, which may hold 0 bytes.
class Base64 {
public:
    // What decoding does at a character outside the alphabet ("=" included).
    enum class Outside {
        Stop,  // ends the text: the rest is ignored (stored values, song files)
        Skip,  // is passed over: padding and line breaks of wrapped data (particle files)
    };

    // Every 3 bytes give 4 characters; a last group of 1 or 2 bytes gives 2 or 3 characters
    // followed by "==" or "=". No line breaks.
    static std::string encode(const unsigned char* bytes, size_t length);
    // Never fails: a last group of 2 or 3 characters gives 1 or 2 bytes, a single left-over
    // character none.
    static std::string decode(const char* text, size_t length, Outside outside);
    // True for an ASCII letter or digit, "+" or "/".
    static bool isAlphabet(char c);
};

} // namespace engine
