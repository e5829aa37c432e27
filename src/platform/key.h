// A key press as a PC reports it: a character code, or for an extended key 0 and a scan code.
// The keys that the programs answer to are named here.
#pragma once

#include <cstdint>

namespace quill {

struct Key {
  char character = '\0';
  uint8_t scan_code = 0;  // Only for an extended key.

  constexpr bool extended() const { return character == '\0'; }
  // Whether it puts a character into a field.
  constexpr bool printable() const { return static_cast<uint8_t>(character) >= ' '; }
  friend constexpr bool operator==(Key, Key) = default;
};

namespace keys {

constexpr Key Extended(int scan_code) { return {'\0', static_cast<uint8_t>(scan_code)}; }
// F1 to F10.
constexpr Key Function(int number) { return Extended(58 + number); }

inline constexpr Key kBackspace{'\b'};
inline constexpr Key kTab{'\t'};
inline constexpr Key kEnter{'\r'};
inline constexpr Key kEsc{'\x1B'};
inline constexpr Key kSpace{' '};
inline constexpr Key kShiftTab = Extended(15);
inline constexpr Key kAltR = Extended(19);
inline constexpr Key kAltX = Extended(45);
inline constexpr Key kAltC = Extended(46);
inline constexpr Key kAltN = Extended(49);
inline constexpr Key kF1 = Function(1);
inline constexpr Key kF2 = Function(2);
inline constexpr Key kF3 = Function(3);
inline constexpr Key kHome = Extended(71);
inline constexpr Key kUp = Extended(72);
inline constexpr Key kPageUp = Extended(73);
inline constexpr Key kLeft = Extended(75);
inline constexpr Key kRight = Extended(77);
inline constexpr Key kEnd = Extended(79);
inline constexpr Key kDown = Extended(80);
inline constexpr Key kPageDown = Extended(81);
inline constexpr Key kInsert = Extended(82);
inline constexpr Key kDelete = Extended(83);

}  // namespace keys
}  // namespace quill
