// PC Board's conference table, CNAMES.@@@: a record size, then one record for each conference.
// Quill only ever reads it, and only each conference's name and message base path.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/bytes.h"
#include "platform/file_system.h"

namespace quill {

// Both values have their field's full width.
struct CnamesEntry {
  static constexpr size_t kSize = 548;
  static constexpr Field kName{0, 14};
  static constexpr Field kPath{27, 32};

  std::string name;
  std::string path;
};

class ConferenceTable {
 public:
  static constexpr Field kRecordSize{0, 2};

  // How far apart the records are taken to lie.
  enum class Stride { kUsual, kAsDeclared };

  static Result<ConferenceTable> Open(FileSystem& files, std::string_view path, Stride stride);

  // Nothing for a conference, counted from 0, that has no whole record in the file.
  Result<std::optional<CnamesEntry>> Read(int64_t conference) const;

 private:
  ConferenceTable(File file, int64_t stride) : file_(std::move(file)), stride_(stride) {}

  File file_;
  int64_t stride_;
};

}  // namespace quill
