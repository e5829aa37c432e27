// The thirty fields of the settings form: their labels, keys, defaults and places.
// Fields are numbered from 1, and field n has help page n.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "platform/terminal.h"

namespace quill::cfg {

struct SettingsField {
  enum class Kind { kText, kPath, kYesNo };

  std::string_view label;  // Stands directly before the field.
  std::string_view key;    // One that begins with "#" belongs to the transport's settings file.
  std::string_view default_value;
  Position place;
  size_t width;
  Kind kind = Kind::kText;

  bool in_settings_file() const { return !key.starts_with('#'); }
};

inline constexpr std::string_view kQuillDirKey = "#QUILLDIR";
inline constexpr std::string_view kFossilKey = "#FOSSIL";
inline constexpr std::string_view kUucpDirKey = "#UUCPDIR";

inline constexpr size_t kFieldCount = 30;
const std::array<SettingsField, kFieldCount>& SettingsForm();

// The text of each field, by the field's key.
using FormValues = std::map<std::string_view, std::string>;

FormValues DefaultValues();

}  // namespace quill::cfg
