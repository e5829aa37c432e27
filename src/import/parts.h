// Cuts an article or a mail into the parts that it is posted in, and reads them one at a time.
// A part has the set size plus the rest of the line that it stops in, so memory is bounded.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "import/article_index.h"
#include "platform/file.h"

namespace quill::in {

struct Part {
  std::string text;
  int number = 0;  // From 1; 0 for a text that is posted whole.
  int total = 0;

  bool first() const { return number <= 1; }
  bool continued() const { return number < total; }
};

class PartReader {
 public:
  // An article's text begins with the LF of its "#! rnews" line, and so with an empty line. That
  // LF counts towards the first part, and the article's last byte towards none.
  static Result<PartReader> ForArticle(const File& batch, Extent article, int64_t part_size);
  static Result<PartReader> ForMail(const File& data, int64_t size, int64_t part_size);

  // Nothing after the last part.
  Result<std::optional<Part>> Next();

 private:
  PartReader(const File& file, Extent text, int64_t counted_end, int64_t part_size)
      : file_(&file), text_(text), counted_end_(counted_end), part_size_(part_size) {}

  static Result<PartReader> Counted(PartReader reader);
  Result<int64_t> EndOfPart(int64_t begin) const;
  Result<int64_t> EndOfLine(int64_t cut) const;

  const File* file_;
  Extent text_;  // What is still to be read.
  int64_t counted_end_;
  int64_t part_size_;
  int number_ = 0;
  int total_ = 0;
};

}  // namespace quill::in
