// The small steps that every phase of an export run takes.
// No failure that passes through here goes unreported.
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

void ExportRun::CountItems(int64_t count) {
  screen.ShowCounters(conference_counter += count, cumulative_counter += count);
}

void ExportRun::PassOver(const Error& error) {
  screen.ShowFailure(error);
  machine.report(error);
}

Status ExportRun::Both(const Status& first, const Status& second) {
  if (second.ok()) return first;
  if (!first.ok()) machine.report(first.error());
  return second;
}

void ExportRun::Alert() {
  if (!settings.no_beep) console.Bell();
}

}  // namespace quill::out
