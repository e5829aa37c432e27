// Finding the cut points. They are found twice, once to count them and once to read the parts,
// since the first part already has to say how many there are.
#include "import/parts.h"

#include <algorithm>

#include "msgbase/records.h"

namespace quill::in {

Result<PartReader> PartReader::ForArticle(const File& batch, Extent article, int64_t part_size) {
  // The uncounted last byte is left out only where it is the LF of an empty last line.
  ASSIGN_OR_RETURN(const std::string ending, batch.ReadExactly(article.end - 2, 2));
  const int64_t end = ending == "\n\n" ? article.end - 1 : article.end;
  return Counted({batch, {article.begin - 1, end}, article.end - 1, part_size});
}

Result<PartReader> PartReader::ForMail(const File& data, int64_t size, int64_t part_size) {
  return Counted({data, {0, size}, size, part_size});
}

Result<std::optional<Part>> PartReader::Next() {
  if (text_.size() == 0) return std::nullopt;
  ASSIGN_OR_RETURN(const int64_t end, EndOfPart(text_.begin));
  ASSIGN_OR_RETURN(std::string text,
                   file_->ReadExactly(text_.begin, static_cast<size_t>(end - text_.begin)));
  text_.begin = end;
  return Part{std::move(text), ++number_, total_};
}

Result<PartReader> PartReader::Counted(PartReader reader) {
  for (int64_t at = reader.text_.begin; at < reader.text_.end; ++reader.total_) {
    ASSIGN_OR_RETURN(at, reader.EndOfPart(at));
  }
  return reader;
}

Result<int64_t> PartReader::EndOfPart(int64_t begin) const {
  ASSIGN_OR_RETURN(const int64_t end, EndOfLine(std::min(begin + part_size_, counted_end_)));
  return end >= counted_end_ ? text_.end : end;
}

// `cut` itself if the byte before it is an LF. No line is followed further than a message holds.
Result<int64_t> PartReader::EndOfLine(int64_t cut) const {
  constexpr int64_t kStride = 4096;
  const int64_t limit = std::min(cut + int64_t{kLongestText}, text_.end);
  for (int64_t at = cut - 1; at < limit; at += kStride) {
    ASSIGN_OR_RETURN(const std::string window,
                     file_->ReadExactly(at, static_cast<size_t>(std::min(kStride, limit - at))));
    if (const size_t line_feed = window.find('\n'); line_feed != std::string::npos) {
      return at + static_cast<int64_t>(line_feed) + 1;
    }
  }
  return limit;
}

}  // namespace quill::in
