// The cell screen and what the operator types into: field editor, form, message box and tag list.
// Keys are scripted, and the screen is read back cell by cell.
#include "tests/support/board_test.h"
#include "toolkit/field_editor.h"
#include "toolkit/form.h"
#include "toolkit/windows.h"

namespace quill::test {
namespace {

using namespace keys;

class WidgetsTest : public ::testing::Test {
 protected:
  // This reads the console's own frame, painted or not, while FakeMachine::Row reads the last one
  // painted.
  std::string Row(int row) const { return RowText(console.frame(), row); }
  void Script(const std::vector<Key>& script) {
    for (const Key key : script) fake.Press(key);
  }

  FakeMachine fake{"/"};
  // The console is built on the machine, so `fake` has to be declared before it.
  Console console{fake.machine};
};

TEST_F(WidgetsTest, BoxesLeaveTheirInsideAndTheScreenEdgeAlone) {
  console.PrintAt({2, 1}, "abcd", kYellow);
  console.DrawBox({1, 1, 3, 4}, 3, kKeepAttr);
  // This box reaches past both edges of the screen; only columns 79 and 80 of row 24 remain of it.
  console.DrawBox({24, 79, 40, 90}, '*', kWhite);
  EXPECT_EQ(Row(1), "\xD5\xCD\xCD\xB8");
  // The side walls replace "a" and "d", while "bc" inside stays. kKeepAttr leaves the wall its
  // yellow, which is checked below.
  EXPECT_EQ(Row(2), Concat('\xB3', "bc", '\xB3'));
  EXPECT_EQ(Row(3), "\xD4\xCD\xCD\xBE");
  EXPECT_EQ(console.frame().at({2, 1}).attr, kYellow);
  EXPECT_EQ(Row(24), Blanks(78) + "**");
  // Foreground 17 is 16 + 1, and its 16 turns into the top bit: 128 + 2 * 16 + 1 = 161.
  EXPECT_EQ(ColorAttr(17, 2), 161);
}

TEST_F(WidgetsTest, APauseEndsOnAKeyAndKeepsIt) {
  console.Pause(std::chrono::seconds(3));
  EXPECT_EQ(fake.elapsed, std::chrono::seconds(3));
  fake.Type("x");
  console.Pause(std::chrono::seconds(3));
  EXPECT_EQ(console.PollKey(), Key{'x'});

  // Without a terminal neither a pause nor a tone moves the clock. The total is still the three
  // seconds of the first pause, which also shows that the second ended at once.
  fake.machine.terminal = nullptr;
  console.Pause(std::chrono::seconds(3));
  console.Tone(1000, 1);
  EXPECT_EQ(fake.elapsed, std::chrono::seconds(3));
}

TEST_F(WidgetsTest, FieldEditor) {
  const struct {
    std::string text;
    std::vector<Key> script;
    std::string result;
    // The code of the key that ended the edit, negative for keys such as the arrows. In the third
    // case the typed character itself ends it, by filling the last cell.
    int exit_code;
    // A column of the screen, not of the field, which starts at 10: after "ab" the cursor is at
    // 12. In the fourth case Backspace takes "b", Delete takes "c", and a Backspace at the first
    // column leaves the field with 8.
    int cursor;
    // The last case drops "x" and the blank but keeps "1", "e" and "-", so the cursor ends at 13.
    bool numeric = false;
  } cases[] = {
      {"     ", {{'a'}, {'b'}, kEnter}, "AB   ", 13, 12},
      {"abcde", {kInsert, {'x'}, kTab}, "XABCD", 9, 11},
      {"abcd ", {kEnd, {'x'}}, "ABCDX", 'X', 14},
      {"abcde", {kRight, kRight, kBackspace, kDelete, kHome, kBackspace}, "ADE  ", 8, 10},
      {"abcde", {kLeft}, "ABCDE", -75, 10},
      {"abcde", {kEnd, kRight}, "ABCDE", -77, 14},
      {"abc  ", {kAltC, {'z'}, kAltR, kF1}, "ABC  ", -59, 11},
      {"     ", {{'1'}, {'x'}, {' '}, {'e'}, {'-'}, kEsc}, "1E-  ", 27, 13, true},
  };
  for (const auto& c : cases) {
    Script(c.script);
    const EditedField field =
        EditField(console, c.text, {.place = {3, 10}, .numeric = c.numeric, .upper_case = true})
            .value();
    EXPECT_EQ(field.text, c.result);
    EXPECT_EQ(field.exit_code, c.exit_code) << c.result;
    EXPECT_EQ(field.cursor_column, c.cursor) << c.result;
    EXPECT_EQ(console.frame().at({3, 14}).attr, kYellow);
    EXPECT_EQ(console.frame().cursor_shape, CursorShape::kUnderline);
  }
  // With waits_when_full a full field does not end the edit: Backspace frees the last cell for
  // "z", and Enter finishes.
  fake.Type("abcde").Press(kBackspace).Type("z\r");
  EXPECT_EQ(EditField(console, "   ", {.waits_when_full = true}).value().text, "abz");
  // The script is empty by now, so the reads find nothing until the fake machine sets `stop`.
  EXPECT_FALSE(EditField(console, "  ", {}).has_value()) << "a signal is no answer";
}

TEST_F(WidgetsTest, FormMovesEditsAndRefusesWhatDoesNotFit) {
  Form form{{{{1, 1}, 4, "ab"}, {{2, 1}, 1, "No", "YN"}, {{3, 1}, 5, "hello"}}};
  // "e" finds the first field full at "abcd", and "x" is not among the letters the second allows.
  fake.Press(kEnd).Type("cde").Press(kBackspace).Press(kEnter).Type("xY").Press(kDown);
  // "!" has no room in "hello" while inserting; Delete makes room for "J". Tab then goes round
  // from the last field to the first, and Shift-Tab comes back.
  fake.Press(kInsert).Type("!").Press(kDelete).Type("J").Press(kTab).Press(kShiftTab).Press(kF2);
  EXPECT_EQ(RunForm(console, form, std::array{kF2}), kF2);
  EXPECT_EQ(form.fields[0].value, "abc");
  EXPECT_EQ(form.fields[1].value, "Y");
  EXPECT_EQ(form.fields[2].value, "Jello");
  EXPECT_EQ(form.current, 2);
  // Right and F2 serve the first RunForm below, Delete and F2 the second. The cursor waits on the
  // "e" of "Jello" in between, so that is the letter deleted.
  for (const Key key : {kRight, kF2, kDelete, kF2}) fake.Press(key);
  RunForm(console, form, std::array{kF2});
  RunForm(console, form, std::array{kF2});
  EXPECT_EQ(form.fields[2].value, "Jllo") << "The cursor keeps its place while the form is left";
  // One bell for each refused key: "e", "x" and "!".
  EXPECT_EQ(fake.bells, 3);
}

TEST_F(WidgetsTest, LongValuesScrollAndStayWhole) {
  Form form{{{{1, 1}, 5, "0123456789"}, {.place = {2, 78}, .width = 4, .holds_path = true}}};
  fake.Press(kEnd).Type("X").Press(kTab).Type("/long/path").Press(kEsc);
  RunForm(console, form, std::array{kEsc});
  // All painted frames are searched, because the first field scrolls back to its start once it is
  // left.
  EXPECT_NE(fake.FrameShowing("789X"), nullptr);
  EXPECT_EQ(Row(1), "01234");
  // The field is four wide but starts at column 78, so three cells are on the screen: "th" and a
  // blank one after it.
  EXPECT_EQ(Row(2), Blanks(77) + "th");
  EXPECT_EQ(form.fields[0].value, "0123456789X");
  EXPECT_EQ(form.fields[1].value, "/long/path");
}

TEST_F(WidgetsTest, MessageBoxAnswersAndRestoresTheScreen) {
  console.PrintAt({12, 35}, "underneath", kWhite);
  const Frame before = console.frame();
  // "q" matches no button and is passed over, a button's first letter in either case chooses it,
  // and Esc gives "No".
  const std::pair<std::vector<Key>, std::string_view> cases[] = {{{kEnter}, "Yes"},
                                                                 {{kRight, kEnter}, "No"},
                                                                 {{{'q'}, {'n'}}, "No"},
                                                                 {{kEsc}, "No"},
                                                                 {{kLeft, {'Y'}}, "Yes"}};
  for (const auto& [script, answer] : cases) {
    Script(script);
    EXPECT_EQ(ShowMessageBox(console, {"Title", {std::string(100, 'x') + "end"}, {"Yes", "No"}}),
              answer);
    // Only the cells are compared, so the cursor may differ.
    EXPECT_EQ(console.frame().cells, before.cells);
  }
  // A word of 103 letters is wider than the screen, so it has to be broken, with its end still
  // shown.
  EXPECT_NE(fake.FrameShowing("xend"), nullptr);
}

TEST_F(WidgetsTest, TagListTogglesWithinItsEnds) {
  std::array<TagItem, 3> items{{{"a"}, {"b", true}, {"c"}}};
  // Up on the first item and the second Down on the last must stay put. If the list went round,
  // "c" would be tagged and then untagged, and "b" would keep its tag.
  Script({kUp, kSpace, kDown, kSpace, kDown, kDown, kSpace, kEsc});
  EXPECT_EQ(RunTagList(console, {1, 1, 5, 20}, items), kEsc);
  EXPECT_TRUE(items[0].tagged && !items[1].tagged && items[2].tagged);
}

}  // namespace
}  // namespace quill::test
