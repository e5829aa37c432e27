// Makes several writes, to one file or more, happen all or not at all.
// Unless it is committed, the log puts back every byte and every file size when it goes away.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file.h"
#include "platform/result.h"

namespace quill {

// Undoing only shortens files and overwrites bytes in place, so it works on a full disk.
// The files must be open for reading too, and must outlive the log.
class UndoLog {
 public:
  UndoLog() = default;
  UndoLog(const UndoLog&) = delete;
  UndoLog& operator=(const UndoLog&) = delete;
  ~UndoLog();

  Status WriteAt(File& file, int64_t offset, std::string_view bytes);
  // For a caller that has already read what the write destroys: `old_bytes` are as many as `bytes`.
  Status Replace(File& file, int64_t offset, std::string old_bytes, std::string_view bytes);
  // For a caller that knows the file's size, and writes at or past its end.
  Status Extend(File& file, int64_t old_size, int64_t offset, std::string_view bytes);
  void Commit() { steps_.clear(); }

 private:
  struct Step {
    File* file;
    int64_t offset;
    std::string old_bytes;
    std::optional<int64_t> old_size;  // If the write makes the file longer.
  };

  Status Take(Step step, std::string_view bytes);

  std::vector<Step> steps_;
};

// One write that leaves nothing behind if it fails.
Status WriteWholeAt(File& file, int64_t offset, std::string_view bytes);

}  // namespace quill
