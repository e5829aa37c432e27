// The state of one export run, which every step is handed.
// A failure that ends the run travels up as the step's result; only a request to end is noted here.
#pragma once

#include <cstdint>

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
};

// For a failure that has a screen or a message of its own, which is to stay in view.
inline Error Shown(Error error) {
  error.shown = true;
  return error;
}

struct ExportRun {
  bool ending_early() const { return ending != Ending::kNone; }

  // Reads one key, if there is one. False when that or a signal ends the run.
  bool PollKeys();
  // Raises and shows the two counters.
  void CountItems(int64_t count);
  // Shows and reports something that is passed over; the run goes on.
  void PassOver(const Error& error);
  // The outcome of two steps, of which the second had to be taken whatever became of the first.
  Status Both(const Status& first, const Status& second);
  // The sound before some failures' messages, unless NOBEEP silences it.
  void Alert();

  Machine& machine;
  FileSystem& files;
  Console& console;
  ExportScreen& screen;
  const Settings settings;

  Ending ending = Ending::kNone;
  int exit_status = kNothingSpooled;
  int64_t conference_counter = 0;
  int64_t cumulative_counter = 0;
  bool unflushed = false;  // Jobs or bounces were written since the last flush.
};

}  // namespace quill::out
