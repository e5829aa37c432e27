// The order of a run: settings, screen, pointer file, table, news pass, mail pass.
// Each phase can end the run, and every end goes through FinishExportRun().
#include "export/start_up.h"

#include <algorithm>
#include <utility>

#include "export/bounce.h"
#include "export/export_run.h"
#include "export/generate_pointers.h"
#include "export/walk.h"
#include "platform/bytes.h"

namespace quill::out {
namespace {

bool WantsMailOnly(const std::vector<std::string>& arguments) {
  return std::ranges::any_of(
      arguments, [](const std::string& argument) { return Contains(UpperCase(argument), "/M"); });
}

Status RunPasses(ExportRun& run, bool mail_only, PointerFile& pointers) {
  const StepResult<NewsgroupTable> table = NewsgroupTable::Open(run.files, OpenMode::kRead);
  if (!table.ok()) {
    run.screen.ShowTableError(table.error());
    run.EndWithError(table.error());
    return {};
  }
  if (!mail_only) RETURN_IF_ERROR(RunNewsPass(run, *table, pointers));
  return run.ending_early() ? Status() : RunMailPass(run, *table, pointers);
}

Status Run(ExportRun& run) {
  run.screen.DrawFixedParts();
  // Two runs would send the same messages, and take the same job numbers for different ones.
  ASSIGN_OR_RETURN(const Descriptor claim, run.files.Claim(Role::kExport));
  const bool mail_only = WantsMailOnly(run.machine.arguments);
  if (mail_only) run.screen.ShowMailOnly();
  if (!run.files.FileFound(kPointerFile)) RETURN_IF_ERROR(GeneratePointerFile(run));
  if (run.ending_early()) return {};

  ASSIGN_OR_RETURN(PointerFile pointers, PointerFile::Open(run.files));
  const Status passes = RunPasses(run, mail_only, pointers);
  Status flushed = pointers.Flush();
  RETURN_IF_ERROR(passes);
  return flushed;
}

Result<int> FinishExportRun(ExportRun& run, const Status& status) {
  const bool error = !status.ok() || run.ending == Ending::kError;
  run.screen.ShowEnd(error);
  if (!status.ok()) {
    run.screen.ShowFailure(status.error());
    return status.error();
  }
  // 1 and 2 stay even after an error, since they tell the caller that there is something to send.
  return error && run.exit_status == kNothingSpooled ? kExitFailure : run.exit_status;
}

}  // namespace

Result<int> ExportStartUp(Machine& machine) {
  Console console(machine);
  ExportScreen screen(console, machine.clock);
  ASSIGN_OR_RETURN(std::optional<Settings> settings, LoadSettings(machine.files));
  if (!settings) {
    ReportMissingSettings(machine, console);
    screen.ShowEnd(true);
    return kExitFailure;
  }
  std::vector<std::string> bounce_text = LoadBounceText(machine.files, *settings);
  ExportRun run{machine, machine.files,        console,
                screen,  *std::move(settings), std::move(bounce_text)};
  return FinishExportRun(run, Run(run));
}

}  // namespace quill::out
