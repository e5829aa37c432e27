// The fixed frames of a status screen.
// Each program adds its own title and values.
#include "toolkit/status_screen.h"

#include <array>

#include "platform/bytes.h"

namespace quill {

// Draws the fixed layout once, after which the caller fills in its values and the status functions
// replace the text of one row, blanking it before each message.
void DrawStatusFrames(Screen& screen, std::string_view version,
                      std::span<const std::string_view> labels) {
  constexpr std::array<Box, 4> kFrames{
      {{2, 1, 9, 40}, {2, 41, 9, 79}, {10, 1, 21, 79}, {22, 1, 24, 79}}};
  screen.Clear();
  for (const Box& frame : kFrames) screen.DrawBox(frame, kSingleFrame, kLightGreen);
  screen.PrintAt({3, 42}, version, kWhite);
  int row = 3;
  for (const std::string_view label : labels) screen.PrintAt({row++, 2}, label, kYellow);
}

// Suits rows of the two wide frames, whose edges are in columns 1 and 79. In rows 3 to 8 it would
// also blank the inner edges at 40 and 41.
void ClearFramedRow(Screen& screen, int row) { screen.ClearBox({row, 2, row, 78}, kWhite); }

void ShowStatusText(Screen& screen, int column, std::string_view text, Attr attr) {
  ClearFramedRow(screen, kStatusRow);
  screen.PrintAt({kStatusRow, column}, text, attr);
}

void ShowStatusFailure(Screen& screen, const Error& error) {
  // Cut from the front to the 77 cells between the edges, so the end of a long description
  // survives.
  ShowStatusText(screen, 2, LastChars(error.Describe(), kStatusWidth), kLightRed);
}

}  // namespace quill
