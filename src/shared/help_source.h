// The form in which both editors' help pages are written, in data/.
// A line that begins with "%" begins a page; what stands before the first is a comment.
#pragma once

#include <string_view>
#include <vector>

#include "platform/bytes.h"
#include "shared/text.h"

namespace quill {

inline std::vector<Lines> SplitHelpPages(std::string_view source) {
  std::vector<Lines> pages;
  for (const std::string_view line : SplitFields(TrimRight(source, "\n"), "\n")) {
    if (line.starts_with('%')) {
      pages.emplace_back();
    } else if (!pages.empty()) {
      pages.back().push_back(line);
    }
  }
  return pages;
}

}  // namespace quill
