// Mail delivery. The e-mail log has a line for each recipient of a mail posted whole,
// and a single line for a mail posted in parts.
#include "import/mail.h"

#include <algorithm>
#include <optional>

#include "platform/bytes.h"
#include "shared/email_log.h"
#include "shared/text.h"

namespace quill::in {
namespace {

// A mail posted whole is held in memory, so OPTBLKSIZE is not followed beyond this.
constexpr double kLargestWholeMail = 256 * 1024;

// Posts one mail to all its recipients, whole or part by part. Either way Begin must run once
// before the first Deliver, because it creates the Incoming that each recipient and part then
// reuses. The object holds references and a view of the recipients, so these must outlive it.
class MailDelivery {
 public:
  MailDelivery(ImportRun& run, JobOutcome& outcome, std::span<const std::string> recipients,
               int64_t size)
      : run_(run), outcome_(outcome), recipients_(recipients), size_(size) {}

  Status DeliverWhole(const File& data) {
    Part whole;
    ASSIGN_OR_RETURN(whole.text, data.ReadExactly(0, static_cast<size_t>(size_)));
    const ArticleLines lines = SplitArticleLines(whole.text, TextKind::kMailStart);
    Begin(ParseArticleHeaders(lines, TextKind::kMailStart), lines);
    return Deliver(whole, lines);
  }

  Status DeliverInParts(const File& data) {
    ASSIGN_OR_RETURN(PartReader parts, PartReader::ForMail(data, size_, run_.part_size()));
    // The headers are read ahead of the loop, but Begin waits for the first part, whose lines it
    // needs as well.
    ASSIGN_OR_RETURN(const ArticleHeader header, ReadHeaderOfParts(parts, TextKind::kMailStart));
    while (!run_.broken_off()) {
      ASSIGN_OR_RETURN(const std::optional<Part> part, parts.Next());
      if (!part) break;
      const ArticleLines lines = SplitArticleLines(
          part->text, part->first() ? TextKind::kMailStart : TextKind::kContinuation);
      if (part->first()) Begin(header, lines);
      RETURN_IF_ERROR(Deliver(*part, lines));
    }
    return {};
  }

 private:
  struct Receipt {
    // Kept beyond the loop in Deliver, since a mail in parts is logged only after its last round
    // of posts.
    std::string user;
    int64_t message_number;
  };

  void Begin(const ArticleHeader& header, const ArticleLines& first_lines) {
    run_.screen.ShowHeader(header);
    incoming_.emplace(header, first_lines, run_.settings);
    incoming_->context.status = kPrivateStatus;
  }

  Status Deliver(const Part& part, const ArticleLines& lines) {
    std::optional<Receipt> last;
    // Each part goes to all recipients before the next is read, so two parts for A and B are
    // posted as A1, B1, A2, B2.
    for (const std::string& recipient : recipients_) {
      incoming_->header.to = TrimBlanks(AddressToUserName(recipient));
      ASSIGN_OR_RETURN(const std::optional<int64_t> number,
                       PostArticle(run_, outcome_, *incoming_, part, lines, run_.email_row));
      if (run_.broken_off()) break;
      // One recipient's failed post does not keep the mail from the others; PostArticle has
      // already marked the job as failed.
      if (!number) continue;
      last = Receipt{incoming_->header.to, *number};
      // Number 0 stands for a mail posted whole.
      if (part.number == 0) RETURN_IF_ERROR(Log(*last));
    }
    // Only the final part is logged, under the last recipient whose post succeeded: if the third
    // of three fails, the line names the second.
    return last && part.number > 0 && !part.continued() ? Log(*last) : Status();
  }

  Status Log(const Receipt& receipt) {
    return WriteEmailLog(run_.files, run_.settings.email_log, run_.machine.clock.Now(),
                         {Direction::kMailIn, receipt.user, size_, run_.email_row.record.conf_num,
                          receipt.message_number});
  }

  ImportRun& run_;
  JobOutcome& outcome_;
  std::span<const std::string> recipients_;
  int64_t size_;
  std::optional<Incoming> incoming_;
};

}  // namespace

std::string AddressToUserName(std::string_view address) {
  std::string_view user = address.substr(0, address.find('@'));
  // The host part is already gone, so only a '!' before the '@' counts. Just the first one is cut
  // at: "a!b!user" gives "b!user".
  if (const size_t bang = user.find('!'); bang != std::string_view::npos) {
    user.remove_prefix(bang + 1);
  }
  return TranslateChars(user, '.', ' ');
}

Status DeliverMail(ImportRun& run, JobOutcome& outcome, const File& data,
                   std::span<const std::string> recipients) {
  run.screen.ShowMailTo(recipients.front());
  run.screen.ShowProcessing(false);
  ASSIGN_OR_RETURN(const int64_t size, data.Size());
  MailDelivery delivery(run, outcome, recipients, size);
  const bool whole =
      static_cast<double>(size) <= std::min(run.settings.opt_blk_size, kLargestWholeMail);
  return whole ? delivery.DeliverWhole(data) : delivery.DeliverInParts(data);
}

}  // namespace quill::in
