// Code page 437, the PC character set that all of Quill's texts are in, as a terminal shows it.
// No character is ever shown as a control code.
#pragma once

#include <optional>

namespace quill {

char32_t ToUnicode(char character);
// The nearest printable ASCII character; line drawing becomes "-", "=", "|" and "+".
char ToAscii(char character);
// Nothing when the PC has no such character.
std::optional<char> FromUnicode(char32_t glyph);

}  // namespace quill
