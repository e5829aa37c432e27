// The small steps that every phase of an export run takes.
// Whatever is shown as a failure here is also reported on standard error.
#include "export/export_run.h"

namespace quill::out {

bool ExportRun::PollKeys() {
  if (machine.stop_requested()) {
    ending = Ending::kSignal;
  } else if (console.PollKey() == keys::kEsc) {
    ending = Ending::kEsc;
  }
  return !ending_early();
}

void ExportRun::CountItem() { screen.ShowCounters(++conference_counter, ++cumulative_counter); }

void ExportRun::PassOver(const Error& error) {
  screen.ShowFailure(error);
  machine.report(error);
}

void ExportRun::EndWithError(const Error& error) {
  machine.report(error);
  ending = Ending::kError;
}

void ExportRun::Alert() {
  if (!settings.no_beep) console.Bell();
}

}  // namespace quill::out
