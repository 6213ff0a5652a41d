#pragma once

#include <string>

// A day of the local calendar as the daily records keep it. A record that holds no day has
// year -1 and matches no date.
struct CalendarDay {
    int year = -1; // the full year
    int month = 0; // 1 to 12
    int day = 0;   // day of the month, 1 to 31
    int yday = -1; // day of the year, 0 to 365

    // Today, from the engine's clock.
    static CalendarDay today();
    static bool isLeapYear(int year);

    bool isEmpty() const { return year < 0; }
    // The same year and day of the year.
    bool isSameDay(const CalendarDay& other) const;
    // This day is the one before `next`, across the turn of a year too.
    bool isDayBefore(const CalendarDay& next) const;

    // "%d,%d,%d,%d" of year, month, day of the month and day of the year.
    std::string toFullText() const;
    // "%d,%d" of year and day of the year.
    std::string toYearDayText() const;
    // The day of a stored text; fewer pieces than the form asks for leave it empty, and
    // pieces that are no number read as 0.
    static CalendarDay fromFullText(const std::string& text);
    static CalendarDay fromYearDayText(const std::string& text);
};
