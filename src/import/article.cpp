// Splitting a text into lines and reading its header.
// No line is changed: indentation and every byte stay as they came.
#include "import/article.h"

#include <algorithm>

#include "msgbase/post.h"
#include "msgbase/records.h"
#include "platform/bytes.h"

namespace quill::in {
namespace {

constexpr size_t kMostFromWords = 20;

// A value that will stand in one line of a message must not hold the message's line end.
std::string OneLine(std::string_view value) {
  return std::string(TrimBlanks(StripChars(value, {&kLineEnd, 1})));
}

void TakeField(std::string_view line, ArticleHeader& header) {
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos) return;
  const std::string_view name = line.substr(0, colon);
  const std::string_view value = line.substr(colon + 1);
  if (name == "Newsgroups") header.newsgroups = value;
  if (name == "Date") header.date = value;
  if (name == "Subject") header.subject = OneLine(value);
  if (name == "Organization") header.organization = OneLine(value);
  if (name == "Message-ID") header.message_id = OneLine(value);
  if (name == "From") header.from = ParseFromAddress(TrimBlanks(value));
}

}  // namespace

ArticleLines SplitArticleLines(std::string_view text, TextKind kind) {
  // A whole article's last LF only ends its last line; that of any other text makes a spare line.
  const bool ends_in_line_feed = text.ends_with('\n');
  if (kind == TextKind::kWholeArticle && ends_in_line_feed) text.remove_suffix(1);
  ArticleLines lines{.all = SplitFields(text, "\n")};
  if (kind == TextKind::kContinuation) return lines;

  const bool has_spare = kind != TextKind::kWholeArticle && ends_in_line_feed;
  const size_t own_end = lines.all.size() - (has_spare ? 1 : 0);
  const size_t own_second_line = kind == TextKind::kMailStart ? 1 : 2;
  lines.header_size = std::min(own_second_line, own_end);
  while (lines.header_size < own_end && !IsBlank(lines.all[lines.header_size])) ++lines.header_size;
  if (lines.header_size < own_end) lines.body_start = lines.header_size;
  return lines;
}

FromAddress ParseFromAddress(std::string_view text) {
  std::vector<std::string_view> words = SplitWordsQuoted(text, "<>(){}[] ");
  words.resize(std::min(words.size(), kMostFromWords));
  std::string name;
  std::string_view address;
  for (const std::string_view word : words) {
    if (ContainsAny(word, "@!")) {
      address = TrimBlanks(word);
    } else if (!word.empty()) {
      name.append(" ").append(word);
    }
  }
  return {std::string(IsBlank(name) ? address : TrimBlanks(name)), std::string(address)};
}

ArticleHeader ParseArticleHeaders(const ArticleLines& lines, TextKind kind) {
  const Lines& all = lines.all;
  ArticleHeader header;
  for (size_t i = 0; i < all.size() && (i == 0 || !IsBlank(all[i]));) {
    std::string line(all[i++]);
    for (; i < all.size() && IsFoldedLine(all[i]) && !IsBlank(all[i]); ++i) {
      line.append(" ").append(TrimLeft(all[i]));
    }
    header.control = kind != TextKind::kMailStart && line.starts_with("Control:");
    if (header.control) break;
    TakeField(line, header);
  }
  return header;
}

}  // namespace quill::in
