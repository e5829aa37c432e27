// Numbers as Quill's files and screens hold them: read leniently, written under a mask.
// A masked number always has its mask's width, so that it can be rewritten in place.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quill {

// The decimal number behind any leading blanks, as far as it goes; 0 when there is none.
double ReadNumber(std::string_view text);
// To the nearest whole number, a half going to the even one. Huge values stop at +-10^15.
int64_t RoundToInteger(double number);
int64_t ReadInteger(std::string_view text);

// The digits behind a sign place: a blank, or "-".
std::string NumberText(int64_t number);

// Formats a number text (sign place, digits, optional exponent) right-aligned under a mask such as
// "#####," or "+**$##.##". "%" leads a number that does not fit; an invalid mask gives "".
std::string FormatUsing(std::string_view number_text, std::string_view mask);
std::string FormatNumber(int64_t number, std::string_view mask);

}  // namespace quill
