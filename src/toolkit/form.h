// A screenful of fields that the operator moves between and edits, and a plain line input.
// A value longer than its field scrolls inside it and is kept whole.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/console.h"

namespace quill {

struct FormField {
  Position place;
  size_t width = 0;          // Typing stops here, unless a field wider than 1 holds more already.
  std::string value;         // Comes back without trailing blanks.
  std::string_view allowed;  // The characters that may be typed; empty for any.
  bool holds_path = false;   // A host path may be typed past the width.
};

struct Form {
  std::vector<FormField> fields;
  size_t current = 0;   // The field that the cursor is in.
  size_t cursor = 0;    // Its place in that field.
  bool insert = false;  // Typing overwrites until Ins is pressed.
};

// Edits the form until one of `exit_keys` is pressed, and gives that key. Tab, Enter and Down go
// to the next field, Shift-Tab and Up to the one before, both wrapping around.
std::optional<Key> RunForm(Console& console, Form& form, std::span<const Key> exit_keys);

// Reads a line typed at `place` and ended by Enter.
std::optional<std::string> InputLine(Console& console, Position place);

}  // namespace quill
