// What the status screens of the import and export programs have in common: four frames, a
// column of labels, and the status line, which the message base writer uses too.
#pragma once

#include <span>
#include <string_view>

#include "platform/result.h"
#include "toolkit/screen.h"

namespace quill {

inline constexpr int kStatusRow = 23;
inline constexpr size_t kStatusWidth = 77;

// Clears the screen and draws the frames, the version line and one label a row from row 3 down.
void DrawStatusFrames(Screen& screen, std::string_view version,
                      std::span<const std::string_view> labels);

// Blanks a row between the frame's edges.
void ClearFramedRow(Screen& screen, int row);

// Makes `text` the only thing on the status line.
void ShowStatusText(Screen& screen, int column, std::string_view text, Attr attr = kWhite);

// Puts a failure that has no message of its own on the status line, its reason before all.
void ShowStatusFailure(Screen& screen, const Error& error);

}  // namespace quill
