// Counting, searching, splitting and casing of 8-bit texts.
// The pieces of a split are views into the text that was split.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quill {

using Lines = std::vector<std::string_view>;

// Occurrences that do not overlap. In a pattern "?" stands for any one character.
size_t CountMatches(std::string_view text, std::string_view pattern);
// The sum of CountMatches() over the characters of `set`.
size_t CountChars(std::string_view text, std::string_view set);
// The offset of the last occurrence that begins at or before `start`.
std::optional<size_t> FindLast(std::string_view text, std::string_view pattern,
                               size_t start = std::string_view::npos);

// One piece more than there are separators, each exactly as it stands.
std::vector<std::string_view> SplitFields(std::string_view text, std::string_view separators);
// Blanks, tabs and NULs before a piece are skipped. Two delimiters in a row give an empty piece,
// one at the end gives none.
std::vector<std::string_view> SplitWords(std::string_view text, std::string_view delimiters);
// The same, but a piece that opens with a double quote or a bracket runs to its closer, and the
// pair is dropped.
std::vector<std::string_view> SplitWordsQuoted(std::string_view text, std::string_view delimiters);

std::string StripChars(std::string_view text, std::string_view unwanted);
std::string TranslateChars(std::string_view text, char from, char to);
// Control bytes other than tab become blanks, so that the text cannot end or forge a line.
std::string BlankOutControls(std::string_view text);
// Each run of letters gets one capital, its first.
std::string ProperCase(std::string_view text);

// Whether DOS would take the path. The 8.3 lengths are not applied.
bool ValidFileName(std::string_view path);

}  // namespace quill
