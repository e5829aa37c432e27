// QUILL.PTR: for each conference, the highest message number that the export has passed.
// Conference n has the nth 57-byte record, counted from 0; a blank record is no record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace quill::out {

inline constexpr std::string_view kPointerFile = "QUILL.PTR";
// As much as the record's five digits hold.
inline constexpr int64_t kHighestConference = 99999;

class PointerRecord {
 public:
  // The high pointer of a conference without a message file: all it ever holds will be new.
  static constexpr int64_t kNoMessageFile = -1;

  PointerRecord(int64_t conference, std::string_view name, int64_t high_pointer);
  static std::optional<PointerRecord> Decode(std::string text);
  // What stands in the place of a conference that has no record.
  static std::string GapText();

  const std::string& text() const { return text_; }
  std::string_view high_pointer_field() const;
  int64_t high_pointer() const;

  // Sets the high pointer and raises the exported count; all else stays as it was read.
  void Advance(int64_t high_pointer, int64_t exported);

 private:
  explicit PointerRecord(std::string text) : text_(std::move(text)) {}

  std::string text_;
};

class PointerFile {
 public:
  static Result<PointerFile> Open(FileSystem& files);

  Result<std::optional<PointerRecord>> Read(int64_t conference) const;
  Status Store(int64_t conference, const PointerRecord& record);
  // Puts what was stored on disk.
  Status Flush();

 private:
  explicit PointerFile(File file) : file_(std::move(file)) {}

  File file_;
  bool changed_ = false;
};

}  // namespace quill::out
