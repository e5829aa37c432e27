// The 80x25 text screen that all drawing goes to: cells, boxes and text at the cursor.
// Whatever falls outside the screen is dropped, and the screen never scrolls.
#pragma once

#include <string>
#include <string_view>

#include "platform/terminal.h"

namespace quill {

// Foregrounds 16 to 31 blink.
constexpr Attr ColorAttr(int foreground, int background) {
  return static_cast<Attr>((foreground & 15) + (foreground & 16) * 8 + (background & 7) * 16);
}

inline constexpr Attr kLightBlue = ColorAttr(9, 0);
inline constexpr Attr kLightGreen = ColorAttr(10, 0);
inline constexpr Attr kLightCyan = ColorAttr(11, 0);
inline constexpr Attr kLightRed = ColorAttr(12, 0);
inline constexpr Attr kYellow = ColorAttr(14, 0);
inline constexpr Attr kWhite = ColorAttr(15, 0);
inline constexpr Attr kYellowOnBlue = ColorAttr(14, 1);
inline constexpr Attr kYellowOnRed = ColorAttr(14, 4);
inline constexpr Attr kBlueOnGrey = ColorAttr(1, 7);
// Writes characters only: each cell keeps the attribute that it has.
inline constexpr Attr kKeepAttr = 255;

inline constexpr char kSingleLine = '\xC4';
inline constexpr char kDoubleLine = '\xCD';
inline constexpr char kRightTee = '\xB4';
inline constexpr char kLeftTee = '\xC3';

// Frame styles are 1 to 4; any other value is the character that draws the whole frame.
inline constexpr int kSingleFrame = 1;
inline constexpr int kDoubleFrame = 2;

// All four edges belong to the box.
struct Box {
  int top;
  int left;
  int bottom;
  int right;
};

class Screen {
 public:
  const Frame& frame() const { return frame_; }
  // Puts back what frame() gave, cursor included: this is how a window closes.
  void Restore(const Frame& frame) { frame_ = frame; }

  // Blanks the screen and sends the cursor to the top left corner.
  void Clear();

  // None of these moves the cursor.
  void PrintAt(Position place, std::string_view text, Attr attr);
  void DrawBox(Box box, int style, Attr attr);
  void ClearBox(Box box, Attr attr);
  void DrawWindowBox(Box box, int style, Attr frame_attr, Attr inside_attr);
  std::string ReadScreenText(Position place, int length) const;

  void Locate(Position place);
  void SetCursorShape(CursorShape shape) { frame_.cursor_shape = shape; }
  void CursorOn() { SetCursorShape(CursorShape::kUnderline); }
  void CursorOff() { SetCursorShape(CursorShape::kHidden); }

  // Prints bright white at the cursor, wrapping at the right edge, and starts a new line.
  void PrintLine(std::string_view text);
  void PrintLineAt(Position place, std::string_view text);

 private:
  Frame frame_;
};

}  // namespace quill
