// Where everything stands on the export program's screen.
// For a bounce, the message base writer adds its own status texts.
#include "export/export_screen.h"

#include <array>
#include <chrono>

#include "platform/bytes.h"
#include "shared/dates.h"
#include "shared/numbers.h"
#include "toolkit/status_screen.h"

namespace quill::out {
namespace {

using namespace std::chrono_literals;

// The order is that of rows 3 to 8, where the methods below print the values, so a label and its
// value have to move together.
constexpr std::array<std::string_view, 6> kLabels{
    "Total Articles This Conf:", "Cumulative Total........:", "PC Board Message Number.:",
    "PCB Conference Name.....:", "PCB Conference Number...:", "Total Processing Time...:"};

// A step other than the two opens gets the general heading.
std::string_view HeadingFor(TableStep step) {
  if (step == TableStep::kOpenDBF) return ".DBF Error";
  return step == TableStep::kOpenNDX ? ".NDX Error" : ".DBF Status Error";
}

}  // namespace

void ExportScreen::DrawFixedParts() {
  DrawStatusFrames(console_, "QuillOut - Version 1.21", kLabels);
  console_.PrintAt({1, 35}, "Quill Out", kYellowOnBlue);
}

void ExportScreen::ShowMailOnly() {
  console_.PrintAt({kStatusRow, 36}, "MAIL ONLY", kWhite);
  console_.Pause(1s);
}

void ExportScreen::ShowGenerating() {
  ShowStatusText(console_, 26, "Generating new QUILL.PTR file");
}

void ExportScreen::ShowGeneratedPointer(std::string_view path, const PointerRecord& record) {
  // The blanks wipe what a longer path left behind, up to 12 characters: a path of 20 after one of
  // 30 leaves 10 to cover.
  console_.PrintAt({12, 2}, Concat("Conf Path:", path, Blanks(12)), kKeepAttr);
  console_.PrintAt({13, 2}, Concat("High Pointer:", record.high_pointer_field(), Blanks(5)),
                   kKeepAttr);
}

void ExportScreen::ClearStatusLine() { ClearFramedRow(console_, kStatusRow); }

// The values in this column of the screen end in column 39 whatever their width: six characters
// from column 34 here, seven from 33 for the message number, 13 from 27 for the name.
void ExportScreen::ShowConferenceNumber(int64_t number) {
  console_.PrintAt({7, 34}, FormatNumber(number, "##,###"), kWhite);
}

void ExportScreen::ShowConferenceName(std::string_view name) {
  console_.PrintAt({6, 27}, FitRight(TrimBlanks(name), 13), kWhite);
}

void ExportScreen::ShowMessageNumber(int64_t number) {
  console_.PrintAt({5, 33}, FormatNumber(number, "###,###"), kWhite);
}

// Takes totals and not increments; ExportRun::CountItems() raises both counters before it calls.
void ExportScreen::ShowCounters(int64_t conference, int64_t cumulative) {
  console_.PrintAt({3, 34}, FormatNumber(conference, "##,###"), kWhite);
  console_.PrintAt({4, 34}, FormatNumber(cumulative, "##,###"), kWhite);
}

void ExportScreen::ShowElapsed() {
  console_.PrintAt({8, 33}, LastChars(ElapsedText(clock_), 7), kWhite);
}

void ExportScreen::ShowSkipping() { console_.PrintAt({kStatusRow, 2}, "Skipping", kWhite); }

void ExportScreen::ShowReading() { ShowStatusText(console_, 2, "Reading..."); }

void ExportScreen::ShowProcessing() { ShowStatusText(console_, 33, "Processing..."); }

void ExportScreen::ShowItem(const Draft& draft, std::string_view recipient) {
  const std::string subject = "Subject: " + draft.slots.subject;
  console_.PrintAt({11, 2}, Concat("From: ", draft.message.address_user, Blanks(14)), kKeepAttr);
  if (draft.kind() == ItemKind::kArticle) {
    ShowItemRow(12, subject);
    // A mail shown before has its subject in this row, and an article has nothing to put there.
    ClearFramedRow(console_, 13);
    ShowStatusText(console_, 68, "Writing...");
  } else {
    ShowItemRow(12, Concat("To: ", recipient));
    ShowItemRow(13, subject);
  }
  console_.RepaintIfDue();
}

void ExportScreen::ShowFailure(const Error& error) { ShowStatusFailure(console_, error); }

void ExportScreen::ShowMissingIndex(std::string_view path) {
  ShowStatusText(console_, 2, Concat("Error:", path, " does not exist!"));
  console_.Pause(5s);
}

// Replaces the whole status screen with plain lines. The number is the status's own value, so
// kReadFailed shows as "Error Code:102".
void ExportScreen::ShowTableError(const StepError& error) {
  console_.Bell();
  console_.Clear();
  console_.PrintLine(HeadingFor(error.step));
  console_.PrintLine(Concat("Error Code:", NumberText(error.number()), ' '));
  console_.PrintLine(ErrorMsg(error.status));
}

void ExportScreen::ShowMissingConference(std::string_view path) {
  console_.Clear();
  console_.PrintLine(Concat("The Conference:", path));
  console_.PrintLine("Cannot be found.  Please double check you .ini file and your conf file");
}

// Unlike the two error screens above, this one does not clear, so its lines join what is already
// on the screen.
void ExportScreen::ShowNoEmailConference() {
  console_.Bell();
  console_.PrintLine("no email conference defined!!!!!");
  console_.PrintLine("aborting....");
}

void ExportScreen::ShowEnd(bool after_error) {
  // Five characters from column 35 end where the seven of ShowElapsed() do; columns 33 and 34 keep
  // what was there.
  console_.PrintAt({8, 35}, LastChars(ElapsedText(clock_), 5), kWhite);
  if (!after_error) ShowStatusText(console_, 30, "Processing Completed");
}

// The text is fitted to columns 2 to 68, so that a short one covers all of a longer one before it.
void ExportScreen::ShowItemRow(int row, std::string_view text) {
  console_.PrintAt({row, 2}, FitLeft(text, 67), kKeepAttr);
}

}  // namespace quill::out
