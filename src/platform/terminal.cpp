// The real terminal, through curses: cells become Unicode and colours, key sequences PC keys.
// It draws on the terminal's main screen, so that the last frame is still there after the end.
#include "platform/terminal.h"

#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <clocale>
#include <cstdio>
#include <string_view>
#include <utility>

#include "platform/bytes.h"
#include "platform/code_page.h"
#include "platform/signals.h"

// Last, because they define many everyday words as macros.
#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>

namespace quill {
namespace {

constexpr int kEscape = 0x1B;
// How long each byte of a key's sequence may lag behind the one before, as it does over a network.
constexpr Milliseconds kEscapeDelay{100};

struct KeyName {
  int code;
  Key key;
};

constexpr std::array<KeyName, 13> kNamedKeys{{
    {KEY_UP, keys::kUp},
    {KEY_DOWN, keys::kDown},
    {KEY_LEFT, keys::kLeft},
    {KEY_RIGHT, keys::kRight},
    {KEY_HOME, keys::kHome},
    {KEY_END, keys::kEnd},
    {KEY_PPAGE, keys::kPageUp},
    {KEY_NPAGE, keys::kPageDown},
    {KEY_IC, keys::kInsert},
    {KEY_DC, keys::kDelete},
    {KEY_BTAB, keys::kShiftTab},
    {KEY_BACKSPACE, keys::kBackspace},
    {KEY_ENTER, keys::kEnter},
}};

// Sequences that common terminals send although the description that TERM names lacks them.
constexpr std::array<std::pair<const char*, int>, 19> kCommonSequences{{
    {"\033[A", KEY_UP},     {"\033[B", KEY_DOWN},   {"\033[C", KEY_RIGHT},  {"\033[D", KEY_LEFT},
    {"\033[H", KEY_HOME},   {"\033OH", KEY_HOME},   {"\033[1~", KEY_HOME},  {"\033[F", KEY_END},
    {"\033OF", KEY_END},    {"\033[4~", KEY_END},   {"\033[2~", KEY_IC},    {"\033[3~", KEY_DC},
    {"\033[5~", KEY_PPAGE}, {"\033[6~", KEY_NPAGE}, {"\033[Z", KEY_BTAB},   {"\033[11~", KEY_F(1)},
    {"\033[12~", KEY_F(2)}, {"\033[13~", KEY_F(3)}, {"\033[14~", KEY_F(4)},
}};

// An Alt combination carries the scan code of its key, and those run along the keyboard's rows.
std::optional<Key> AltKey(char character) {
  constexpr std::array<std::pair<std::string_view, int>, 4> kRows{
      {{"QWERTYUIOP", 16}, {"ASDFGHJKL", 30}, {"ZXCVBNM", 44}, {"1234567890-=", 120}}};
  for (const auto& [row, first_code] : kRows) {
    if (const size_t place = row.find(ToUpper(character)); place != std::string_view::npos) {
      return keys::Extended(first_code + static_cast<int>(place));
    }
  }
  return std::nullopt;
}

std::optional<Key> NamedKey(int code) {
  if (code >= KEY_F(1) && code <= KEY_F(10)) return keys::Function(code - KEY_F0);
  const auto* const named = std::ranges::find(kNamedKeys, code, &KeyName::code);
  return named == kNamedKeys.end() ? std::nullopt : std::optional(named->key);
}

std::optional<Key> CharacterKey(char32_t glyph) {
  if (glyph == '\n') return keys::kEnter;
  if (glyph == '\x7F') return keys::kBackspace;
  const std::optional<char> character = FromUnicode(glyph);
  return character && *character != '\0' ? std::optional(Key{*character}) : std::nullopt;
}

// A byte, one of curses' key codes, or ERR.
int ReadInput(Milliseconds patience = {}) {
  timeout(static_cast<int>(patience.count()));
  return getch();
}

// Decoded here whatever the locale, because curses drops all waiting input at a byte it dislikes.
std::optional<Key> ReadUtf8Key(int first) {
  const int length = std::countl_one(static_cast<uint8_t>(first));
  if (length == 1) return std::nullopt;
  int glyph = first & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    const int next = ReadInput(kEscapeDelay);
    if (next < 0x80 || next > 0xBF) {
      if (next != ERR) ungetch(next);
      return std::nullopt;
    }
    glyph = (glyph & 0xFFFF) << 6 | (next & 0x3F);
  }
  return CharacterKey(static_cast<char32_t>(glyph));
}

// What follows Esc and "[" or "O": parameters, then a letter or the like.
void SkipRestOfSequence() {
  int input = ReadInput(kEscapeDelay);
  if (input == '[') input = ReadInput(kEscapeDelay);  // The Linux console's function keys.
  while (input != ERR && input < '@') input = ReadInput(kEscapeDelay);
}

// Curses has waited for the rest of a sequence, and knows none that begins so. Esc alone is the
// Esc key, and with a letter at its heels it is how terminals send Alt. Anything else is a key
// that a PC does not have, and must not pass for Esc and some typing.
std::optional<Key> ReadAfterEsc() {
  int input = ReadInput();
  const bool doubled = input == kEscape;  // Pressed twice, or Alt before another key's sequence.
  while (input == kEscape) input = ReadInput();

  if (input == ERR || input == KEY_RESIZE) {
    if (input != ERR) ungetch(input);
    if (doubled) ungetch(kEscape);
    return keys::kEsc;
  }
  if (input == '[' || input == 'O') {
    SkipRestOfSequence();
  } else if (input < KEY_MIN) {
    if (const std::optional<Key> key = ReadUtf8Key(input)) return AltKey(key->character);
  }
  return std::nullopt;
}

// Takes `unwanted` out of a capability, in the very text that curses goes on to use.
void CutFromCapability(const char* name, std::string_view unwanted) {
  char* const text = tigetstr(name);
  if (text == nullptr) return;
  std::string rest = text;
  if (const size_t place = rest.find(unwanted); place != std::string::npos) {
    rest.erase(place, unwanted.size());
    std::ranges::copy_n(rest.c_str(), std::ssize(rest) + 1, text);
  }
}

// Curses has already switched screens by the time it can be told not to.
void LeaveAlternateScreen() {
  if (enter_ca_mode == nullptr || exit_ca_mode == nullptr) return;
  refresh();
  putp(exit_ca_mode);
  std::fflush(stdout);
  CutFromCapability("smcup", enter_ca_mode);
  CutFromCapability("rmcup", exit_ca_mode);
  clear();
}

bool HungUp() {
  pollfd input{STDIN_FILENO, 0, 0};
  return poll(&input, 1, 0) > 0;
}

// The PC numbers its colours blue first, terminals red first.
int TerminalColour(int pc_colour) {
  return (pc_colour & 0b1010) | (pc_colour & 1) << 2 | (pc_colour & 4) >> 2;
}

cchar_t Render(Cell cell, bool unicode) {
  int foreground = cell.attr & 15;
  const int background = cell.attr >> 4 & 7;
  attr_t style = (cell.attr & 128) != 0 ? A_BLINK : A_NORMAL;
  if (COLORS < 16 && foreground >= 8) {
    style |= A_BOLD;
    foreground -= 8;
  }
  int pair = 0;
  if (has_colors()) {
    pair = std::max(0, alloc_pair(TerminalColour(foreground), TerminalColour(background)));
  } else if (background != 0) {
    // Light grey is the background of the field being typed in, which must differ from the rest.
    style |= background == 7 ? A_REVERSE | A_UNDERLINE : A_REVERSE;
  }
  const char shown = unicode ? cell.character : ToAscii(cell.character);
  const std::array<wchar_t, 2> glyph{static_cast<wchar_t>(ToUnicode(shown)), L'\0'};
  cchar_t rendered{};
  setcchar(&rendered, glyph.data(), style, static_cast<short>(pair), nullptr);
  return rendered;
}

int LastUsedRow(const Frame& frame) {
  int row = kUsedRows;
  while (row > 0 && std::ranges::all_of(frame.cells.at(static_cast<size_t>(row - 1)),
                                        [](Cell cell) { return cell.character == ' '; })) {
    --row;
  }
  return row;
}

class CursesTerminal final : public Terminal {
 public:
  explicit CursesTerminal(SCREEN* screen) : screen_(screen) {
    LeaveAlternateScreen();
    CutFromCapability("smkx", "\033=");  // The numeric keypad is to type what its keys say.
    cbreak();
    noecho();
    nonl();
    keypad(stdscr, true);
    typeahead(-1);
    set_escdelay(static_cast<int>(kEscapeDelay.count()));
    for (const auto& [sequence, code] : kCommonSequences) {
      if (key_defined(sequence) == 0) define_key(sequence, code);
    }
    if (has_colors()) {
      start_color();
      use_default_colors();  // Without this, curses wipes the bottom row when it ends.
    }
  }
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  ~CursesTerminal() override {
    const int row_below = std::min(LastUsedRow(shown_), LINES - 1);
    endwin();
    putp(tiparm(cursor_address, row_below, 0));
    std::fflush(stdout);
    delscreen(screen_);
  }

  void Paint(const Frame& frame) override {
    shown_ = frame;
    for (int row = 1; row <= std::min(kUsedRows, LINES); ++row) {
      for (int column = 1; column <= std::min(kScreenColumns, COLS); ++column) {
        const cchar_t rendered = Render(frame.at({row, column}), unicode_);
        mvadd_wch(row - 1, column - 1, &rendered);
      }
    }
    if (curs_set(static_cast<int>(frame.cursor_shape)) == ERR &&
        frame.cursor_shape == CursorShape::kBlock) {
      curs_set(static_cast<int>(CursorShape::kUnderline));
    }
    move(frame.cursor.row - 1, frame.cursor.column - 1);
    refresh();
  }

  std::optional<Key> ReadKey(Milliseconds patience) override {
    const int input = ReadInput(patience);
    if (input == ERR) {
      if (patience > Milliseconds(0) && HungUp()) RequestStop();
      return std::nullopt;
    }
    if (input < KEY_MIN) return input == kEscape ? ReadAfterEsc() : ReadUtf8Key(input);
    if (input == KEY_RESIZE) {
      clear();
      Paint(shown_);
    }
    return NamedKey(input);
  }

  void Bell() override { beep(); }

 private:
  SCREEN* screen_;
  bool unicode_ = std::string_view(nl_langinfo(CODESET)) == "UTF-8";
  Frame shown_;
};

bool CanShowScreen() {
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) return false;
  // A background job would be stopped as soon as it touched the terminal.
  const pid_t foreground = tcgetpgrp(STDIN_FILENO);
  if (foreground >= 0 && foreground != getpgrp()) return false;

  int failure = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &failure) != OK) return false;
  const bool addressable = cursor_address != nullptr;
  del_curterm(cur_term);
  return addressable;
}

}  // namespace

std::unique_ptr<Terminal> OpenTerminal() {
  if (!CanShowScreen()) return nullptr;
  std::setlocale(LC_CTYPE, "");
  SCREEN* const screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) return nullptr;
  return std::make_unique<CursesTerminal>(screen);
}

}  // namespace quill
