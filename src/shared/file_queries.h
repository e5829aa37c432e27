// Questions about the files and directories that a search pattern matches.
// A pattern is a path whose last name may hold "?" and "*"; on a DOS drive, at most 78 characters.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace quill {

// Bare names, sorted. Directories whose name begins with "." are left out.
Result<std::vector<std::string>> ReadDirNames(FileSystem& files, std::string_view pattern);
Result<std::vector<std::string>> ReadFileNames(FileSystem& files, std::string_view pattern);

// To these four, a search that fails is one that finds nothing.
size_t DirCount(FileSystem& files, std::string_view pattern);
size_t FileCount(FileSystem& files, std::string_view pattern);
bool FileExists(FileSystem& files, std::string_view pattern);
// The size of the first match.
std::optional<int64_t> FileSizeOf(FileSystem& files, std::string_view pattern);

}  // namespace quill
