// Walking a batch: it is read in blocks, each of which serves all the "#! rnews" lines in it.
// Whatever stops the walk, nothing may be left over that could be part of an article.
#include "import/article_index.h"

#include <string>

#include "platform/bytes.h"
#include "shared/numbers.h"

namespace quill::in {
namespace {

constexpr std::string_view kArticleMark = "#! rnews";
constexpr size_t kLongestMarkLine = 1024;
// A line this short is taken together with the next, which gets past a few stray empty lines.
constexpr size_t kLongestJoinedLine = 6;
constexpr size_t kScanBlockSize = 16384;

}  // namespace

Result<std::optional<Extent>> ArticleIndex::Next() {
  if (!flaw_.empty()) return std::nullopt;
  ASSIGN_OR_RETURN(const std::string_view window, LookAhead());
  const std::string_view line = Slice(window, 0, window.find('\n', kLongestJoinedLine + 1));
  const size_t mark = line.find(kArticleMark);
  const int64_t begin = position_ + std::ssize(line) + 1;
  if (line.size() == window.size() || begin >= size_ || mark == std::string_view::npos) {
    RETURN_IF_ERROR(JudgeRest());
    return std::nullopt;
  }

  int64_t size = ReadInteger(line.substr(mark + kArticleMark.size()));
  if (size < 0) {
    flaw_ = "An article's size is negative";
    return std::nullopt;
  }
  if (size > size_ - begin) {
    flaw_ = "The batch ends in the middle of an article";
    size = size_ - begin;
  }
  position_ = begin + size;
  return Extent{begin, position_};
}

// As many bytes from the position on as the longest line may have.
Result<std::string_view> ArticleIndex::LookAhead() {
  if (position_ + int64_t{kLongestMarkLine} > block_begin_ + std::ssize(block_)) {
    ASSIGN_OR_RETURN(block_, batch_.ReadUpTo(position_, kScanBlockSize));
    block_begin_ = position_;
  }
  return Slice(block_, static_cast<size_t>(position_ - block_begin_), kLongestMarkLine);
}

Status ArticleIndex::JudgeRest() {
  if (position_ == 0) flaw_ = "The batch holds no article";
  if (size_ - position_ <= 1) return {};  // Some batchers leave one spare byte.
  for (int64_t at = position_; at < size_ && flaw_.empty(); at += int64_t{kScanBlockSize}) {
    ASSIGN_OR_RETURN(const std::string block, batch_.ReadUpTo(at, kScanBlockSize));
    if (!TrimLeft(block, " \t\r\n\v\f").empty()) flaw_ = "Stray text follows the last article";
  }
  return {};
}

}  // namespace quill::in
