// Reading numbers and formatting them under masks.
// Formatting works on the digits as text, so no value is ever changed by floating point.
#include "shared/numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "platform/bytes.h"

namespace quill {
namespace {

// Reads loosely written numbers and lays number texts out in fixed-width fields. Reading goes from
// ReadInteger() through ReadNumber() to RoundToInteger(). Formatting turns the mask into a set of
// rules, splits the number text into integer and fraction digits, rounds them, and then joins
// sign, dollar, digits and point. The two halves meet in ParseDecimal(), which reads exponents
// with ReadInteger().
constexpr std::string_view kDigits = "0123456789";

bool Take(std::string_view& text, std::string_view prefix) {
  const bool there = text.starts_with(prefix);
  if (there) text.remove_prefix(prefix.size());
  return there;
}

std::string_view TakeAny(std::string_view& text, std::string_view set,
                         size_t most = std::string_view::npos) {
  const std::string_view run = text.substr(0, std::min(most, text.find_first_not_of(set)));
  text.remove_prefix(run.size());
  return run;
}

struct Mask {
  bool always_signed = false;
  bool dollar = false;
  char fill = ' ';
  bool has_point = false;
  bool has_integer_places = false;
  bool grouped = false;
  size_t decimals = 0;
};

// The prefixes must be taken in this order, as each Take() shortens the text that the next one
// sees. "+**$##.##" gives a sign, the fill '*', a dollar and "##.##", hence two decimals.
std::optional<Mask> ParseMask(std::string_view text) {
  Mask mask{.always_signed = Take(text, "+")};
  if (text.empty()) return std::nullopt;
  mask.dollar = Take(text, "$$");
  if (Take(text, "**")) {
    mask.fill = '*';
    mask.dollar |= Take(text, "$");
  }
  if (text.find_first_not_of("#,.") != std::string_view::npos || Contains(text, ",,")) {
    return std::nullopt;
  }
  const size_t point = text.find('.');
  const auto commas = std::ranges::count(text, ',');
  mask.has_point = point != std::string_view::npos;
  mask.has_integer_places = mask.dollar || mask.fill == '*' || commas > 0 || text.starts_with('#');
  mask.grouped = commas == 1;
  mask.decimals = static_cast<size_t>(std::ranges::count(Slice(text, point), '#'));
  return mask;
}

struct Decimal {
  std::string integer;
  std::string fraction;
};

// `text` is a number text without its sign place.
Decimal ParseDecimal(std::string_view text) {
  std::string digits(TakeAny(text, kDigits));
  int64_t point = std::ssize(digits);
  if (Take(text, ".")) digits += TakeAny(text, kDigits);
  // At most three characters of exponent are read, a sign and two digits, which bounds the zeros
  // added below. "1.5E+03" has digits "15" and point 1 + 3 = 4, so it becomes "1500".
  if (!TakeAny(text, "ED", 1).empty()) point += ReadInteger(text.substr(0, 3));

  // The point lies left of all digits: "2.5E-03" has point 1 - 3 = -2 and yields the fraction
  // "0025".
  if (point < 0) return {"", std::string(static_cast<size_t>(-point), '0') + digits};
  const auto integer_digits = static_cast<size_t>(point);
  digits.resize(std::max(digits.size(), integer_digits), '0');
  return {digits.substr(0, integer_digits), digits.substr(integer_digits)};
}

Decimal Round(Decimal number, size_t decimals) {
  // The first dropped digit alone decides, and the sign is not seen here, so a half rounds away
  // from zero. The size test must come first, as a short fraction has no such digit.
  bool carry = number.fraction.size() > decimals && number.fraction[decimals] >= '5';
  number.fraction.resize(decimals, '0');
  // The carry runs from the last decimal into the integer digits. With two decimals, 9.996 turns
  // "99" into "00" and "9" into "0", and the '1' put in front makes it 10.00.
  for (std::string* const part : {&number.fraction, &number.integer}) {
    for (auto digit = part->rbegin(); carry && digit != part->rend(); ++digit) {
      carry = *digit == '9';
      *digit = carry ? '0' : static_cast<char>(*digit + 1);
    }
  }
  if (carry) number.integer.insert(0, 1, '1');
  return number;
}

std::string GroupThousands(std::string digits) {
  // Working from the right keeps `end` valid, since each comma goes in behind the next position:
  // "1234567", "1234,567", "1,234,567".
  for (size_t end = digits.size(); end > 3; end -= 3) digits.insert(end - 3, 1, ',');
  return digits;
}

}  // namespace

double ReadNumber(std::string_view text) {
  text = TrimLeft(text, " \t");
  // Only what was recognised goes to strtod, which would also take "inf" and "0x1F".
  std::string number(TakeAny(text, "+-", 1));
  number += TakeAny(text, kDigits);
  if (Take(text, ".")) number.append(".").append(TakeAny(text, kDigits));
  // strtod knows no "D" exponent, so either letter is passed on as "e": "1D3" reads as 1000.
  if (!TakeAny(text, "EeDd", 1).empty()) {
    number.append("e").append(TakeAny(text, "+-", 1));
    number += TakeAny(text, kDigits);
  }
  return std::strtod(number.c_str(), nullptr);
}

int64_t RoundToInteger(double number) {
  constexpr double kLimit = 1e15;
  // The clamp comes first because llrint has no defined result for a value outside its range. It
  // also catches the infinity that strtod returns for "1E999".
  return std::llrint(std::clamp(number, -kLimit, kLimit));
}

int64_t ReadInteger(std::string_view text) { return RoundToInteger(ReadNumber(text)); }

std::string NumberText(int64_t number) { return Concat(number < 0 ? "" : " ", number); }

std::string FormatUsing(std::string_view number_text, std::string_view mask) {
  const std::optional<Mask> rules = ParseMask(mask);
  if (!rules) return {};
  Decimal number = Round(ParseDecimal(Slice(number_text, 1)), rules->decimals);
  // A number without integer digits shows a zero if the mask has room for one: ".5" is "0.5" under
  // "#.#" but ".5" under ".#".
  if (number.integer.empty() && rules->has_integer_places) number.integer = "0";

  const std::string_view plus = rules->always_signed ? "+" : "";
  const std::string text =
      Concat(number_text.starts_with('-') ? "-" : plus, rules->dollar ? "$" : "",
             rules->grouped ? GroupThousands(number.integer) : number.integer,
             rules->has_point ? "." : "", number.fraction);
  // The last digits are kept: 12345 under "###" gives "%45". ParseMask() refuses an empty mask, so
  // the subtraction cannot wrap.
  if (text.size() > mask.size()) return Concat('%', LastChars(text, mask.size() - 1));
  return FitRight(text, mask.size(), rules->fill);
}

std::string FormatNumber(int64_t number, std::string_view mask) {
  return FormatUsing(NumberText(number), mask);
}

}  // namespace quill
