// The order of a run: settings, screen, pointer file, table, news pass, mail pass.
// Each phase can end the run, and every end goes through FinishExportRun().
#include "export/start_up.h"

#include <algorithm>
#include <utility>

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
    return Shown(table.error());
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
  ASSIGN_OR_RETURN(const bool has_pointers, run.files.FileFound(kPointerFile));
  if (!has_pointers) RETURN_IF_ERROR(GeneratePointerFile(run));
  if (run.ending_early()) return {};

  ASSIGN_OR_RETURN(PointerFile pointers, PointerFile::Open(run.files));
  const Status passes = RunPasses(run, mail_only, pointers);
  return run.Both(passes, pointers.Flush());
}

Result<int> FinishExportRun(ExportRun& run, const Status& status) {
  run.screen.ShowEnd(!status.ok());
  if (status.ok()) return run.exit_status;
  if (!status.error().shown) {
    run.screen.ShowFailure(status.error());
    return status.error();
  }
  // Such an end was foreseen. 1 and 2 stay, since they tell the caller of something to send.
  run.machine.report(status.error());
  return run.exit_status == kNothingSpooled ? kExitFailure : run.exit_status;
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
  ExportRun run{machine, machine.files, console, screen, *std::move(settings)};
  return FinishExportRun(run, Run(run));
}

}  // namespace quill::out
