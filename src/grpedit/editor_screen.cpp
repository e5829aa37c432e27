// Where everything stands on the newsgroup editor's screen.
// Rows 6 to 18 hold the thirteen fields; rows 20 to 24 hold the menu, or a command's prompts.
#include "grpedit/editor_screen.h"

#include <algorithm>
#include <array>
#include <chrono>

#include "grpedit/help_file.h"
#include "platform/bytes.h"
#include "shared/numbers.h"
#include "toolkit/windows.h"

namespace quill::grpedit {
namespace {

using namespace std::chrono_literals;

// Paints the editor through one Console at fixed places and brings back the operator's answers.
// The constructor draws the frame, title and labels once; from then on ShowRow refreshes the
// values beside the labels, and ShowMenu and the prompts take turns on the rows below. Most
// prompts therefore start with ClearPrompts, and messages end with a pause, because the next menu
// or prompt wipes them. No table is touched here: answers go back as text or a key, and the caller
// decides what they mean.
constexpr int kFirstFieldRow = 6;
constexpr int kValueColumn = 29;
constexpr Attr kKeyLineAttr = ColorAttr(15, 1);

// Same order as kNewsgroupFields, because the constructor, ShowRow and FormFor each count rows
// down from kFirstFieldRow. Each label is 27 characters wide, so column 28 stays blank before the
// values at kValueColumn.
constexpr std::array<std::string_view, kNewsgroupFields.size()> kLabels{
    "PC Board Conference Number:", "USENET Newsgroup          :", "Moderated Newsgroup? (Y/N):",
    "Moderators email address  :", "Host for articles (opt)   :", "Default Distribution (opt):",
    "Conference Path           :", "Conference Name           :", "Archive Directory         :",
    "Archive Dir File          :", "Archive Flag              :", "Archive Prefix            :",
    "Block Flag                :"};

// ShowMenu highlights the character after each '[', so a bracket here must stand directly before a
// command's key. The keys themselves are bound in the command loop's own table, which has to agree
// with this text.
constexpr std::array<std::string_view, 3> kMenuLines{
    "[A]dd         [C]Names Import [D]elete           [E]dit          [F]lat File",
    "[G]en Inf File[N]ext          [P]revious         [Q]uit ",
    "[R]eport      [S]earch        [U]ndelete                         [#] Goto Rec#"};

// Four places, and more for a number that needs them.
std::string RecordNumberText(RecordNumber number) {
  // 7 becomes "   7", while 12345 keeps its five digits instead of being cut to four.
  const std::string digits = Concat(number);
  return FitRight(digits, std::max<size_t>(digits.size(), 4));
}

}  // namespace

EditorScreen::EditorScreen(Console& console) : console_(console) {
  constexpr std::string_view kTitle = "Quill Grp Edit - 1.00";
  console_.Clear();
  console_.DrawBox({1, 1, 5, 79}, kSingleFrame, kLightBlue);
  console_.PrintAt({2, (kScreenColumns - static_cast<int>(kTitle.size())) / 2}, kTitle, kWhite);
  int row = kFirstFieldRow;
  for (const std::string_view label : kLabels) console_.PrintAt({row++, 1}, label, kYellow);
}

void EditorScreen::ShowRecNo(RecordNumber number, RecordNumber count) {
  const std::string first = RecordNumberText(number) + " of ";
  // With four digits `first` is 8 characters, which would end at column 72, and the count stands
  // at 74. Six digits make it 10 characters and push the count to 75.
  const int count_column = std::max(74, 65 + static_cast<int>(first.size()));
  // Padded to 16 so that it wipes the old number and the old count, which is why the count must be
  // printed after it.
  console_.PrintAt({6, 65}, FitLeft(first, 16), kWhite);
  console_.PrintAt({6, count_column}, RecordNumberText(count), kWhite);
}

void EditorScreen::ShowRow(const NewsgroupRow& row, RecordNumber count) {
  ShowRecNo(row.number, count);
  // Both texts are 14 characters long, so either one covers the other completely.
  console_.PrintAt({6, 50}, row.record.deleted ? "Deleted Record" : "Active Record ",
                   row.record.deleted ? kLightBlue : kYellow);
  int screen_row = kFirstFieldRow;
  for (const NewsgroupField& field : kNewsgroupFields) {
    console_.PrintAt({screen_row++, kValueColumn}, row.record.*field.value, kWhite);
  }
}

void EditorScreen::ShowMenu() {
  ClearPrompts();
  // The rule goes first, since the Esc hint is printed over the middle of it.
  console_.PrintAt({19, 1}, std::string(79, kSingleLine), kLightBlue);
  console_.PrintAt({19, 26}, "[Esc to Abort Edit or Entry]", kYellow);
  int row = 20;
  for (const std::string_view line : kMenuLines) {
    console_.PrintAt({row, 2}, line, kWhite);
    // The line starts at column 2, so index i stands at column 2 + i: in "[A]dd" the A has index 1
    // and is printed again at column 3. Starting at 1 keeps line[i - 1] within the line.
    for (size_t i = 1; i < line.size(); ++i) {
      if (line[i - 1] != '[') continue;
      console_.PrintAt({row, 2 + static_cast<int>(i)}, line.substr(i, 1), kLightCyan);
    }
    ++row;
  }
  console_.PrintAt({24, 1},
                   "[F1] Help     [F2] Save Edit    [PgDn] Next Record    [PgUp] Previous Record  ",
                   kKeyLineAttr);
}

// Row 23 is the one the menu leaves free, between its three lines and the key line on row 24. The
// key comes back as typed; the command loop turns it to upper case and takes no key at all as Esc.
std::optional<Key> EditorScreen::AskCommand() {
  console_.PrintAt({23, 2}, "Your Choice:", kWhite);
  console_.Locate({23, 14});
  console_.CursorOn();
  return console_.WaitKey();
}

void EditorScreen::ShowStatus(const TableError& error, std::string_view procedure) {
  ShowMessageBox(console_, {.title = "GrpEdit Message",
                            .lines = {std::string(ErrorMsg(error.status)),
                                      "Status:" + NumberText(error.number()),
                                      "Error:" + NumberText(error.code), std::string(procedure)},
                            .buttons = {"OK"},
                            .style = {kSingleFrame, kLightGreen, kWhite}});
}

void EditorScreen::ShowFailure(const Error& error) {
  console_.Bell();
  ClearPrompts();
  // The prefix takes 8 columns and the description at most 70, so the text ends by column 79. A
  // longer description loses its beginning, not its end.
  console_.PrintAt({22, 2}, Concat("ERROR - ", LastChars(error.Describe(), 70)), kLightRed);
  console_.Pause(5s);
}

// The fields must keep the order of kNewsgroupFields, because saving matches them to the record by
// index. Trailing blanks are trimmed on both sides of that comparison, so an untouched field keeps
// its stored padding. The conference number also loses its leading blanks here, and saving fits it
// to the right again.
Form EditorScreen::FormFor(const NewsgroupRecord& record) {
  Form form;
  int row = kFirstFieldRow;
  for (const NewsgroupField& field : kNewsgroupFields) {
    form.fields.push_back(
        {{row++, kValueColumn}, field.width, std::string(TrimRight(record.*field.value))});
  }
  // Behind its leading blanks, the old number would join the one typed over it.
  form.fields.front().value = TrimBlanks(record.conf_num);
  return form;
}

void EditorScreen::ShowHelp(std::string_view page) {
  std::array<std::string_view, kHelpLines> lines;
  // The page is one run of text without line breaks: line i is the kHelpWidth characters that
  // start at i * kHelpWidth.
  for (size_t i = 0; i < lines.size(); ++i) lines.at(i) = Slice(page, i * kHelpWidth, kHelpWidth);
  ShowHelpPage(console_,
               {{5, 2, 22, 54}, 3, " Quill GrpEdit Help ", {.frame_attr = ColorAttr(11, 1)}},
               lines);
}

void EditorScreen::ShowDuplicate(Duplicate occasion) {
  constexpr std::string_view kStart = "ERROR - Attempted to add duplicate newsgroup.  ";
  // The message after an edit needs two rows, the others one. Only those rows are cleared, before
  // and after.
  const int first_row = occasion == Duplicate::kOnEdit ? 21 : 22;
  console_.Bell();
  console_.ClearBox({first_row, 1, 22, 79}, kWhite);
  if (occasion == Duplicate::kOnEdit) {
    console_.PrintAt({21, 2}, Concat(kStart, "Record has been added but "), kLightRed);
    console_.PrintAt({22, 2},
                     "with deleted status.  Delete dupe newsgroup then activate this record #",
                     kLightRed);
  } else {
    const bool adding = occasion == Duplicate::kOnAdd;
    console_.PrintAt({22, 2},
                     Concat(kStart, adding ? "Delete old entry first!" : "Edit this entry first!"),
                     kLightRed);
  }
  console_.Pause(6s);
  // Cleared here and not left to ShowMenu, because adding goes straight on to the next new row
  // without showing the menu again.
  console_.ClearBox({first_row, 1, 22, 79}, kWhite);
}

std::optional<std::string> EditorScreen::AskRecordNumber() {
  ClearPrompts();
  console_.PrintAt({22, 2}, "Record to Seek:", kWhite);
  return InputLine(console_, {22, 17});
}

void EditorScreen::ShowInvalidRecordNumber() {
  console_.PrintAt({22, 2}, "Error - Invalid Record Number", kLightRed);
  console_.Pause(3s);
}

std::optional<std::string> EditorScreen::AskSearchText() {
  ClearPrompts();
  console_.PrintAt({22, 2}, "Please enter text for scan:", kWhite);
  // AskField trims the answer, so blanks typed before or after the text take no part in the
  // search.
  return AskField(45, {.place = {22, 29}, .waits_when_full = true});
}

void EditorScreen::ShowSearchProgress(RecordNumber number) {
  // Ten columns wide, so that a shorter number leaves no digits of an earlier one behind.
  console_.PrintAt({18, 70}, FitLeft(RecordNumberText(number), 10), kWhite);
  console_.RepaintIfDue();
}

bool EditorScreen::AskContinueScan() {
  ClearPrompts();
  console_.PrintAt({22, 2}, "Continue Scan (Y/N)?", kWhite);
  console_.Locate({22, 22});
  // No answer compares unequal to 'Y', so a signal ends the scan just as N does.
  return console_.WaitKeyFromList("YN") == 'Y';
}

std::optional<std::string> EditorScreen::AskActiveFile() {
  ClearPrompts();
  console_.PrintAt({20, 1}, "This function will import a section of a UNIX Active File",
                   kLightBlue);
  console_.PrintAt({21, 1}, "Enter the path and filename for the file to be read:", kLightBlue);
  // Calls EditField itself because AskField drops the exit key, and here Esc has to be told apart
  // from an answer. The text is returned without AskField's trimming.
  const std::optional<EditedField> field = EditField(
      console_, Blanks(40),
      {.place = {22, 1}, .upper_case = true, .waits_when_full = true, .holds_path = true});
  if (!field || field->exit_code == keys::kEsc.character) return std::nullopt;
  return field->text;
}

void EditorScreen::ShowActiveFileNotFound(std::string_view typed) {
  ClearPrompts();
  console_.PrintAt({20, 1}, "Sorry, I can't find that file.  You entered :", kLightBlue);
  console_.PrintAt({21, 1}, typed, kLightBlue);
  console_.Pause(5s);
}

std::optional<std::string> EditorScreen::AskStartNumber() {
  ClearPrompts();
  console_.PrintAt({21, 1}, "Number PC Board Conferences from Starting Number:", kLightBlue);
  // Esc does not cancel at this question: AskField returns whatever the field holds.
  return AskField(5, {.place = {21, 51}, .numeric = true, .upper_case = true});
}

void EditorScreen::ShowLinesRead(int64_t count) {
  console_.CursorOff();
  console_.PrintAt({22, 5}, "Records Processed:" + NumberText(count), kWhite);
  console_.RepaintIfDue();
}

void EditorScreen::ShowImported(int64_t conference, std::string_view newsgroup) {
  // The 30 blanks wipe the tail of a longer newsgroup printed before. Row 23 leaves the running
  // count of ShowLinesRead on row 22 alone.
  console_.PrintAt({23, 5}, Concat("Conf: ", NumberText(conference), ' ', newsgroup, Blanks(30)),
                   kWhite);
}

std::optional<std::string> EditorScreen::AskCnamesPath() {
  ClearPrompts();
  console_.PrintAt({22, 2}, "Path to CNAMES.@@@:", kWhite);
  return InputLine(console_, {22, 22});
}

void EditorScreen::ShowCnamesNotFound(std::string_view path) {
  console_.Bell();
  // Printed over the prompt without clearing. The path now starts at column 25 instead of 22, so
  // it covers the whole of the same path as typed.
  console_.PrintAt({22, 2}, Concat("ERROR - File Not Found:", path), kLightRed);
  console_.Pause(3s);
}

std::optional<std::string> EditorScreen::AskReportPath() {
  ClearPrompts();
  console_.PrintAt({20, 1}, "Choose by number: (1) LPT1: (2) LPT2: (3) [filename]:", kWhite);
  console_.Locate({20, 55});
  const std::optional<char> choice = console_.WaitKeyFromList("123");
  if (!choice) return std::nullopt;
  // Choices 1 and 2 return "LPT1" and "LPT2", without the colon that the prompt shows.
  if (*choice != '3') return Concat("LPT", *choice);
  console_.PrintAt({21, 5}, "FileName:", kWhite);
  return AskField(40, {.place = {21, 15},
                       .upper_case = true,
                       .waits_when_full = true,
                       .holds_path = true,
                       .edit_attr = kWhite});
}

void EditorScreen::ShowIntroProgress(std::string_view newsgroup) {
  // Adds no blanks of its own, so a shorter newsgroup covers a longer one only if it arrives
  // padded.
  console_.PrintAt({22, 10}, newsgroup, kLightCyan);
  console_.RepaintIfDue();
}

// Through the last column, which a long path or newsgroup may have reached.
void EditorScreen::ClearPrompts() { console_.ClearBox({20, 1, 24, kScreenColumns}, kWhite); }

// Whichever key ends the field, its text is the answer.
std::optional<std::string> EditorScreen::AskField(size_t width, const FieldOptions& options) {
  // The field starts blank, so one left untouched gives an empty string. Nothing at all comes back
  // only when EditField gives no field, and callers must keep the two apart.
  const std::optional<EditedField> field = EditField(console_, Blanks(width), options);
  if (!field) return std::nullopt;
  return std::string(TrimBlanks(field->text));
}

}  // namespace quill::grpedit
