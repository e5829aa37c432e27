// The keep list as the operator edits it: tags on the fifteen usual news header names.
// Entries that the operator wrote into the file by hand are not shown, and are not lost.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "toolkit/windows.h"

namespace quill::cfg {

struct KeepHeaders {
  // When `keep` has none of the names, six are tagged that most boards want.
  explicit KeepHeaders(std::span<const std::string> keep);

  // The KEEPLINES and KEEP lines of the settings file; none for an empty list.
  std::vector<std::string> SettingLines() const;

  std::vector<TagItem> tags;
  std::vector<std::string> others;
};

}  // namespace quill::cfg
