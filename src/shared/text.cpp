// The text routines.
// None has a limit on the length of a text, of a piece or on the number of pieces.
#include "shared/text.h"

#include <algorithm>

#include "platform/bytes.h"
#include "platform/dos_path.h"

namespace quill {
namespace {

// Searches, splits, recases and checks texts without changing the input. The counting and
// searching functions share one matcher, in which "?" in the pattern fits any character and a
// pattern reaching past the end of the text does not match. Both word splitters run through
// Split(), which asks FindCloser() where a quoted piece ends. ValidFileName() cuts a path with
// SplitFields() and tests each part with IsValidName().
bool MatchesAt(std::string_view text, size_t offset, std::string_view pattern) {
  return std::ranges::equal(text.substr(offset, pattern.size()), pattern,
                            [](char c, char wanted) { return wanted == '?' || c == wanted; });
}

// Where the quote or bracket that opens `text` closes: the text's length if it never does, and
// nothing if the text does not open with one.
std::optional<size_t> FindCloser(std::string_view text) {
  constexpr std::string_view kOpeners = "\"([{";
  constexpr std::string_view kClosers = "\")]}";
  // The text must not be empty. Only the kind of bracket that opens it is counted: "(a(b)c)d"
  // closes at offset 6.
  const size_t kind = kOpeners.find(text.front());
  if (kind == std::string_view::npos) return std::nullopt;
  size_t depth = 1;
  for (size_t i = 1; i < text.size(); ++i) {
    // The closer is tested before the opener because for a quote they are the same character. The
    // other way round, the second quote would open a deeper level.
    if (text[i] == kClosers[kind]) {
      if (--depth == 0) return i;
    } else if (text[i] == kOpeners[kind]) {
      ++depth;
    }
  }
  return text.size();
}

std::vector<std::string_view> Split(std::string_view text, std::string_view delimiters,
                                    bool quoted) {
  std::vector<std::string_view> words;
  // Each round takes a piece, a delimiter or both, so the loop ends. "a,,b" gives "a", "" and "b":
  // at the second comma the piece is empty and only the comma is removed.
  while (!(text = TrimLeft(text)).empty()) {
    if (const std::optional<size_t> closer = quoted ? FindCloser(text) : std::nullopt) {
      words.push_back(text.substr(1, *closer - 1));
      // For a piece that is never closed this offset is one past the end of the text, where
      // substr() would throw.
      text = Slice(text, *closer + 1);
    } else {
      words.push_back(text.substr(0, text.find_first_of(delimiters)));
      text.remove_prefix(words.back().size());
    }
    if (!text.empty() && Contains(delimiters, text.front())) text.remove_prefix(1);
  }
  return words;
}

bool IsValidName(std::string_view name) {
  const auto forbidden = [](char c) {
    // The cast keeps bytes from 0x80 up from counting as negative, and so as below '!', where char
    // is signed.
    return static_cast<uint8_t>(c) < '!' || Contains("\"/[]*?|<>+=;,:", c);
  };
  // A point may neither lead nor occur twice, which also rules out "." and "..".
  return !name.empty() && !name.starts_with('.') && CountChars(name, ".") <= 1 &&
         std::ranges::none_of(name, forbidden);
}

}  // namespace

size_t CountMatches(std::string_view text, std::string_view pattern) {
  size_t count = 0;
  // An empty pattern counts as 0. A match is skipped whole, so "aaaa" holds "aa" twice, not three
  // times.
  for (size_t offset = 0; !pattern.empty() && offset + pattern.size() <= text.size();) {
    const bool match = MatchesAt(text, offset, pattern);
    count += match ? 1 : 0;
    offset += match ? pattern.size() : 1;
  }
  return count;
}

size_t CountChars(std::string_view text, std::string_view set) {
  size_t count = 0;
  // A "?" in the set is still a wildcard and adds the length of the text; a character listed twice
  // is counted twice.
  for (size_t i = 0; i < set.size(); ++i) count += CountMatches(text, set.substr(i, 1));
  return count;
}

std::optional<size_t> FindLast(std::string_view text, std::string_view pattern, size_t start) {
  if (pattern.size() > text.size()) return std::nullopt;
  // The size test above keeps the subtraction from wrapping. Starting one higher and decrementing
  // in the condition lets offset 0 be tried without an unsigned underflow. For "bc" in "abcabc"
  // with `start` 3, offsets 3 and 2 fail and 1 is returned.
  for (size_t offset = std::min(start, text.size() - pattern.size()) + 1; offset-- > 0;) {
    if (MatchesAt(text, offset, pattern)) return offset;
  }
  return std::nullopt;
}

std::vector<std::string_view> SplitFields(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> pieces;
  for (;;) {
    // Every line of every article passes here, and find() is many times faster.
    const size_t end =
        separators.size() == 1 ? text.find(separators.front()) : text.find_first_of(separators);
    pieces.push_back(text.substr(0, end));
    // The rest after the last separator is always a piece, even when empty: "a," gives "a" and "",
    // and an empty text gives one empty piece.
    if (end == std::string_view::npos) return pieces;
    text.remove_prefix(end + 1);
  }
}

std::vector<std::string_view> SplitWords(std::string_view text, std::string_view delimiters) {
  return Split(text, delimiters, false);
}

std::vector<std::string_view> SplitWordsQuoted(std::string_view text, std::string_view delimiters) {
  return Split(text, delimiters, true);
}

std::string StripChars(std::string_view text, std::string_view unwanted) {
  std::string result(text);
  std::erase_if(result, [unwanted](char c) { return Contains(unwanted, c); });
  return result;
}

std::string TranslateChars(std::string_view text, char from, char to) {
  std::string result(text);
  std::ranges::replace(result, from, to);
  return result;
}

std::string BlankOutControls(std::string_view text) {
  std::string result(text);
  std::ranges::replace_if(
      result, [](char c) { return IsControl(c) && c != '\t'; }, ' ');
  return result;
}

std::string ProperCase(std::string_view text) {
  std::string result(text);
  bool in_word = false;
  for (char& c : result) {
    // Anything but a letter ends a word, so "o'neil" becomes "O'Neil" and "3RD" becomes "3Rd".
    c = in_word ? ToLower(c) : ToUpper(c);
    in_word = IsLetter(c);
  }
  return result;
}

bool ValidFileName(std::string_view path) {
  constexpr size_t kLongestPath = 64;
  // The limit applies to the path as given, with its drive and leading backslash.
  if (path.size() > kLongestPath) return false;
  // The drive must go first, since IsValidName() refuses a colon. What is left may not be empty,
  // nor have an empty part, so a doubled or trailing backslash fails.
  if (HasDrive(path)) path.remove_prefix(2);
  if (path.starts_with('\\')) path.remove_prefix(1);
  return std::ranges::all_of(SplitFields(path, "\\"), IsValidName);
}

}  // namespace quill
