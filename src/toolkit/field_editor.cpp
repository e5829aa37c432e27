// The keys of the one-line field editor.
// Insert mode is nothing but the block cursor, so it starts as the caller's cursor shape says.
#include "toolkit/field_editor.h"

#include <algorithm>

#include "platform/bytes.h"
#include "platform/dos_path.h"

namespace quill {
namespace {

// Edits one field in a loop: EditField draws it, waits for a key and hands the key to FieldState,
// until Press gives an exit code or no key comes. The text is padded with blanks and cursor_ is
// always an index into it, which is why EditField turns away an empty text before it builds the
// state. Edits keep the width, since an erase appends a blank and an insert drops the last
// character; only a host path grows.
class FieldState {
 public:
  FieldState(std::string_view text, const FieldOptions& options, bool insert)
      : options_(options),
        initial_(options.upper_case ? UpperCase(text) : std::string(text)),
        text_(initial_),
        cursor_(std::min(Offset(options), last())),
        insert_(insert) {}

  const std::string& text() const { return text_; }
  size_t length() const { return TrimRight(text_, " ").size(); }
  std::string_view visible() const { return Slice(text_, scroll(), initial_.size()); }
  int cursor_column() const { return options_.place.column + static_cast<int>(cursor_ - scroll()); }
  bool insert() const { return insert_; }

  // Gives the exit code when the key ends the editing.
  std::optional<int> Press(Console& console, Key key) {
    if (key.printable()) return Type(console, key.character);
    // Edit() also refuses Left and Backspace at the start and Right at the last cell, so those
    // keys end the editing too.
    if (Edit(key)) return std::nullopt;
    return key.extended() ? -key.scan_code : key.character;
  }

 private:
  static size_t Offset(const FieldOptions& options) {
    // With the field at column 10, a cursor column of 15 gives 5 and one of 3 gives 0. The
    // constructor caps an offset past the end.
    return static_cast<size_t>(std::max(options.cursor_column - options.place.column, 0));
  }

  size_t last() const { return text_.size() - 1; }
  // Zero while the cursor is within the field's width. In a field 10 wide, a cursor at 12 gives 12
  // - 9 = 3, so it shows in the last column.
  size_t scroll() const { return cursor_ - std::min(cursor_, initial_.size() - 1); }

  std::optional<int> Type(Console& console, char character) {
    if (options_.numeric && !Contains("0123456789-+.Ee", character)) return std::nullopt;
    if (options_.upper_case) character = ToUpper(character);
    const bool full = cursor_ == last() || (insert_ && text_.back() != ' ');
    // The added blank moves last() on by one. The path is then neither refused below nor ended by
    // its last column, and an insert drops only this blank.
    if (full && options_.holds_path && IsHostPath(text_)) text_ += ' ';
    if (options_.waits_when_full && full && text_.back() != ' ') {
      console.Bell();
      return std::nullopt;
    }
    if (insert_) text_.insert(cursor_, 1, ' ').pop_back();
    text_[cursor_] = character;
    // The cast keeps codes above 127 positive, so that they are not mistaken for the negative code
    // of an extended key.
    if (cursor_ == last() && !options_.waits_when_full) return static_cast<uint8_t>(character);
    cursor_ = std::min(cursor_ + 1, last());
    return std::nullopt;
  }

  bool Edit(Key key) {
    if (key == keys::kBackspace && cursor_ > 0) {
      // In a full field the cursor could not move on past the character typed last.
      const bool held_back = options_.waits_when_full && cursor_ == last() && text_.back() != ' ';
      // With "abcde" filling a field that waits when full, the cursor is still on the "e", so
      // Backspace must remove that and not the "d".
      if (!held_back) --cursor_;
      text_.erase(cursor_, 1) += ' ';
    } else if (key == keys::kDelete) {
      text_.erase(cursor_, 1) += ' ';
    } else if (key == keys::kLeft && cursor_ > 0) {
      --cursor_;
    } else if (key == keys::kRight && cursor_ < last()) {
      ++cursor_;
    } else if (key == keys::kHome) {
      cursor_ = 0;
    } else if (key == keys::kEnd) {
      // In a full field length() is one past the last cell, hence the cap.
      cursor_ = std::min(length(), last());
    } else if (key == keys::kAltC) {
      text_ = Blanks(initial_.size());
      cursor_ = 0;
    } else if (key == keys::kAltR) {
      text_ = initial_;
      // A host path may have grown beyond the initial text, which would leave the cursor outside
      // it.
      cursor_ = std::min(cursor_, last());
    } else if (key == keys::kInsert) {
      insert_ = !insert_;
    } else {
      return false;
    }
    return true;
  }

  const FieldOptions& options_;
  std::string initial_;
  // Must be declared before cursor_, whose initialiser calls last() and so needs this text built.
  std::string text_;
  size_t cursor_;
  bool insert_;
};

}  // namespace

std::optional<EditedField> EditField(Console& console, std::string_view text,
                                     const FieldOptions& options) {
  if (text.empty()) return EditedField{.cursor_column = options.cursor_column};

  const CursorShape shape_at_entry = console.frame().cursor_shape;
  FieldState field(text, options, shape_at_entry == CursorShape::kBlock);
  std::optional<int> exit_code;
  while (!exit_code) {
    console.PrintAt(options.place, field.visible(), options.edit_attr);
    console.SetCursorShape(field.insert() ? CursorShape::kBlock : CursorShape::kUnderline);
    console.Locate({options.place.row, field.cursor_column()});
    const std::optional<Key> key = console.WaitKey();
    if (!key) break;
    exit_code = field.Press(console, *key);
  }
  // An interrupted wait comes through here as well, so the final colours and the caller's cursor
  // shape are set even when nothing is returned.
  console.PrintAt(options.place, field.visible(), options.final_attr);
  console.SetCursorShape(shape_at_entry);
  if (!exit_code) return std::nullopt;
  return EditedField{field.text(), field.length(), *exit_code, field.cursor_column()};
}

}  // namespace quill
