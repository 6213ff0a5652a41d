#pragma once

#include <string>

// Base64 of the standard alphabet with "=" fill and no line breaks, as the stored values and
// the song files are wrapped. Binary data travels in std::string, which may hold 0 bytes.

// Every 3 bytes give 4 characters; a last group of 1 or 2 bytes gives 2 or 3 characters
// followed by "==" or "=".
std::string peloSaveData(const unsigned char* bytes, unsigned int length);

// Lenient decoding: stops at the first "=" or other character outside the alphabet and
// ignores the rest; a last group of 2 or 3 characters gives 1 or 2 bytes, a single left-over
// character none. Never fails: any text decodes to some byte string, possibly empty.
std::string peloParseData(const std::string& text);

// True for an ASCII letter or digit, "+" or "/"; false for "=" and everything else.
bool isBase64Char(char c);
