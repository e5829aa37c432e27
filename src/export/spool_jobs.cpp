// The three files of a job. The transport goes by command files, so those are written under
// another name and renamed last; a number whose files still wait in the directory is passed over.
#include "export/spool_jobs.h"

#include <algorithm>
#include <array>

#include "export/item.h"
#include "platform/bytes.h"
#include "platform/dos_path.h"
#include "shared/email_log.h"
#include "shared/sequence_file.h"

namespace quill::out {
namespace {

constexpr SequenceFile kJobNumbers{"SEQF.DAT", 4};
constexpr size_t kSiteNameLength = 7;

constexpr std::string_view kCommand = ".CMD";
constexpr std::string_view kExecute = ".XQT";
constexpr std::string_view kData = ".DAT";
constexpr std::string_view kCommandDraft = ".$$$";
// The draft's extension is not needed here: a draft is written after its data and execute files,
// which already show that the number is taken.
constexpr std::array kJobExtensions{kCommand, kExecute, kData};

std::string ExecuteText(std::string_view site, std::string_view number, std::string_view command) {
  return Concat("U uucp ", site, "\nF D.", site, number, "\nI D.", site, number, "\nC ", command,
                '\n');
}

// The data is sent ahead of the execute file that needs it. Each line names the file here,
// "0042.DAT", and its name at the neighbour, "D.arbor0042".
std::string CommandText(std::string_view site, std::string_view number) {
  const auto send = [&](std::string_view extension, char prefix) {
    return Concat("S ", number, extension, ' ', prefix, '.', site, number, " uucp - ", number,
                  extension, " 0666", kCrLf);
  };
  return send(kData, 'D') + send(kExecute, 'X');
}

// A host path, ending in a separator.
Result<std::string> SpoolDirectory(ExportRun& run, std::string_view neighbour) {
  if (neighbour.empty()) {
    return Error{std::string(kSettingsFile), "NEWSHOST or MAILHOST is not set"};
  }
  ASSIGN_OR_RETURN(const std::string path,
                   run.files.HostPath(JoinPath(run.settings.spool, neighbour)));
  return path + '/';
}

}  // namespace

// Removes the final command name too, since a Commit() that failed halfway has already renamed
// some drafts. The command file goes first, so that it does not outlive the files it names.
SpoolJobs::~SpoolJobs() {
  if (committed_) return;
  for (const SpoolJob& job : jobs_) {
    for (const std::string_view extension : {kCommand, kCommandDraft, kExecute, kData}) {
      BestEffort(run_.files.DeleteFile(Concat(job.stem, extension)));
    }
  }
}

Status SpoolJobs::Add(std::string_view neighbour, std::string_view recipient) {
  FileSystem& files = run_.files;
  run_.screen.ShowItem(draft_, recipient);
  ASSIGN_OR_RETURN(const std::string directory, SpoolDirectory(run_, neighbour));
  const auto waits_there = [&](const std::string& number) -> Result<bool> {
    for (const std::string_view extension : kJobExtensions) {
      ASSIGN_OR_RETURN(const bool exists, files.Exists(Concat(directory, number, extension)));
      if (exists) return true;
    }
    return false;
  };
  ASSIGN_OR_RETURN(const std::string number, TakeNextNumber(files, kJobNumbers, waits_there));

  const std::string stem = directory + number;
  const std::string text = ComposeItem(draft_, recipient, run_.settings);
  // Noted before the first write, so that the destructor also removes what a failed write leaves
  // behind.
  jobs_.push_back({stem, std::string(recipient), std::ssize(text)});

  const std::string_view site = Slice(run_.settings.news_from_host, 0, kSiteNameLength);
  // The recipient becomes part of a command for the neighbour to run, so only an address that was
  // judged usable may come this far.
  const std::string command =
      draft_.kind() == ItemKind::kArticle ? "rnews" : Concat("rmail ", recipient);
  RETURN_IF_ERROR(files.WriteFile(Concat(stem, kData), text));
  RETURN_IF_ERROR(files.WriteFile(Concat(stem, kExecute), ExecuteText(site, number, command)));
  return files.WriteFile(Concat(stem, kCommandDraft), CommandText(site, number));
}

// `committed_` is set only after the last rename. If one fails, the destructor takes back the
// whole message, including the jobs already renamed.
Status SpoolJobs::Commit() {
  for (const SpoolJob& job : jobs_) {
    RETURN_IF_ERROR(
        run_.files.RenameFile(Concat(job.stem, kCommandDraft), Concat(job.stem, kCommand)));
  }
  committed_ = true;
  if (jobs_.empty()) return {};

  // Tells WalkAndStore() to flush the job files before it stores a pointer that passes this
  // message.
  run_.unflushed = true;
  // An article can raise the exit status but never lower it, so news after mail to a moderator
  // leaves kMailSpooled standing.
  run_.exit_status = draft_.kind() == ItemKind::kArticle ? std::max(run_.exit_status, kNewsOrBounce)
                                                         : kMailSpooled;
  // Mail is counted by job: one recipient and two copies make three. News was already counted by
  // message, in Walk::Consider().
  if (draft_.kind() == ItemKind::kMail) run_.CountItems(std::ssize(jobs_));
  return {};
}

Status SpoolJobs::WriteLogs() {
  for (const SpoolJob& job : jobs_) RETURN_IF_ERROR(Log(job));
  return {};
}

Status SpoolJobs::Log(const SpoolJob& job) {
  const Settings& settings = run_.settings;
  // An empty setting turns off this log only; the e-mail log below is written regardless.
  if (!settings.msg_log.empty()) {
    const std::string entries = MessageLogEntries(draft_, job.recipient, settings);
    RETURN_IF_ERROR(run_.files.WriteFile(settings.msg_log, entries, OpenMode::kAppend));
  }
  const Direction direction =
      draft_.kind() == ItemKind::kArticle ? Direction::kNewsOut : Direction::kMailOut;
  return WriteEmailLog(run_.files, settings.email_log, run_.machine.clock.Now(),
                       {direction, draft_.message.real_name, job.size, draft_.conf_num,
                        draft_.message.header.number});
}

// The result is a view into `row` or `usual`, so both must outlive its use.
std::string_view NeighbourOf(const NewsgroupRecord& row, std::string_view usual) {
  const std::string_view own = PathInField(row.post_host);
  return own.empty() ? usual : own;
}

}  // namespace quill::out
