// The layout of GRPED.HLP: pages of 11 lines of 50 characters, without line ends.
// Page n belongs to field n; page 0 is never read.
#pragma once

#include <cstddef>
#include <string_view>

namespace quill::grpedit {

inline constexpr std::string_view kHelpFile = "GRPED.HLP";
inline constexpr size_t kHelpLines = 11;
inline constexpr size_t kHelpWidth = 50;
inline constexpr size_t kHelpPageSize = kHelpLines * kHelpWidth;

}  // namespace quill::grpedit
