// Times and dates as text, as seconds and as day numbers.
// Day 1 is 1 January 1980, a Tuesday; weekdays run from 1, Sunday, to 7.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace quill {

inline constexpr int kInvalidDay = -32768;

std::string TimeText(const DateTime& time);       // HH:MM:SS
std::string DateText(const DateTime& date);       // MM-DD-YYYY
std::string ShortDateText(const DateTime& date);  // MM-DD-YY

// HH:MM:SS of the absolute value; from 100 hours on, the hours take more digits.
std::string SecondsToTime(int64_t seconds);
int TimeToSeconds(std::string_view time);
// SecondsToTime() of the time that the program has been running.
std::string ElapsedText(Clock& clock);

// Month, day and a year of two or four digits from 1900 to 2065, with or without separators.
int DateToDays(std::string_view date);
int DayOfWeek(int day_number);
// Three letters, or nothing for a number out of range.
std::string_view DayName(int weekday);
std::string_view MonthAbbrev(int64_t month);

// A stored two-digit year: 00 to 49 are in this century, 50 to 99 in the last.
constexpr int FullYear(int two_digits) { return two_digits + (two_digits < 50 ? 2000 : 1900); }

}  // namespace quill
