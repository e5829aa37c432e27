// Splitting a text into lines and reading its header.
// No line is changed: indentation and every byte stay as they came.
#include "import/article.h"

#include <algorithm>
#include <utility>

#include "msgbase/post.h"
#include "msgbase/records.h"
#include "platform/bytes.h"

namespace quill::in {
namespace {

constexpr size_t kMostFromWords = 20;
// No sound field comes near this, however it is folded; it keeps memory bounded.
constexpr size_t kLongestField = 65536;

// The one rule for where a header ends.
size_t HeaderSize(std::span<const std::string_view> lines) {
  return static_cast<size_t>(std::ranges::find_if(lines, IsBlank) - lines.begin());
}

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

// Takes a header's lines in as many helpings as they come in.
class HeaderParser {
 public:
  explicit HeaderParser(TextKind kind) : heeds_control_(kind != TextKind::kMailStart) {}

  void Take(std::span<const std::string_view> lines) {
    for (const std::string_view line : lines) {
      if (!IsFoldedLine(line)) {
        EndField();
        field_ = line;
      } else if (field_.size() < kLongestField) {
        field_.append(" ").append(TrimLeft(line));
      }
    }
  }

  ArticleHeader Finish() {
    EndField();
    return std::move(header_);
  }

 private:
  void EndField() {
    header_.control |= heeds_control_ && field_.starts_with("Control:");
    if (!header_.control) TakeField(field_, header_);
  }

  bool heeds_control_;
  std::string field_;
  ArticleHeader header_;
};

}  // namespace

ArticleLines SplitArticleLines(std::string_view text, TextKind kind) {
  // A whole article's last LF only ends its last line; that of any other text makes a spare line.
  const bool ends_in_line_feed = text.ends_with('\n');
  if (kind == TextKind::kWholeArticle && ends_in_line_feed) text.remove_suffix(1);
  ArticleLines lines{.all = SplitFields(text, "\n")};
  if (kind == TextKind::kContinuation) return lines;

  const bool has_spare = kind != TextKind::kWholeArticle && ends_in_line_feed;
  const size_t own_end = lines.all.size() - (has_spare ? 1 : 0);
  const size_t own_begin = kind == TextKind::kMailStart ? 0 : 1;
  lines.header_size =
      own_begin + HeaderSize(std::span(lines.all).first(own_end).subspan(own_begin));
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
  HeaderParser parser(kind);
  parser.Take(lines.header());
  return parser.Finish();
}

Result<ArticleHeader> ReadHeaderOfParts(PartReader parts, TextKind kind) {
  HeaderParser parser(kind);
  // What stands before a part's first LF may be the rest of a line: that of "#! rnews", or one too
  // long for the part before.
  for (bool mid_line = kind == TextKind::kArticleStart;;) {
    ASSIGN_OR_RETURN(const std::optional<Part> part, parts.Next());
    if (!part) break;
    Lines lines = SplitFields(part->text, "\n");
    if (part->text.ends_with('\n')) lines.pop_back();
    const auto own = std::span(lines).subspan(mid_line ? 1 : 0);
    const size_t size = HeaderSize(own);
    parser.Take(own.first(size));
    if (size < own.size()) break;
    mid_line = !part->text.ends_with('\n');
  }
  return parser.Finish();
}

}  // namespace quill::in
