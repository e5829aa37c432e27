// Date and time conversions.
// The day numbers take every fourth year for a leap year, which is wrong only for 1900.
#include "shared/dates.h"

#include <array>
#include <cstdlib>
#include <optional>

#include "platform/bytes.h"

namespace quill {
namespace {

std::string TwoDigits(int64_t number) { return Concat(number < 10 ? "0" : "", number); }

// Takes two digits off `text`. Before each, one separator and then one "." are passed over.
std::optional<int> TakeTwoDigits(std::string_view& text, std::string_view separators) {
  int number = 0;
  for (int i = 0; i < 2; ++i) {
    if (!text.empty() && Contains(separators, text.front())) text.remove_prefix(1);
    if (text.starts_with('.')) text.remove_prefix(1);
    if (text.empty() || !IsDigit(text.front())) return std::nullopt;
    number = number * 10 + (text.front() - '0');
    text.remove_prefix(1);
  }
  return number;
}

std::string_view NthName(std::string_view names, int64_t number) {
  return number < 1 ? "" : Slice(names, static_cast<size_t>(number - 1) * 3, 3);
}

}  // namespace

std::string TimeText(const DateTime& time) {
  return SecondsToTime((time.hour * int64_t{60} + time.minute) * 60 + time.second);
}

std::string DateText(const DateTime& date) {
  return Concat(TwoDigits(date.month), '-', TwoDigits(date.day), '-', date.year);
}

std::string ShortDateText(const DateTime& date) {
  return Concat(TwoDigits(date.month), '-', TwoDigits(date.day), '-', TwoDigits(date.year % 100));
}

std::string SecondsToTime(int64_t seconds) {
  const int64_t total = std::abs(seconds);
  return Concat(TwoDigits(total / 3600), ':', TwoDigits(total / 60 % 60), ':',
                TwoDigits(total % 60));
}

int TimeToSeconds(std::string_view time) {
  int seconds = 0;
  for (int i = 0; i < 3; ++i) seconds = seconds * 60 + TakeTwoDigits(time, ":").value_or(0);
  return seconds;
}

std::string ElapsedText(Clock& clock) {
  return SecondsToTime(std::chrono::duration_cast<std::chrono::seconds>(clock.Elapsed()).count());
}

int DateToDays(std::string_view date) {
  constexpr std::string_view kSeparators = "/-";
  constexpr std::array kDaysBefore{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

  const int month = TakeTwoDigits(date, kSeparators).value_or(0);
  const int day = TakeTwoDigits(date, kSeparators).value_or(0);
  const std::optional<int> first = TakeTwoDigits(date, kSeparators);
  if (month < 1 || month > 12 || day < 1 || day > 31 || !first) return kInvalidDay;

  int year = 1900 + *first;
  if (!date.empty()) {
    const std::optional<int> second = TakeTwoDigits(date, kSeparators);
    year = second ? *first * 100 + *second : 0;
  }
  if (year < 1900 || year > 2065) return kInvalidDay;

  const int years = year - 1980;
  const int leap_days = years >= 0 ? (years + 3) / 4 : years / 4;
  const int this_leap_day = year % 4 == 0 && month > 2 ? 1 : 0;
  return years * 365 + leap_days + kDaysBefore.at(static_cast<size_t>(month - 1)) + this_leap_day +
         day;
}

int DayOfWeek(int day_number) {
  constexpr int kTuesday = 3;
  if (day_number == kInvalidDay) return kTuesday;
  return ((day_number + 1) % 7 + 7) % 7 + 1;
}

std::string_view DayName(int weekday) { return NthName("SunMonTueWedThuFriSat", weekday & 0xFF); }

std::string_view MonthAbbrev(int64_t month) {
  return NthName("JanFebMarAprMayJunJulAugSepOctNovDec", month);
}

}  // namespace quill
