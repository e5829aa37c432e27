// The form's keys. A key that would push a character out of a field is refused with the bell,
// so nothing is ever lost out of sight.
#include "toolkit/form.h"

#include <algorithm>
#include <utility>

#include "platform/bytes.h"
#include "platform/dos_path.h"

namespace quill {
namespace {

// Edits field values in place. RunForm makes a FieldVisit for each stop of the cursor, and
// InputLine uses a single one for a very wide field. In RunForm a key is tested first as an exit
// key, then by StepOf as a move to another field, and only then reaches FieldVisit::Press. Values
// are kept without trailing blanks while the cursor may stand beyond their end, so typing has to
// fill the gap.
constexpr size_t kLongestLine = 4096;
constexpr Attr kFieldAttr = kYellowOnBlue;
constexpr Attr kCurrentFieldAttr = kBlueOnGrey;

size_t VisibleWidth(const FormField& field) {
  // A field at column 71 has room for 80 - 71 + 1 = 10 cells. The column must lie on the screen,
  // as the result is cast to an unsigned type.
  const int room = kScreenColumns - field.place.column + 1;
  return std::min(field.width, static_cast<size_t>(room));
}

void DrawField(Console& console, const FormField& field, size_t scroll, Attr attr) {
  console.PrintAt(field.place, FitLeft(Slice(field.value, scroll), VisibleWidth(field)), attr);
}

// The cursor's visit to one field.
class FieldVisit {
 public:
  FieldVisit(FormField& field, size_t cursor)
      : field_(field),
        value_(field.value),
        overlong_(value_.size() > field.width),
        cursor_(cursor) {}

  size_t cursor() const { return cursor_; }
  bool at_start() const { return cursor_ == 0; }
  // In a field 10 wide, a value of 4 characters puts the end at cursor 9, and one of 12 puts it at
  // cursor 12, just behind the text.
  bool at_end() const { return cursor_ + 1 >= std::max(field_.width, value_.size() + 1); }

  void Draw(Console& console, bool insert, Attr attr) {
    // Behind a full field the cursor rests on the last character instead of scrolling it.
    const size_t shown_at = std::min(cursor_, capacity() - 1);
    const size_t width = VisibleWidth(field_);
    // Scrolls no further than it takes to keep the cursor in view: with 10 cells visible and the
    // cursor at 12, any scroll from 3 to 12 is left alone.
    scroll_ = std::clamp(scroll_, shown_at < width ? 0 : shown_at - width + 1, shown_at);
    DrawField(console, field_, scroll_, attr);
    console.SetCursorShape(insert ? CursorShape::kBlock : CursorShape::kUnderline);
    console.Locate({field_.place.row, field_.place.column + static_cast<int>(shown_at - scroll_)});
  }

  void Press(Console& console, Key key, bool& insert) {
    if (key.printable()) {
      if (!Type(key.character, insert)) console.Bell();
    } else if (key == keys::kInsert) {
      insert = !insert;
    } else {
      Edit(key);
    }
    // A blank typed at the end is cut off here, but the cursor has moved past it. After "a" and a
    // blank the value is "a" with the cursor at 2; typing "b" then pads the value to 2 and gives
    // "a b".
    value_.resize(TrimRight(value_, " ").size());
  }

 private:
  size_t capacity() const {
    if (field_.width == 1) return 1;  // What is typed there is the whole value.
    const bool unbounded = overlong_ || (field_.holds_path && IsHostPath(value_));
    return std::max(unbounded ? kLongestLine : field_.width, value_.size());
  }

  bool Type(char character, bool insert) {
    if (!field_.allowed.empty() && !Contains(field_.allowed, character)) return false;
    if (capacity() == 1) {
      // The cursor stays where it is, so the next character typed replaces this one.
      value_.assign(1, character);
      return true;
    }
    const bool pushes = insert && cursor_ < value_.size();
    // An insert before the end lengthens the value, so the value's size counts; otherwise only the
    // cursor's place does. A full value can therefore still be overwritten.
    if ((pushes ? value_.size() : cursor_) >= capacity()) return false;
    value_.resize(std::max(value_.size(), cursor_), ' ');
    value_.replace(cursor_++, pushes ? 0 : 1, 1, character);
    return true;
  }

  void Edit(Key key) {
    if (key == keys::kBackspace && (cursor_ > 0 || capacity() == 1)) {
      // In a field of width 1 the cursor stays at 0, and Backspace removes the character under it.
      cursor_ = std::max<size_t>(cursor_, 1) - 1;
      DeleteAtCursor();
    } else if (key == keys::kDelete) {
      // Behind a full field the cursor is drawn on the last character, so that is the one to
      // delete.
      cursor_ = std::min(cursor_, capacity() - 1);
      DeleteAtCursor();
    } else if (key == keys::kLeft && !at_start()) {
      --cursor_;
    } else if (key == keys::kRight && !at_end()) {
      ++cursor_;
    } else if (key == keys::kHome) {
      cursor_ = 0;
    } else if (key == keys::kEnd) {
      cursor_ = value_.size();
    }
  }

  void DeleteAtCursor() {
    if (cursor_ < value_.size()) value_.erase(cursor_, 1);
  }

  FormField& field_;
  std::string& value_;
  // Fixed when the visit begins: a value that was too long may still be typed past the width after
  // it has been shortened.
  bool overlong_;
  size_t cursor_;
  size_t scroll_ = 0;
};

// How many fields onward a key moves the cursor: 1, -1 or 0.
int StepOf(Key key, const FieldVisit& visit) {
  if (key == keys::kTab || key == keys::kEnter || key == keys::kDown) return 1;
  if (key == keys::kShiftTab || key == keys::kUp) return -1;
  if (key == keys::kRight && visit.at_end()) return 1;
  if (key == keys::kLeft && visit.at_start()) return -1;
  return 0;
}

}  // namespace

// The form needs at least one field, and form.current must be a valid index.
std::optional<Key> RunForm(Console& console, Form& form, std::span<const Key> exit_keys) {
  for (FormField& field : form.fields) {
    field.value.resize(TrimRight(field.value, " ").size());
    DrawField(console, field, 0, kFieldAttr);
  }
  const size_t count = form.fields.size();
  for (;;) {
    FormField& field = form.fields[form.current];
    // Only the first visit starts at the caller's cursor; fields entered later start at 0. The
    // place is written back on leaving, so another call resumes there.
    FieldVisit visit(field, std::exchange(form.cursor, 0));
    int step = 0;
    while (step == 0) {
      visit.Draw(console, form.insert, kCurrentFieldAttr);
      const std::optional<Key> key = console.WaitKey();
      if (!key || std::ranges::find(exit_keys, *key) != exit_keys.end()) {
        form.cursor = visit.cursor();
        console.CursorOn();
        return key;
      }
      step = StepOf(*key, visit);
      if (step == 0) visit.Press(console, *key, form.insert);
    }
    DrawField(console, field, 0, kFieldAttr);
    // Adding count - 1 steps back without going below zero: from field 0 of 5, (0 + 4) % 5 gives
    // 4.
    form.current = (form.current + (step > 0 ? 1 : count - 1)) % count;
  }
}

std::optional<std::string> InputLine(Console& console, Position place) {
  FormField field{.place = place, .width = kLongestLine};
  FieldVisit visit(field, 0);
  for (bool insert = false;;) {
    visit.Draw(console, insert, kWhite);
    const std::optional<Key> key = console.WaitKey();
    if (!key || *key == keys::kEnter) {
      console.CursorOn();
      // Enter on an empty line gives an empty string, which differs from the nothing of an
      // interrupted wait.
      return key ? std::optional(field.value) : std::nullopt;
    }
    visit.Press(console, *key, insert);
  }
}

}  // namespace quill
