#pragma once

#include <string>

// The leading decimal integer of a text, as online parameters and palette files give numbers:
// leading white space skipped, one optional sign, the digits up to the first other character.
// A text without digits reads as 0; values beyond an int saturate instead of overflowing.
int readLeadingInteger(const char* text);
inline int readLeadingInteger(const std::string& text)
{
    return readLeadingInteger(text.c_str());
}
