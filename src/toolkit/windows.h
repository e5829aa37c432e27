// Windows that open over the screen and leave it as it was: message box, tag list and help page.
// Like every wait for a key, they give nothing when a signal asks the program to end.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/console.h"

namespace quill {

struct WindowStyle {
  int frame_style = kDoubleFrame;
  Attr frame_attr = kYellowOnBlue;
  Attr text_attr = kYellowOnBlue;
};

struct MessageBox {
  std::string_view title;
  std::vector<std::string> lines;
  std::vector<std::string_view> buttons;
  WindowStyle style;
};

// Gives the label of the button chosen: by the arrows and Enter, by its first letter, or by Esc,
// which picks the last.
std::optional<std::string_view> ShowMessageBox(Console& console, const MessageBox& box);

struct TagItem {
  std::string_view name;
  bool tagged = false;
};

// The arrows move and Space turns a tag on or off, until Enter or Esc, which is given back.
// The window must have a row for every item.
std::optional<Key> RunTagList(Console& console, Box window, std::span<TagItem> items);

struct HelpWindow {
  Box box;
  int text_column;
  std::string_view title;
  WindowStyle style;
};

// Shows the first line as a heading and the rest below an empty row, until any key is pressed.
void ShowHelpPage(Console& console, const HelpWindow& window,
                  std::span<const std::string_view> lines);

}  // namespace quill
