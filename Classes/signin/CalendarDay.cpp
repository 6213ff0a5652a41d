/*
 * Turns calendar days into stored text and back, and tells whether two days are equal or
 * consecutive. Comparisons rest on the year and the day of the year alone, so a day read from the
 * short form compares as well as one from the full form.
 */
#include "signin/CalendarDay.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "data/GameData.h"

CalendarDay CalendarDay::today()
{
    CalendarDay day;
    getYDay(day.year, day.month, day.day, day.yday);
    return day;
}

bool CalendarDay::isLeapYear(int year)
{
    // By this rule 2024 and 2000 are leap years, while 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

bool CalendarDay::isSameDay(const CalendarDay& other) const
{
    // Without the check for empty, two records that hold no day would count as the same day.
    return !isEmpty() && year == other.year && yday == other.yday;
}

bool CalendarDay::isDayBefore(const CalendarDay& next) const
{
    if (isEmpty() || next.isEmpty())
        return false;
    if (year == next.year)
        return yday == next.yday - 1;
    // Days of the year count from 0, so 31 December is 364, or 365 in a leap year: 2024,365 comes
    // right before 2025,0.
    const int lastDayOfYear = isLeapYear(year) ? 365 : 364;
    return year == next.year - 1 && next.yday == 0 && yday == lastDayOfYear;
}

std::string CalendarDay::toFullText() const
{
    char text[64];
    std::snprintf(text, sizeof(text), "%d,%d,%d,%d", year, month, day, yday);
    return text;
}

std::string CalendarDay::toYearDayText() const
{
    char text[32];
    std::snprintf(text, sizeof(text), "%d,%d", year, yday);
    return text;
}

CalendarDay CalendarDay::fromFullText(const std::string& text)
{
    CalendarDay result;
    if (text.empty())
        return result;
    std::vector<std::string> pieces = split(text, ",");
    // Pieces beyond the fourth are ignored.
    if (pieces.size() < 4)
        return result;
    result.year = std::atoi(pieces[0].c_str());
    result.month = std::atoi(pieces[1].c_str());
    result.day = std::atoi(pieces[2].c_str());
    result.yday = std::atoi(pieces[3].c_str());
    return result;
}

CalendarDay CalendarDay::fromYearDayText(const std::string& text)
{
    CalendarDay result;
    if (text.empty())
        return result;
    std::vector<std::string> pieces = split(text, ",");
    if (pieces.size() < 2)
        return result;
    // Month and day of the month keep their default 0, as the short form does not carry them.
    result.year = std::atoi(pieces[0].c_str());
    result.yday = std::atoi(pieces[1].c_str());
    return result;
}
