// The state of one export run, which every step is handed.
// A step gives an error only for an unexpected failure; the run's other ends are noted here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "export/export_screen.h"
#include "platform/machine.h"
#include "shared/settings.h"
#include "toolkit/console.h"

namespace quill::out {

// The exit status tells the caller whether to dial out. The last event of a run decides it.
inline constexpr int kNothingSpooled = 0;
inline constexpr int kNewsOrBounce = 1;
inline constexpr int kMailSpooled = 2;

enum class Ending {
  kNone,
  kEsc,     // The conference in progress keeps its old pointer.
  kSignal,  // Its pointer is stored for the messages done.
  kError,   // The same; the error has been shown and reported.
};

struct ExportRun {
  bool ending_early() const { return ending != Ending::kNone; }

  // Reads one key, if there is one. False when that or a signal ends the run.
  bool PollKeys();
  // Raises and shows the two counters.
  void CountItem();
  // Shows and reports something that is passed over; the run goes on.
  void PassOver(const Error& error);
  // Reports an error that is already on the screen, and ends the run.
  void EndWithError(const Error& error);
  // The sound before some failures' messages, unless NOBEEP silences it.
  void Alert();

  Machine& machine;
  FileSystem& files;
  Console& console;
  ExportScreen& screen;
  const Settings settings;
  const std::vector<std::string> bounce_text;

  Ending ending = Ending::kNone;
  int exit_status = kNothingSpooled;
  int64_t conference_counter = 0;
  int64_t cumulative_counter = 0;
  bool unflushed = false;  // Jobs or bounces were written since the last flush.
  // A log that could not be written ends the run, but only once its message is marked as done.
  std::optional<Error> log_failure;
};

}  // namespace quill::out
