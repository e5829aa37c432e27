// The line reader and what is built on it.
// A CR LF may be cut in two by the end of a block; Unread() hides that.
#include "shared/text_file.h"

#include <algorithm>

#include "platform/bytes.h"

namespace quill {

// Reads a text file line by line through a block buffer and builds whole-file helpers on that.
// Next() assembles a line from pieces that Unread() supplies, and Unread() loads a new block only
// when the old one is used up. ReadTextLines() repeats Next() until it returns nothing, and
// LineCount() counts what that collects.
Result<LineReader> LineReader::Open(FileSystem& files, std::string_view path) {
  ASSIGN_OR_RETURN(File file, files.Open(path, OpenMode::kRead));
  return LineReader(std::move(file));
}

Result<std::optional<std::string>> LineReader::Next() {
  std::optional<std::string> line;
  for (;;) {
    ASSIGN_OR_RETURN(const std::string_view unread, Unread());
    // At the end of the file a last line without a terminator is still returned, while an unset
    // `line` tells the caller that there are no more.
    if (unread.empty()) return line;
    const std::string_view piece = unread.substr(0, unread.find_first_of(kCrLf));
    if (!line) line.emplace();
    *line += piece;
    used_ += piece.size();
    if (piece.size() < unread.size()) break;
  }
  // Either CR or LF ends a line by itself. After a CR, Unread() may replace the block, so the
  // piece must have been copied by now.
  if (block_[used_++] == '\r') {
    ASSIGN_OR_RETURN(const std::string_view unread, Unread());
    if (unread.starts_with('\n')) ++used_;
  }
  return line;
}

Result<std::string_view> LineReader::Unread() {
  constexpr size_t kBlockSize = 4096;
  if (used_ == block_.size() && !last_block_) {
    ASSIGN_OR_RETURN(block_, file_.ReadUpTo(offset_, kBlockSize));
    // Cutting at the mark before the size test makes the block short, so it counts as the last one
    // and nothing behind the mark is read.
    block_.resize(std::min(block_.size(), block_.find(kEndOfFileMark)));
    last_block_ = block_.size() < kBlockSize;
    offset_ += std::ssize(block_);
    used_ = 0;
  }
  // The view holds only until the next call that loads a block.
  return std::string_view(block_).substr(used_);
}

Result<std::vector<std::string>> ReadTextLines(FileSystem& files, std::string_view path) {
  ASSIGN_OR_RETURN(LineReader reader, LineReader::Open(files, path));
  for (std::vector<std::string> lines;;) {
    ASSIGN_OR_RETURN(std::optional<std::string> line, reader.Next());
    if (!line) return lines;
    lines.push_back(*std::move(line));
  }
}

Result<size_t> LineCount(FileSystem& files, std::string_view path) {
  ASSIGN_OR_RETURN(const std::vector<std::string> lines, ReadTextLines(files, path));
  return lines.size();
}

std::string DosText(const std::vector<std::string>& lines) {
  std::string text;
  // The last line gets its CR LF too, and no lines give an empty text.
  for (const std::string& line : lines) text.append(line).append(kCrLf);
  return text;
}

}  // namespace quill
