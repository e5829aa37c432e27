// Layout and keys of the message box, the tag list and the help page.
// All three stand on Window, which saves the screen and puts it back.
#include "toolkit/windows.h"

#include <algorithm>

#include "platform/bytes.h"

namespace quill {
namespace {

// Shows a message box, a tag list or a help page over the current screen and waits for keys. Each
// function first creates a local Window, which saves the whole frame and puts it back when the
// function returns, by whatever path. Anything drawn in the meantime is therefore gone afterwards,
// and nested windows close in the right order. Results leave through the return value or, for the
// tag list, through the caller's items.
constexpr Attr kSelectedAttr = kBlueOnGrey;
constexpr size_t kWidestMessage = 74;
constexpr size_t kMostMessageRows = 18;
constexpr int kButtonGap = 2;
constexpr char kCheckMark = '\xFB';

class Window {
 public:
  Window(Screen& screen, Box box, const WindowStyle& style)
      : screen_(screen), saved_(screen.frame()) {
    // The frame was copied in the initialiser list, so the saved copy still has the caller's
    // cursor shape.
    screen.CursorOff();
    screen.DrawWindowBox(box, style.frame_style, style.frame_attr, style.text_attr);
  }
  // A copy would put the saved screen back a second time, over anything drawn since.
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window() { screen_.Restore(saved_); }

 private:
  Screen& screen_;
  Frame saved_;
};

int Length(std::string_view text) { return static_cast<int>(text.size()); }
// A width of 20 gives (80 - 20) / 2 + 1 = 31, which covers columns 31 to 50.
int CentredColumn(int width) { return (kScreenColumns - width) / 2 + 1; }
std::string ButtonFace(std::string_view label) { return Concat("[ ", label, " ]"); }

int WidthOfButtons(const MessageBox& box) {
  // Starts one gap short because the loop adds a gap after every button, the last included. "Yes"
  // and "No" give -2 + 9 + 8 = 15.
  int width = -kButtonGap;
  for (const std::string_view label : box.buttons) width += Length(ButtonFace(label)) + kButtonGap;
  return width;
}

// A line too wide for the screen, as a long path makes it, goes on in the next row.
std::vector<std::string_view> RowsOf(const MessageBox& box) {
  std::vector<std::string_view> rows;
  for (std::string_view line : box.lines) {
    // An empty line still takes a row, and one of 100 characters takes two, of 74 and 26.
    do {
      rows.push_back(line.substr(0, kWidestMessage));
      line = Slice(line, kWidestMessage);
    } while (!line.empty());
  }
  // Rows beyond the eighteenth are dropped. The rest are views into the box's lines, not copies.
  rows.resize(std::min(rows.size(), kMostMessageRows));
  return rows;
}

void DrawButtons(Screen& screen, const MessageBox& box, int row, size_t selected) {
  int column = CentredColumn(WidthOfButtons(box));
  for (size_t i = 0; i < box.buttons.size(); ++i) {
    const std::string face = ButtonFace(box.buttons[i]);
    screen.PrintAt({row, column}, face, i == selected ? kSelectedAttr : box.style.text_attr);
    column += Length(face) + kButtonGap;
  }
}

std::optional<std::string_view> ChooseButton(Console& console, const MessageBox& box, int row) {
  // There must be at least one button, and no label may be empty, since its first character is
  // read below.
  const size_t count = box.buttons.size();
  for (size_t selected = 0;;) {
    DrawButtons(console, box, row, selected);
    const std::optional<Key> key = console.WaitKey();
    if (!key) return std::nullopt;
    if (*key == keys::kEnter) return box.buttons[selected];
    // Esc stands for the last button, so the order of the labels matters.
    if (*key == keys::kEsc) return box.buttons.back();
    // If two labels begin with the same letter, the key always picks the earlier one.
    for (const std::string_view label : box.buttons) {
      if (ToUpper(label.front()) == ToUpper(key->character)) return label;
    }
    if (*key == keys::kRight || *key == keys::kDown || *key == keys::kTab) {
      selected = (selected + 1) % count;
    } else if (*key == keys::kLeft || *key == keys::kUp || *key == keys::kShiftTab) {
      selected = (selected + count - 1) % count;
    }
  }
}

// Stops at both ends of the list, where the buttons wrap around. Keys that do not move, such as
// the space that tags an item, leave the selection as it is.
size_t MovedInList(size_t selected, size_t last, Key key) {
  if (key == keys::kDown || key == keys::kTab) return std::min(selected + 1, last);
  if (key == keys::kUp || key == keys::kShiftTab) return std::max<size_t>(selected, 1) - 1;
  if (key == keys::kHome || key == keys::kPageUp) return 0;
  return key == keys::kEnd || key == keys::kPageDown ? last : selected;
}

}  // namespace

std::optional<std::string_view> ShowMessageBox(Console& console, const MessageBox& box) {
  const std::vector<std::string_view> rows = RowsOf(box);
  const std::string title = Concat(' ', box.title, ' ');
  int text_width = std::max(Length(title), WidthOfButtons(box));
  for (const std::string_view text : rows) text_width = std::max(text_width, Length(text));

  const int width = text_width + 4;
  // Four rows besides the text: two edges, a blank row and the buttons. With 3 rows of text the
  // height is 7, the buttons are at top + 5 and the lower edge at top + 6.
  const int height = static_cast<int>(rows.size()) + 4;
  const int top = (kUsedRows - height) / 2 + 1;
  const int left = CentredColumn(width);
  const Window window(console, {top, left, top + height - 1, left + width - 1}, box.style);
  console.PrintAt({top, CentredColumn(Length(title))}, title, box.style.frame_attr);
  int row = top;
  for (const std::string_view text : rows) {
    console.PrintAt({++row, left + 2}, text, box.style.text_attr);
  }
  return ChooseButton(console, box, row + 2);
}

std::optional<Key> RunTagList(Console& console, Box window, std::span<TagItem> items) {
  const WindowStyle style;
  const Window open_window(console, window, style);
  const auto width = static_cast<size_t>(window.right - window.left - 1);
  // The list must not be empty, or this wraps to a huge index. It does not scroll either, so the
  // window has to be tall enough for all items.
  const size_t last = items.size() - 1;
  for (size_t selected = 0;;) {
    for (size_t i = 0; i <= last; ++i) {
      const std::string text = Concat(' ', items[i].tagged ? kCheckMark : ' ', ' ', items[i].name);
      console.PrintAt({window.top + 1 + static_cast<int>(i), window.left + 1}, FitLeft(text, width),
                      i == selected ? kSelectedAttr : style.text_attr);
    }
    const std::optional<Key> key = console.WaitKey();
    // Tags are changed in the caller's items at once, so Esc does not undo them; the returned key
    // lets the caller tell the two endings apart.
    if (!key || *key == keys::kEnter || *key == keys::kEsc) return key;
    if (*key == keys::kSpace) items[selected].tagged = !items[selected].tagged;
    selected = MovedInList(selected, last, *key);
  }
}

void ShowHelpPage(Console& console, const HelpWindow& window,
                  std::span<const std::string_view> lines) {
  const Window open_window(console, window.box, window.style);
  int row = window.box.top;
  console.PrintAt({row, window.text_column}, window.title, window.style.text_attr);
  for (size_t i = 0; i < lines.size(); ++i) {
    // Leaves a blank row after the first line: the title is at the top row, lines[0] at top + 1
    // and lines[1] at top + 3.
    row += i == 1 ? 2 : 1;
    console.PrintAt({row, window.text_column}, lines[i], window.style.text_attr);
  }
  // The key that closes the page is used up here and does not reach the caller.
  console.WaitKey();
}

}  // namespace quill
