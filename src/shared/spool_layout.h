// The UUCP spool has one directory for each neighbour, and two that belong to none.
// Neither program takes jobs from those two or sends jobs through them.
#pragma once

#include <string_view>

namespace quill {

// Where the import program puts a job that it can neither finish nor safely try again.
inline constexpr std::string_view kPreserveDirectory = "PRESERVE";
inline constexpr std::string_view kLostDirectory = "LOST";

constexpr bool IsNeighbourDirectory(std::string_view name) {
  return name != kPreserveDirectory && name != kLostDirectory;
}

}  // namespace quill
