// Finds the articles of an unpacked news batch, each behind a line "#! rnews" with its size.
// The index is walked, not stored, so a batch may hold any number of articles.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file.h"

namespace quill::in {

struct Extent {
  int64_t begin = 0;
  int64_t end = 0;

  int64_t size() const { return end - begin; }
};

class ArticleIndex {
 public:
  ArticleIndex(const File& batch, int64_t batch_size) : batch_(batch), size_(batch_size) {}

  // The next article, or as much of it as the batch holds; nothing after the last.
  Result<std::optional<Extent>> Next();

  // Once Next() has given nothing: why the batch is unsound, or empty if it is sound.
  // A compressed batch that was cut short unpacks without an error, so this is the only sign.
  std::string_view flaw() const { return flaw_; }

 private:
  Result<std::string_view> LookAhead();
  Status JudgeRest();

  const File& batch_;
  int64_t size_;
  int64_t position_ = 0;
  int64_t block_begin_ = 0;
  std::string block_;
  std::string_view flaw_;
};

}  // namespace quill::in
