// From what a caller wrote to the jobs that carry it.
// Addresses and the route are checked here, before any of them reaches a file or a path.
#include "export/mail.h"

#include <utility>

#include "export/address.h"
#include "export/bounce.h"
#include "export/draft.h"
#include "export/mailing_lists.h"
#include "export/spool_jobs.h"
#include "platform/bytes.h"
#include "platform/dos_path.h"
#include "shared/spool_layout.h"
#include "shared/text_file.h"

namespace quill::out {
namespace {

// It is the directory found that is judged, since a longer name may be cut to "PRESERVE".
bool IsNeighbour(ExportRun& run, std::string_view name) {
  if (!IsPlainName(name)) return false;
  const Result<std::string> directory = run.files.HostPath(JoinPath(run.settings.spool, name));
  return directory.ok() && run.files.DirExists(*directory) &&
         IsNeighbourDirectory(UpperCase(NamePart(*directory)));
}

class Mailing {
 public:
  Mailing(ExportRun& run, const Draft& draft, const NewsgroupRecord& email_row)
      : run_(run), draft_(draft), row_(email_row), jobs_(run, draft) {}

  Status Send() {
    const Addressing& addressing = draft_.addressing;
    if (addressing.list_refused) {
      Report(Concat("its sender may not use the list ", *addressing.list));
      RETURN_IF_ERROR(SpoolCopies());
    } else if (const std::optional<std::string> list_file = ListFile()) {
      RETURN_IF_ERROR(SpoolToList(*list_file));
      if (jobs_.empty()) Report(Concat("nobody is on the list ", *addressing.list));
      RETURN_IF_ERROR(SpoolCopies());
    } else if (addressing.main_address.empty()) {
      Bounce(run_, draft_.message, row_);
    } else {
      RETURN_IF_ERROR(SpoolToMainAddress());
    }
    return jobs_.Commit();
  }

 private:
  std::optional<std::string> ListFile() const {
    const std::optional<std::string>& list = draft_.addressing.list;
    return list ? FindListFile(run_.files, run_.settings, *list) : std::nullopt;
  }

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
      Bounce(run_, draft_.message, row_);
    }
    return {};
  }

  Status SpoolCopies() {
    for (const std::string& copy : draft_.addressing.carbon_copies) {
      RETURN_IF_ERROR(SpoolMail(copy));
    }
    return {};
  }

  Status SpoolToList(std::string_view path) {
    ASSIGN_OR_RETURN(LineReader list, LineReader::Open(run_.files, path));
    for (;;) {
      ASSIGN_OR_RETURN(const std::optional<std::string> line, list.Next());
      if (!line || IsBlank(*line)) return {};
      RETURN_IF_ERROR(SpoolMail(*line));
    }
  }

  Result<Address::Verdict> SpoolMail(std::string_view written) {
    const Address address = CleanAddress(written);
    if (address.verdict == Address::Verdict::kUnusable) {
      run_.PassOver(About("not sent to the unusable address " + address.text));
    } else if (address.usable()) {
      // Only a mail's first item takes its route.
      const std::string& route = draft_.addressing.route_host;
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
  SpoolJobs jobs_;
};

}  // namespace

Status SendMail(ExportRun& run, OutgoingMessage message, const NewsgroupRecord& email_row) {
  ListPermit may_use;
  if (NamesList(message)) {
    ASSIGN_OR_RETURN(may_use, LoadListPermit(run.files, run.settings, message.header.from));
  }
  const Draft draft = DraftMail(std::move(message), email_row, may_use);
  return Mailing(run, draft, email_row).Send();
}

}  // namespace quill::out
