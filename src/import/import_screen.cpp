// Where everything stands on the import program's screen.
// The message base writer adds the message number, the elapsed time and its own status texts.
#include "import/import_screen.h"

#include <algorithm>
#include <array>
#include <chrono>

#include "platform/bytes.h"
#include "shared/numbers.h"
#include "shared/text.h"
#include "toolkit/status_screen.h"

namespace quill::in {
namespace {

// Draws the frames and labels once and then prints each value over the one before, at a fixed
// {row, column}. A shorter value has to cover a longer one, which is why many calls add trailing
// blanks, use a fixed number format or go through ShowInRow, which clears the row first. The
// object keeps no state but the console, and what was shown last lives only on the screen. The
// cursor is hidden for as long as the object lives.
constexpr std::chrono::seconds kReadingTime{5};

// The order is that of the rows from 3 on: articles in row 3, the total in 4, messages generated
// in 6, the conference in 7. A label that moves needs its new row in the matching Show method as
// well.
constexpr std::array<std::string_view, 6> kLabels{
    "Articles...........:      of:", "Cumulative Total............:",
    "PC Board Message Number.....:", "PCB Messages Generated......:",
    "PCB Conference Number.......:", "Total Processing Time.......:"};

// For text that is to begin in column 2 of a screen with a tab stop every eight columns.
std::string ExpandTabs(std::string_view text) {
  std::string expanded;
  for (const char c : text) {
    // The text starts one column in, hence the + 1. For "ab" and a tab, (2 + 1) % 8 is 3, so 5
    // blanks follow and the next character lands in column 9. A tab that is already on a stop
    // gives 8 blanks, never none.
    expanded += c == '\t' ? Blanks(8 - (expanded.size() + 1) % 8) : Concat(c);
  }
  return expanded;
}

}  // namespace

ImportScreen::ImportScreen(Console& console) : console_(console) {
  constexpr std::string_view kKeys =
      "<ESC>=Abort Now ALT-X=Graceful Shutdown ALT-N=Exit at end of batch";
  console_.CursorOff();
  DrawStatusFrames(console_, "Quill IN - Version 1.20.1", kLabels);
  console_.PrintAt({1, 36}, "Quill IN", kYellowOnBlue);
  console_.PrintAt({10, 5}, Concat(kRightTee, kKeys, kLeftTee), kLightGreen);
  // Prints the keys again over the green line, one column further in, so that only the two tees
  // stay green.
  console_.PrintAt({10, 6}, kKeys, kWhite);
}

ImportScreen::~ImportScreen() {
  console_.Locate({24, 1});
  console_.CursorOn();
}

void ImportScreen::ShowSite(std::string_view path) {
  // The ten blanks wipe the end of an earlier path that was up to ten characters longer.
  console_.PrintAt({17, 2}, Concat("Site:", path, Blanks(10)), kWhite);
}

void ImportScreen::ShowJobNumber(size_t number, size_t total) {
  console_.PrintAt({20, 2}, Concat("Batch #: ", number, " of ", total, Blanks(5)), kWhite);
}

void ImportScreen::ShowBadJob(std::string_view path) { console_.PrintLine(Concat(path, " BAD")); }

void ImportScreen::ShowDataNotFound(std::string_view path) {
  console_.PrintLineAt({12, 2}, path);
  console_.PrintLineAt({13, 2}, "Not Found");
  console_.Pause(kReadingTime);
}

void ImportScreen::ShowBatchFile(std::string_view path) { ShowInRow(18, "File:", path); }

void ImportScreen::ShowUnpacking() { ShowStatusText(console_, 2, "UnPacking"); }

void ImportScreen::ShowBlocksCopied(int64_t count) {
  constexpr int64_t kMostDots = 67;
  // The clamp keeps a negative count from becoming a huge string length. The dots begin in column
  // 11, just behind the "UnPacking" that starts in column 2, and 67 of them end in column 77.
  const auto dots = static_cast<size_t>(std::clamp<int64_t>(count, 0, kMostDots));
  console_.PrintAt({kStatusRow, 11}, std::string(dots, '.'), kWhite);
}

// The screen never scrolls, so the status line gets the last thing that the child said.
void ImportScreen::ShowChildOutput(std::string_view output) {
  // Trailing blanks and line ends go first, or the last field would be the empty one behind the
  // final line end.
  const std::string_view last_line = SplitFields(TrimRight(output, " \t\r\n"), kCrLf).back();
  // Tabs are expanded before the cut, because the width counts screen columns and not characters
  // of the output.
  console_.PrintLineAt({kStatusRow, 2}, ExpandTabs(last_line).substr(0, kStatusWidth));
}

void ImportScreen::ShowShellFailure(const Result<ChildOutcome>& outcome) {
  // A child that ran has no error to show, so the text says "No error" and its exit status follows
  // in a line of its own.
  const Error error = outcome.ok() ? Error{"", "No error"} : outcome.error();
  console_.Clear();
  console_.PrintLine("MhECODE:" + NumberText(error.code));
  console_.PrintLine("Text:" + error.reason);
  if (outcome.ok()) console_.PrintLine("Program Error:" + NumberText(outcome->exit_status));
  console_.Pause(kReadingTime);
}

std::string ImportScreen::StatusLine() const {
  // Reads the text back from the screen, so it has to be called before ClearStatusLine or another
  // status text replaces what is wanted.
  return console_.ReadScreenText({kStatusRow, 2}, 76);
}

void ImportScreen::ClearStatusLine() { ClearFramedRow(console_, kStatusRow); }

void ImportScreen::ShowArticleCount(int64_t count) {
  // SurveyBatch calls this once per article and once more at the end, so a repaint is asked for
  // only if one is due.
  console_.PrintAt({3, 34}, FormatNumber(count, "#####,"), kWhite);
  console_.RepaintIfDue();
}

void ImportScreen::ShowCumulativeCount(int64_t count) {
  console_.PrintAt({4, 34}, FormatNumber(count, "#####,"), kWhite);
}

void ImportScreen::ShowArticleNumber(int64_t number) {
  console_.PrintAt({3, 22}, FormatNumber(number, "####"), kWhite);
}

void ImportScreen::ShowProcessing(bool oversized) {
  ShowStatusText(console_, 33, "Processing...", oversized ? kYellow : kWhite);
}

void ImportScreen::ShowMailTo(std::string_view recipient) {
  console_.PrintAt({11, 2}, Concat("Mail To: ", recipient, Blanks(10)), kWhite);
}

void ImportScreen::ShowHeader(const ArticleHeader& header) {
  // A header that the article lacks leaves its row as it stands. The limits keep label and value
  // inside the frame: "From:" and 72 characters take columns 2 to 78.
  if (header.newsgroups) ShowInRow(11, "Newsgroup:", Slice(*header.newsgroups, 0, 65));
  if (header.from) ShowInRow(12, "From:", Slice(header.from->name, 0, 72));
  if (header.organization) ShowInRow(13, "Organization:", Slice(*header.organization, 0, 60));
  if (header.subject) {
    // A subject of 69 characters is shown in full and fills the row up to column 78; one of 70 or
    // more is cut to 65.
    ShowInRow(14, "Subject:", Slice(*header.subject, 0, header.subject->size() < 70 ? 69 : 65));
  }
  if (header.date) ShowInRow(15, "Date:", *header.date);
}

void ImportScreen::ShowTableStatus(const TableError& error) {
  console_.PrintAt({1, 50}, "DBF Status:" + NumberText(error.number()), kWhite);
}

void ImportScreen::ShowConference(std::string_view conf_num) {
  console_.PrintAt({7, 34}, FormatNumber(ReadInteger(conf_num), "##,###"), kWhite);
}

// Padded to six characters, as wide as the number format in ShowConference, since both use the
// same place and must cover each other.
void ImportScreen::ShowJunk() { console_.PrintAt({7, 34}, "  JUNK", kLightRed); }

void ImportScreen::ShowMessageBase(std::string_view path) {
  console_.PrintAt({16, 2}, Concat("Message Base:", path), kWhite);
}

void ImportScreen::ShowMessagesGenerated(int64_t count) {
  console_.PrintAt({6, 34}, FormatNumber(count, "##,###"), kWhite);
}

void ImportScreen::ShowArchiving() {
  console_.PrintAt({kStatusRow, 2}, Concat(Blanks(32), "Archiving", Blanks(32)), kLightGreen);
}

void ImportScreen::ShowNoJunkRow(const TableError& error) {
  Alert();
  console_.PrintLineAt({20, 4},
                       Concat(NumberText(error.number()), "  |", ErrorMsg(error.status), '|'));
  console_.PrintAt({kStatusRow, 10}, "ERROR - NO JUNK CONFERENCE DEFINED - RUN GRPEDIT!",
                   kLightRed);
}

void ImportScreen::ShowNoEmailRow() {
  Alert();
  console_.PrintAt({kStatusRow, 10}, "ERROR - NO EMAIL CONFERENCE DEFINED - RUN GRPEDIT!",
                   kLightRed);
}

void ImportScreen::ShowFailure(const Error& error) { ShowStatusFailure(console_, error); }

void ImportScreen::ShowExitPending() { console_.PrintAt({1, 68}, "Exit Pending", kBlueOnGrey); }

void ImportScreen::ShowAbort() { console_.PrintLineAt({kStatusRow, 37}, "ABORT"); }

void ImportScreen::ShowGracefulShutdown() {
  console_.PrintLineAt({kStatusRow, 37}, "Graceful Shutdown");
  // Painted now, without waiting until a repaint is due.
  console_.Repaint();
}

void ImportScreen::ShowWritingLogs() { ShowStatusText(console_, 30, "    Writing Logs"); }

void ImportScreen::ShowCompleted() { ShowStatusText(console_, 30, "Processing Completed"); }

void ImportScreen::Alert() { console_.Tone(1000, 1); }

void ImportScreen::ShowInRow(int row, std::string_view label, std::string_view value) {
  ClearFramedRow(console_, row);
  console_.PrintAt({row, 2}, Concat(label, value), kWhite);
}

}  // namespace quill::in
