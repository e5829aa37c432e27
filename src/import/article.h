// The text of an article or a mail as lines, and the values of its header.
// A header ends at the first blank line. The lines are views into the text that was split.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "import/parts.h"
#include "shared/text.h"

namespace quill::in {

enum class TextKind {
  kWholeArticle,  // Like the start of one, it has an LF before the article's own first line.
  kArticleStart,
  kMailStart,  // The whole of a mail, or its first part.
  kContinuation,
};

struct ArticleLines {
  Lines all;  // Without line ends. A part that ends in LF has a spare, empty line last.
  size_t header_size = 0;  // The lines that the keep list is applied to.
  size_t body_start = 0;   // The empty line below the header; 0 if there is none, to post it all.

  std::span<const std::string_view> header() const { return std::span(all).first(header_size); }
  std::span<const std::string_view> body() const { return std::span(all).subspan(body_start); }
};

ArticleLines SplitArticleLines(std::string_view text, TextKind kind);

struct FromAddress {
  std::string name;  // The address, where there is no name.
  std::string address;
};

FromAddress ParseFromAddress(std::string_view text);

// A value whose line is missing is not set.
struct ArticleHeader {
  std::optional<std::string> newsgroups;  // Untrimmed.
  std::optional<std::string> date;        // Untrimmed.
  std::optional<std::string> subject;
  std::optional<std::string> organization;
  std::optional<FromAddress> from;
  std::string message_id;
  bool control = false;
};

// Names are matched in their exact case, and folded lines are joined. In an article, but not in a
// mail, a "Control:" line sets the flag and ends the scan.
ArticleHeader ParseArticleHeaders(const ArticleLines& lines, TextKind kind);

// The same for a text in parts, whose header may go on past the first. `parts` is at its start.
Result<ArticleHeader> ReadHeaderOfParts(PartReader parts, TextKind kind);

}  // namespace quill::in
