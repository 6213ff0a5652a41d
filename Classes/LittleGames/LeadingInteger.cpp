/*
 * Turns the number at the start of a text into an int; null gives 0.
 */
#include "LittleGames/LeadingInteger.h"

#include <cctype>
#include <climits>

int readLeadingInteger(const char* text)
{
    if (text == nullptr)
        return 0;
    while (std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    bool negative = false;
    if (*text == '-' || *text == '+')
        negative = *text++ == '-';
    long long value = 0;
    // Digits past INT_MAX are skipped, not added, so value stays below 2.2e10 and cannot overflow
    // before the clamp.
    for (; std::isdigit(static_cast<unsigned char>(*text)); ++text)
        if (value <= INT_MAX)
            value = value * 10 + (*text - '0');
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}
