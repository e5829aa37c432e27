// Case, trimming, padding and record fields of byte strings.
// Every function is total: no length of text is too short for it.
#include "platform/bytes.h"

#include <algorithm>

namespace quill {

// Changes, cuts and pads byte strings, and reads and writes the fields of fixed-layout records.
// The trimming and slicing functions return views into the caller's text, which must outlive them,
// while the case and padding functions return new strings. Field::SetText goes through FitLeft, so
// a record keeps its length.
std::string UpperCase(std::string_view text) {
  std::string result(text);
  std::ranges::transform(result, result.begin(), ToUpper);
  return result;
}

std::string LowerCase(std::string_view text) {
  std::string result(text);
  std::ranges::transform(result, result.begin(), ToLower);
  return result;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, {}, ToUpper, ToUpper);
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

std::string_view TrimLeft(std::string_view text, std::string_view characters) {
  // When nothing is left after trimming, the search gives npos; Slice cuts that down to the text's
  // size, where substr() would throw.
  return Slice(text, text.find_first_not_of(characters));
}

std::string_view TrimRight(std::string_view text, std::string_view characters) {
  const size_t last = text.find_last_not_of(characters);
  return text.substr(0, last == std::string_view::npos ? 0 : last + 1);
}

std::string_view TrimBlanks(std::string_view text) { return TrimRight(TrimLeft(text)); }

bool IsBlank(std::string_view text) { return TrimLeft(text).empty(); }

std::string_view Slice(std::string_view text, size_t offset, size_t length) {
  return text.substr(std::min(offset, text.size()), length);
}

std::string_view LastChars(std::string_view text, size_t length) {
  return text.substr(text.size() - std::min(length, text.size()));
}

std::string_view UpToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

std::string Blanks(size_t count) { return std::string(count, ' '); }

std::string FitLeft(std::string_view text, size_t width) {
  std::string result(text.substr(0, width));
  result.resize(width, ' ');
  return result;
}

std::string FitRight(std::string_view text, size_t width, char fill) {
  const std::string_view kept = LastChars(text, width);
  // LastChars keeps at most `width` characters, so the subtraction cannot wrap. With width 3,
  // "12345" gives "345", and "7" filled with '0' gives "007".
  return std::string(width - kept.size(), fill).append(kept);
}

void Field::SetText(std::string& record, std::string_view text) const {
  record.replace(offset, width, FitLeft(text, width));
}

uint32_t Field::Number(std::string_view record) const {
  uint32_t number = 0;
  // Goes from the last byte to the first: bytes 34 12 (hex) give 0x12, then 0x1234. The cast keeps
  // bytes above 127 from being sign-extended.
  for (size_t i = width; i-- > 0;) {
    number = number << 8 | static_cast<uint8_t>(record[offset + i]);
  }
  return number;
}

void Field::SetNumber(std::string& record, uint64_t number) const {
  // Bytes that do not fit are dropped: 0x12345 in a field of two is stored as 45 23.
  for (size_t i = 0; i < width; ++i, number >>= 8) {
    record[offset + i] = static_cast<char>(number & 0xFF);
  }
}

}  // namespace quill
