// What becomes of a job. One that left nothing behind stays for the next run; one that is half
// done or damaged moves to PRESERVE, since another try would post some of it twice or cannot help.
#include "import/spool.h"

#include <algorithm>

#include "import/execute_file.h"
#include "import/mail.h"
#include "import/news.h"
#include "import/unpack.h"
#include "platform/bytes.h"
#include "platform/dos_path.h"
#include "shared/file_queries.h"
#include "shared/spool_layout.h"

namespace quill::in {
namespace {

constexpr int64_t kLargestExecuteFile = int64_t{256} * 1024;
// Namesakes in PRESERVE get a number behind their extension, and DOS leaves room for two digits.
constexpr int kMostNamesakes = 99;

// Added to the name of an execute file that is due for PRESERVE but could not be moved yet, as
// on a full disk. The scan for jobs no longer finds it, and a later run finishes the move.
constexpr char kSetAsideMark = 'P';

struct SpoolJob {
  std::string site;
  std::string name;  // Of the execute file, as the transport gave it.
  std::string execute_path;
  std::string data_path;
  ExecuteFile request;
};

enum class Fate { kStays, kLeftSpool };

void HoldBack(ImportRun& run, std::string_view execute_path, std::string_view why) {
  run.machine.report({std::string(execute_path), Concat("Job left in the spool: ", why)});
}

Result<ExecuteFile> ReadExecuteFile(FileSystem& files, std::string_view path) {
  ASSIGN_OR_RETURN(const File file, files.Open(path, OpenMode::kRead));
  ASSIGN_OR_RETURN(const int64_t size, file.Size());
  if (size > kLargestExecuteFile) return Error{"", "The execute file is too large"};
  ASSIGN_OR_RETURN(const std::string text, file.ReadUpTo(0, static_cast<size_t>(size)));
  return ParseExecuteFile(text);
}

Result<SpoolJob> ReadJob(ImportRun& run, const std::string& site, const std::string& name) {
  const std::string site_path = JoinPath(run.settings.spool, site);
  SpoolJob job{site, name, JoinPath(site_path, name)};
  ASSIGN_OR_RETURN(job.request, ReadExecuteFile(run.files, job.execute_path));
  job.data_path = JoinPath(site_path, job.request.data_name);
  return job;
}

Status MoveToPreserve(ImportRun& run, const SpoolJob& job) {
  std::string directory = run.settings.spool;
  for (const std::string_view name : {kPreserveDirectory, std::string_view(job.site)}) {
    directory = JoinPath(directory, name);
    ASSIGN_OR_RETURN(const bool exists, run.files.DirExists(directory));
    if (!exists) RETURN_IF_ERROR(run.files.MakeDir(directory));
  }
  // The files keep the very names that the transport gave them.
  ASSIGN_OR_RETURN(const std::string target, run.files.HostPath(directory));
  ASSIGN_OR_RETURN(const std::string data, run.files.HostPath(job.data_path));
  // An earlier attempt may have moved it.
  ASSIGN_OR_RETURN(const bool has_data, run.files.FileFound(data));
  for (int namesakes = 0; namesakes <= kMostNamesakes; ++namesakes) {
    const std::string suffix = namesakes == 0 ? "" : Concat(namesakes);
    const std::string new_data = Concat(target, '/', NamePart(data), suffix);
    const std::string new_execute = Concat(target, '/', job.name, suffix);
    ASSIGN_OR_RETURN(const bool data_name_taken, run.files.Exists(new_data));
    ASSIGN_OR_RETURN(const bool execute_name_taken, run.files.Exists(new_execute));
    if ((has_data && data_name_taken) || execute_name_taken) continue;
    // The data goes first: an execute file left alone is reported, and posts nothing.
    if (has_data) RETURN_IF_ERROR(run.files.MoveFile(data, new_data));
    RETURN_IF_ERROR(run.files.MoveFile(job.execute_path, new_execute));
    run.machine.report({job.execute_path, "Job not finished; preserved as " + new_execute});
    return {};
  }
  return Error{target, "Too many preserved jobs of this name"};
}

Status PreserveJob(ImportRun& run, const SpoolJob& job) {
  Status moved = MoveToPreserve(run, job);
  if (moved.ok()) return moved;
  const std::string aside = job.execute_path + kSetAsideMark;
  const bool set_aside =
      !run.files.Exists(aside).value_or(true) && run.files.RenameFile(job.execute_path, aside).ok();
  HoldBack(run, job.execute_path,
           set_aside ? "Set aside until it can be preserved"
                     : "It cannot be preserved, and the next run may repeat its messages");
  return moved;
}

Status PreserveSetAsideJob(ImportRun& run, const std::string& site, const std::string& name) {
  ASSIGN_OR_RETURN(SpoolJob job, ReadJob(run, site, name));
  job.name.pop_back();
  return MoveToPreserve(run, job);
}

// The execute file goes first: a data file left alone is only litter.
Status FinishJob(ImportRun& run, const SpoolJob& job) {
  if (Status deleted = run.files.DeleteFile(job.execute_path); !deleted.ok()) {
    RETURN_IF_ERROR(PreserveJob(run, job));
    return deleted;
  }
  return run.files.DeleteFile(job.data_path);
}

Result<Fate> SettleJob(ImportRun& run, const SpoolJob& job, JobOutcome outcome) {
  if (outcome.written) {
    if (const Status flushed = run.files.Flush(); !flushed.ok()) {
      FailStep(run, outcome, flushed.error());
    }
  }
  if (outcome.complete()) {
    RETURN_IF_ERROR(FinishJob(run, job));
  } else if (outcome.written || outcome.damaged) {
    RETURN_IF_ERROR(PreserveJob(run, job));
  } else {
    HoldBack(run, job.execute_path, "Nothing of it could be stored");
    return Fate::kStays;
  }
  return Fate::kLeftSpool;
}

Result<Fate> ImportJob(ImportRun& run, const SpoolJob& job, const File& data) {
  JobOutcome outcome;
  const Status ran = job.request.is_news() ? ImportBatch(run, outcome, data, job.data_path)
                                           : DeliverMail(run, outcome, data, job.request.arguments);
  // Before the job is settled: the flush is spared the batch, and a full disk gets some room.
  const Status tidied = DeleteWorkFiles(run);
  outcome.failed |= !ran.ok();
  const bool given_up = ran.ok() && run.broken_off();  // The operator wants it tried again whole.
  Result<Fate> fate = given_up ? Fate::kStays : SettleJob(run, job, outcome);

  if (!ran.ok() && !fate.ok()) run.machine.report(fate.error());
  RETURN_IF_ERROR(ran);
  RETURN_IF_ERROR(fate);
  RETURN_IF_ERROR(tidied);
  return fate;
}

Result<Fate> VisitExecuteFile(ImportRun& run, const std::string& site, const std::string& name) {
  const std::string site_path = JoinPath(run.settings.spool, site);
  const std::string execute_path = JoinPath(site_path, name);
  const Result<SpoolJob> read = ReadJob(run, site, name);
  if (!read.ok()) {
    run.screen.ShowBadJob(execute_path);
    HoldBack(run, execute_path, "BAD: " + read.error().reason);
    return Fate::kStays;
  }
  const SpoolJob& job = *read;
  // For a data file that cannot be looked at, the attempt to open it tells why.
  if (!run.files.FileFound(job.data_path).value_or(true)) {
    HoldBack(run, execute_path, job.data_path + " Not Found");
    run.screen.ShowDataNotFound(job.data_path);
  } else if (!job.request.is_news() && !job.request.is_mail()) {
    HoldBack(run, execute_path, "Unknown command " + job.request.command);
  } else if (!run.files.MayChange(site_path)) {
    HoldBack(run, execute_path, "It could not be deleted, and so would be posted by every run");
  } else if (const Result<File> data = run.files.Open(job.data_path, OpenMode::kRead); data.ok()) {
    return ImportJob(run, job, *data);
  } else {
    run.screen.ShowFailure(data.error());
    HoldBack(run, execute_path, data.error().Describe());
  }
  return Fate::kStays;
}

// Gives the names of the site's execute files, after dealing with those that were set aside.
Result<std::vector<std::string>> ListJobs(ImportRun& run, const std::string& site) {
  const std::string site_path = JoinPath(run.settings.spool, site);
  ASSIGN_OR_RETURN(const std::vector<std::string> set_aside,
                   ReadFileNames(run.files, JoinPath(site_path, Concat("*.X", kSetAsideMark))));
  for (const std::string& name : set_aside) {
    if (const Status moved = PreserveSetAsideJob(run, site, name); !moved.ok()) {
      HoldBack(run, JoinPath(site_path, name), moved.error().Describe());
    }
  }
  return ReadFileNames(run.files, JoinPath(site_path, "*.X"));
}

// False when the run is to end.
Result<bool> ImportSite(ImportRun& run, const std::string& site) {
  run.screen.ShowSite(JoinPath(run.settings.spool, site));
  const Result<std::vector<std::string>> names = ListJobs(run, site);
  if (!names.ok()) {
    run.machine.report(names.error());
    return true;
  }
  const auto limit = static_cast<size_t>(std::max(run.settings.batch_limit, 0));
  size_t count = limit > 0 ? std::min(limit, names->size()) : names->size();
  for (size_t i = 0; i < count; ++i) {
    run.screen.ShowJobNumber(i + 1, count);
    PollImportKeys(run);
    if (run.broken_off() || run.machine.stop_requested()) return false;
    ASSIGN_OR_RETURN(const Fate fate, VisitExecuteFile(run, site, (*names)[i]));
    // Counted against the limit, jobs that always stay would keep all later ones out for good.
    if (fate == Fate::kStays) count = std::min(count + 1, names->size());
    if (run.ending != Ending::kNone) return false;
  }
  return true;
}

}  // namespace

Status ImportSpool(ImportRun& run, std::span<const std::string> sites) {
  for (const std::string& site : sites) {
    if (!IsNeighbourDirectory(site)) continue;
    ASSIGN_OR_RETURN(const bool go_on, ImportSite(run, site));
    if (!go_on) break;
  }
  return {};
}

}  // namespace quill::in
