// The e-mail transfer log, which the import and export programs both append to.
// It has one line for each mail that comes in and for each article or mail that goes out.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/clock.h"
#include "platform/file_system.h"

namespace quill {

enum class Direction : char { kNewsOut = 'N', kMailOut = 'O', kMailIn = 'I' };

struct EmailLogLine {
  Direction direction;
  std::string_view user;
  int64_t bytes;
  std::string_view conference;
  int64_t message_number;
};

// A new log gets its header first. An empty path means that no log is kept.
Status WriteEmailLog(FileSystem& files, std::string_view path, const DateTime& now,
                     const EmailLogLine& line);

}  // namespace quill
