// Byte strings as DOS files hold them: ASCII case, blank-padded fields, little-endian numbers.
// Nothing here depends on the locale, and bytes above 127 are never changed.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quill {

inline constexpr std::string_view kCrLf = "\r\n";
inline constexpr char kEndOfFileMark = '\x1A';

// What pads a value: blank, tab and NUL.
inline constexpr std::string_view kBlanks{" \t\0", 3};

constexpr bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
constexpr bool IsLetter(char c) { return IsUpper(c) || IsLower(c); }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsControl(char c) { return (c >= '\0' && c < ' ') || c == '\x7F'; }
constexpr char ToUpper(char c) { return IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char ToLower(char c) { return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);

constexpr bool Contains(std::string_view text, char c) {
  return text.find(c) != std::string_view::npos;
}
constexpr bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}
constexpr bool ContainsAny(std::string_view text, std::string_view characters) {
  return text.find_first_of(characters) != std::string_view::npos;
}

std::string_view TrimLeft(std::string_view text, std::string_view characters = kBlanks);
std::string_view TrimRight(std::string_view text, std::string_view characters = kBlanks);
std::string_view TrimBlanks(std::string_view text);
bool IsBlank(std::string_view text);

// Unlike substr(), these give as much as there is, however short the text.
std::string_view Slice(std::string_view text, size_t offset,
                       size_t length = std::string_view::npos);
std::string_view LastChars(std::string_view text, size_t length);
std::string_view UpToNul(std::string_view text);

std::string Blanks(size_t count);
// Exactly `width` characters: padded on the right, or the first `width`.
std::string FitLeft(std::string_view text, size_t width);
// Exactly `width` characters: padded on the left, or the last `width`.
std::string FitRight(std::string_view text, size_t width, char fill = ' ');

// The place of one field in a fixed-layout record. The record must be long enough to hold it.
struct Field {
  size_t offset;
  size_t width;

  std::string_view Text(std::string_view record) const { return record.substr(offset, width); }
  void SetText(std::string& record, std::string_view text) const;

  // An unsigned little-endian number of up to four bytes.
  uint32_t Number(std::string_view record) const;
  void SetNumber(std::string& record, uint64_t number) const;
};

namespace internal {
inline void AppendPiece(std::string& text, std::string_view piece) { text += piece; }
inline void AppendPiece(std::string& text, char piece) { text += piece; }
void AppendPiece(std::string& text, std::integral auto piece) { text += std::to_string(piece); }
}  // namespace internal

// Joins texts, characters and integers.
template <class... Pieces>
std::string Concat(const Pieces&... pieces) {
  std::string text;
  (internal::AppendPiece(text, pieces), ...);
  return text;
}

}  // namespace quill
