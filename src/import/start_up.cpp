// The order of a run: settings, leftovers, sites, table, the spool, the logs.
// No spool file is touched before both the junk and the e-mail conference are known.
#include "import/start_up.h"

#include <utility>

#include "import/import_run.h"
#include "import/spool.h"
#include "import/unpack.h"
#include "platform/dos_path.h"
#include "shared/file_queries.h"

namespace quill::in {
namespace {

TableResult<NewsgroupRow> OpenTableAtJunkRow(ImportRun& run) {
  ASSIGN_OR_RETURN(run.table, NewsgroupTable::Open(run.files, OpenMode::kRead));
  return run.table->FindSpecial(kJunkNewsgroup);
}

Status FindSpecialRows(ImportRun& run) {
  TableResult<NewsgroupRow> junk = OpenTableAtJunkRow(run);
  if (!junk.ok()) {
    run.screen.ShowNoJunkRow(junk.error());
    return junk.error();
  }
  TableResult<NewsgroupRow> email = run.table->FindSpecial(kEmailNewsgroup);
  if (!email.ok()) {
    run.screen.ShowNoEmailRow();
    return email.error();
  }
  run.junk_row = *std::move(junk);
  run.email_row = *std::move(email);
  return {};
}

// Gives the names of the spool's directories.
Result<std::vector<std::string>> PrepareImportRun(ImportRun& run) {
  if (run.files.FileFound(run.settings.batch).value_or(false)) run.console.Tone(100, 1);
  RETURN_IF_ERROR(DeleteWorkFiles(run));
  return ReadDirNames(run.files, JoinPath(run.settings.spool, "*.*"));
}

Status FinishImportRun(ImportRun& run) {
  if (!run.settings.post_log.empty()) run.screen.ShowWritingLogs();
  RETURN_IF_ERROR(run.logs.WriteSummaryLog());
  if (run.writer.posted_flag()) RETURN_IF_ERROR(run.logs.WriteNewsTime());
  run.screen.ShowCompleted();
  return {};
}

Result<int> Run(ImportRun& run) {
  // Two runs would share the work files, and one would delete a job for posting the other's batch.
  ASSIGN_OR_RETURN(const Descriptor claim, run.files.Claim(Role::kImport));
  ASSIGN_OR_RETURN(const std::vector<std::string> sites, PrepareImportRun(run));
  PollImportKeys(run);
  if (!run.broken_off()) {
    if (const Status found = FindSpecialRows(run); !found.ok()) {
      run.machine.report(found.error());
      return kExitFailure;
    }
    RETURN_IF_ERROR(run.logs.StartInputLog());
    RETURN_IF_ERROR(ImportSpool(run, sites));
  }
  if (run.ending != Ending::kAbort) RETURN_IF_ERROR(FinishImportRun(run));
  return 0;
}

}  // namespace

Result<int> ImportStartUp(Machine& machine) {
  Console console(machine);
  ImportScreen screen(console);
  ASSIGN_OR_RETURN(std::optional<Settings> settings, LoadSettings(machine.files));
  if (!settings) {
    ReportMissingSettings(machine, console);
    return kExitFailure;
  }
  ImportRun run(machine, console, screen, *std::move(settings));
  Result<int> status = Run(run);
  if (!status.ok()) screen.ShowFailure(status.error());
  return status;
}

}  // namespace quill::in
