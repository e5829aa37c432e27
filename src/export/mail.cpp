// From what a caller wrote to the jobs that carry it.
// Addresses and the route are checked here, before any of them reaches a file or a path.
#include "export/mail.h"

#include <utility>

#include "export/address.h"
#include "export/bounce.h"
#include "export/mailing_lists.h"
#include "platform/bytes.h"
#include "platform/dos_path.h"
#include "shared/spool_layout.h"
#include "shared/text_file.h"

namespace quill::out {
namespace {

// It is the directory found that is judged, since a longer name may be cut to "PRESERVE".
// One that we cannot write would fail this mail, and so hold up all later mail, on every run.
bool IsNeighbour(ExportRun& run, std::string_view name) {
  // Tested first, so that only a plain name is ever joined to the spool path.
  if (!IsPlainName(name)) return false;
  const Result<std::string> directory = run.files.HostPath(JoinPath(run.settings.spool, name));
  // An error while looking for the directory counts as no directory, so the mail takes its usual
  // way instead of failing.
  return directory.ok() && run.files.DirExists(*directory).value_or(false) &&
         run.files.MayChange(*directory) && IsNeighbourDirectory(UpperCase(NamePart(*directory)));
}

// Serves a single SendMail() call and holds only references. `jobs_` is more than the output:
// whether it is empty decides who takes the route, whether a list had any members, and whether the
// mail is bounced.
class Mailing {
 public:
  Mailing(ExportRun& run, const Draft& draft, const NewsgroupRecord& email_row, SpoolJobs& jobs)
      : run_(run), draft_(draft), row_(email_row), jobs_(jobs) {}

  // A refused list ends with the copies alone, and a list that has a file goes to its members and
  // then the copies. A list name without a file is no error: the mail falls through to its main
  // address.
  Status Send() {
    const Addressing& addressing = draft_.addressing;
    if (addressing.list_refused) {
      Report(Concat("its sender may not use the list ", *addressing.list));
      return SpoolCopies();
    }
    ASSIGN_OR_RETURN(const std::optional<std::string> list_file, ListFile());
    if (list_file) {
      RETURN_IF_ERROR(SpoolToList(*list_file));
      // Asked before the copies are added, since one usable copy would hide that the list gave
      // nobody.
      if (jobs_.empty()) Report(Concat("nobody is on the list ", *addressing.list));
      return SpoolCopies();
    }
    return addressing.main_address.empty() ? Bounce(run_, draft_.message, row_)
                                           : SpoolToMainAddress();
  }

 private:
  Result<std::optional<std::string>> ListFile() const {
    const std::optional<std::string>& list = draft_.addressing.list;
    return list ? FindListFile(run_.files, run_.settings, *list) : std::nullopt;
  }

  // The main address goes first, so that its job is the one to take the route. What to say about
  // it waits for the copies: with no address in it and one usable copy there is one job and a
  // report, while without that copy the mail is bounced.
  Status SpoolToMainAddress() {
    using Verdict = Address::Verdict;
    const std::string& written = draft_.addressing.main_address;
    ASSIGN_OR_RETURN(const Verdict verdict, SpoolMail(written));
    RETURN_IF_ERROR(SpoolCopies());
    if (!jobs_.empty()) {
      if (verdict == Verdict::kNone) Report("only its copies were sent; no address in " + written);
    } else if (verdict == Verdict::kPlaceholder) {
      Report("sent to nobody: it names neither an address nor a list that exists");
    } else {
      return Bounce(run_, draft_.message, row_);
    }
    return {};
  }

  Status SpoolCopies() {
    for (const std::string& copy : draft_.addressing.carbon_copies) {
      RETURN_IF_ERROR(SpoolMail(copy));
    }
    return {};
  }

  // The list ends at its first blank line, and whatever follows that is not read.
  Status SpoolToList(std::string_view path) {
    ASSIGN_OR_RETURN(LineReader list, LineReader::Open(run_.files, path));
    for (;;) {
      ASSIGN_OR_RETURN(const std::optional<std::string> line, list.Next());
      if (!line || IsBlank(*line)) return {};
      RETURN_IF_ERROR(SpoolMail(*line));
    }
  }

  // The verdict is a result and not an error, so one bad address does not stop the others. Only a
  // job that cannot be written does.
  Result<Address::Verdict> SpoolMail(std::string_view written) {
    const Address address = CleanAddress(written);
    if (address.verdict == Address::Verdict::kUnusable) {
      run_.PassOver(About("not sent to the unusable address " + address.text));
    } else if (address.usable()) {
      // Only a mail's first item takes its route.
      const std::string& route = draft_.addressing.route_host;
      // If the main address gave no job, the first usable copy is the first item and takes the
      // route.
      const bool routed = jobs_.empty() && IsNeighbour(run_, route);
      RETURN_IF_ERROR(
          jobs_.Add(routed ? route : NeighbourOf(row_, run_.settings.mail_host), address.text));
    }
    return address.verdict;
  }

  void Report(std::string_view what) const { run_.machine.report(About(what)); }

  Error About(std::string_view what) const {
    return {BasePaths(row_.conf_path).messages,
            Concat("Message ", draft_.message.header.number, ": ", what)};
  }

  ExportRun& run_;
  const Draft& draft_;
  const NewsgroupRecord& row_;
  SpoolJobs& jobs_;
};

}  // namespace

Result<Draft> DraftCallersMail(ExportRun& run, OutgoingMessage message,
                               const NewsgroupRecord& email_row) {
  ListPermit may_use;
  // Asked while `message` is still whole, as it is moved into the draft below. A mail that names
  // no list never depends on the list directory.
  if (NamesList(message)) {
    ASSIGN_OR_RETURN(may_use, LoadListPermit(run.files, run.settings, message.header.from));
  }
  return DraftMail(std::move(message), email_row, may_use);
}

Status SendMail(ExportRun& run, const Draft& draft, const NewsgroupRecord& email_row,
                SpoolJobs& jobs) {
  return Mailing(run, draft, email_row, jobs).Send();
}

}  // namespace quill::out
