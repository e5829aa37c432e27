// What the programs need of a terminal: it shows a frame of PC text cells and delivers PC keys.
// OpenTerminal() gives the real one; tests bring their own.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/clock.h"
#include "platform/key.h"

namespace quill {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;
// The last row is never used, so that a terminal of 24 rows serves.
inline constexpr int kUsedRows = 24;

// A PC text attribute: foreground in bits 0 to 3, background in bits 4 to 6, blink in bit 7.
using Attr = uint8_t;

struct Cell {
  char character = ' ';  // Code page 437.
  Attr attr = 15;

  friend bool operator==(Cell, Cell) = default;
};

enum class CursorShape { kHidden, kUnderline, kBlock };

// Rows and columns count from 1.
struct Position {
  int row = 1;
  int column = 1;

  friend bool operator==(Position, Position) = default;
};

struct Frame {
  std::array<std::array<Cell, kScreenColumns>, kScreenRows> cells{};
  Position cursor;
  CursorShape cursor_shape = CursorShape::kUnderline;

  Cell& at(Position p) { return cells.at(Index(p.row)).at(Index(p.column)); }
  const Cell& at(Position p) const { return cells.at(Index(p.row)).at(Index(p.column)); }

 private:
  static size_t Index(int from_one) { return static_cast<size_t>(from_one - 1); }
};

class Terminal {
 public:
  virtual ~Terminal() = default;

  virtual void Paint(const Frame& frame) = 0;
  // Waits at most `patience` for a key; a signal may end the wait sooner.
  virtual std::optional<Key> ReadKey(Milliseconds patience) = 0;
  virtual void Bell() = 0;
};

// The terminal on standard input and output, or null when there is none that can show a screen.
// Destroying it restores the terminal's modes and leaves the last frame in view.
std::unique_ptr<Terminal> OpenTerminal();

}  // namespace quill
