// Reading the text files that an operator writes: settings, lists, the active file.
// A line ends with CR LF, LF or CR, and the text ends with the file or at a byte 26.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace quill {

// Holds one block and one line, however long the file.
class LineReader {
 public:
  static Result<LineReader> Open(FileSystem& files, std::string_view path);

  // The next line without its line end, or nothing after the last.
  Result<std::optional<std::string>> Next();

 private:
  explicit LineReader(File file) : file_(std::move(file)) {}

  // What is left of the block, which is refilled first if need be. Empty at the end of the text.
  Result<std::string_view> Unread();

  File file_;
  int64_t offset_ = 0;
  std::string block_;
  size_t used_ = 0;
  bool last_block_ = false;
};

Result<std::vector<std::string>> ReadTextLines(FileSystem& files, std::string_view path);
// A last line without a line end counts.
Result<size_t> LineCount(FileSystem& files, std::string_view path);

// The text of a DOS file: each line followed by CR LF.
std::string DosText(const std::vector<std::string>& lines);

}  // namespace quill
