// The export program's status screen and its error screens.
// This is the only part of the program that knows rows, columns and colours.
#pragma once

#include <cstdint>
#include <string_view>

#include "export/draft.h"
#include "export/pointer_file.h"
#include "platform/clock.h"
#include "shared/newsgroup_table.h"
#include "toolkit/console.h"

namespace quill::out {

class ExportScreen {
 public:
  ExportScreen(Console& console, Clock& clock) : console_(console), clock_(clock) {}

  void DrawFixedParts();
  void ShowMailOnly();

  // Generating the pointer file.
  void ShowGenerating();
  void ShowGeneratedPointer(std::string_view path, const PointerRecord& record);
  void ClearStatusLine();

  // The walk.
  void ShowConferenceNumber(int64_t number);
  void ShowConferenceName(std::string_view name);
  void ShowMessageNumber(int64_t number);
  void ShowCounters(int64_t conference, int64_t cumulative);
  void ShowElapsed();
  void ShowSkipping();
  void ShowReading();
  void ShowProcessing();
  void ShowItem(const Draft& draft, std::string_view recipient);

  // Failures.
  void ShowFailure(const Error& error);
  void ShowMissingIndex(std::string_view path);
  void ShowTableError(const StepError& error);
  void ShowMissingConference(std::string_view path);
  void ShowNoEmailConference();

  // After an error the status line is left alone, so that nothing says the run went well.
  void ShowEnd(bool after_error);

 private:
  void ShowItemRow(int row, std::string_view text);

  Console& console_;
  Clock& clock_;
};

}  // namespace quill::out
