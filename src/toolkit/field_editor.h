// The one-line editor for a prompt's answer: a field of fixed width, edited in place.
// It returns on the first key that it has no use for, and tells which key that was.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "toolkit/console.h"

namespace quill {

struct FieldOptions {
  Position place;
  bool numeric = false;  // Takes only digits and "-", "+", ".", "E", "e".
  bool upper_case = false;
  bool waits_when_full = false;  // Further typing is refused, not left over for whoever reads next.
  bool holds_path = false;       // A host path does not end at the last column, but scrolls.
  Attr edit_attr = kBlueOnGrey;
  Attr final_attr = kYellow;
  int cursor_column = 1;  // Moved into the field if it lies outside.
};

struct EditedField {
  std::string text;   // As wide as the field, or as a longer host path needs.
  size_t length = 0;  // Up to the last character that is not a blank.
  int exit_code = 0;  // The character's code, or minus the scan code of an extended key.
  int cursor_column = 0;
};

// The field is as wide as `text`. Editing ends on a control character, on a character typed into
// the last column (unless it waits when full), on a move past either end, and on any extended key
// that does not edit.
std::optional<EditedField> EditField(Console& console, std::string_view text,
                                     const FieldOptions& options);

}  // namespace quill
