// Drawing into the cell array.
// Everything goes through PrintAt(), which is the one place that clips.
#include "toolkit/screen.h"

#include <algorithm>
#include <array>

#include "platform/bytes.h"

namespace quill {
namespace {

// Draws text, frames and blank areas into a frame held in memory, without showing it on a
// terminal. Boxes and wrapped lines are broken down into PrintAt calls, which test every cell, so
// coordinates may lie partly off the screen. Drawing leaves the cursor alone; Locate keeps it
// within the usable rows, and PrintLine prints at it and then moves it to the next row.
struct FrameCharacters {
  char horizontal, vertical, top_left, top_right, bottom_left, bottom_right;
};

FrameCharacters CharactersOf(int style) {
  constexpr std::array<FrameCharacters, 4> kStyles{{
      {'\xC4', '\xB3', '\xDA', '\xBF', '\xC0', '\xD9'},
      {'\xCD', '\xBA', '\xC9', '\xBB', '\xC8', '\xBC'},
      {'\xCD', '\xB3', '\xD5', '\xB8', '\xD4', '\xBE'},
      {'\xC4', '\xBA', '\xD6', '\xB7', '\xD3', '\xBD'},
  }};
  if (style >= 1 && style <= 4) return kStyles.at(static_cast<size_t>(style - 1));
  // A character such as kDoubleLine may arrive as a negative int where char is signed; the cast
  // gives the same character back.
  const auto c = static_cast<char>(style);
  return {c, c, c, c, c, c};
}

bool OnScreen(Position place) {
  return place.row >= 1 && place.row <= kScreenRows && place.column >= 1 &&
         place.column <= kScreenColumns;
}

std::string Run(int length, char character) {
  // A box one column wide asks for an edge of -1, which would become a huge size without the lower
  // bound.
  return std::string(static_cast<size_t>(std::max(length, 0)), character);
}

}  // namespace

void Screen::Clear() {
  ClearBox({1, 1, kScreenRows, kScreenColumns}, kWhite);
  Locate({1, 1});
}

void Screen::PrintAt(Position place, std::string_view text, Attr attr) {
  for (const char character : text) {
    if (place.column > kScreenColumns) return;
    // Characters left of the screen are skipped but still counted: text placed at column -1 shows
    // from its third character on.
    if (OnScreen(place)) {
      Cell& cell = frame_.at(place);
      cell = {character, attr == kKeepAttr ? cell.attr : attr};
    }
    ++place.column;
  }
}

void Screen::DrawBox(Box box, int style, Attr attr) {
  const FrameCharacters set = CharactersOf(style);
  const std::string edge = Run(box.right - box.left - 1, set.horizontal);
  PrintAt({box.top, box.left}, Concat(set.top_left, edge, set.top_right), attr);
  for (int row = box.top + 1; row < box.bottom; ++row) {
    PrintAt({row, box.left}, Concat(set.vertical), attr);
    PrintAt({row, box.right}, Concat(set.vertical), attr);
  }
  PrintAt({box.bottom, box.left}, Concat(set.bottom_left, edge, set.bottom_right), attr);
}

void Screen::ClearBox(Box box, Attr attr) {
  const std::string blanks = Run(box.right - box.left + 1, ' ');
  for (int row = box.top; row <= box.bottom; ++row) PrintAt({row, box.left}, blanks, attr);
}

void Screen::DrawWindowBox(Box box, int style, Attr frame_attr, Attr inside_attr) {
  // The blanks cover the edges too, so the frame has to be drawn afterwards.
  ClearBox(box, inside_attr);
  DrawBox(box, style, frame_attr);
}

std::string Screen::ReadScreenText(Position place, int length) const {
  std::string text;
  // Stops at the screen's edge, so the result can be shorter than `length`, or empty.
  for (; length > 0 && OnScreen(place); --length, ++place.column) {
    text += frame_.at(place).character;
  }
  return text;
}

void Screen::Locate(Position place) {
  frame_.cursor = {std::clamp(place.row, 1, kUsedRows),
                   std::clamp(place.column, 1, kScreenColumns)};
}

void Screen::PrintLine(std::string_view text) {
  // The body runs once even for an empty text, which gives a blank line.
  do {
    const Position place = frame_.cursor;
    const int room = kScreenColumns - place.column + 1;
    PrintAt(place, text, kWhite);
    text = Slice(text, static_cast<size_t>(room));
    // At column 1, 100 characters take 80 cells and then 20 in the next row. On the last usable
    // row Locate holds the cursor there, so what follows overwrites that row.
    Locate({place.row + 1, 1});
  } while (!text.empty());
}

void Screen::PrintLineAt(Position place, std::string_view text) {
  Locate(place);
  PrintLine(text);
}

}  // namespace quill
