// A one-line counter file that numbers UUCP jobs or archives.
// Numbers have a fixed count of digits and go round: after all nines comes 1, never 0.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace quill {

struct SequenceFile {
  std::string_view path;
  size_t digits;
};

using NumberInUse = std::function<Result<bool>(const std::string& number)>;

// Takes the next number that `in_use` does not claim, and stores it as the last one used.
// A missing or unusable file counts as 0. Fails when every number is in use.
Result<std::string> TakeNextNumber(FileSystem& files, const SequenceFile& sequence,
                                   const NumberInUse& in_use = {});

// The number that would be taken next if none were in use. Nothing is stored.
Result<std::string> PeekNextNumber(FileSystem& files, const SequenceFile& sequence);

}  // namespace quill
