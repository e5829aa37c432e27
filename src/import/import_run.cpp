// The steps that news and mail share: polling the keys, failing a step, and posting.
// Only what was really written is counted and logged.
#include "import/import_run.h"

#include <algorithm>
#include <utility>

#include "platform/dos_path.h"

namespace quill::in {

// Carries one part of an article or mail into one conference and keeps the counts of the run. A
// key or an aborted post stops nothing by itself: it sets run.ending, which the loops of news and
// mail test through broken_off(). The constructor depends on the order of the members in
// ImportRun: the writer's options are read from settings and logs keeps a reference to it, so
// settings must stay declared ahead of both.
ImportRun::ImportRun(Machine& its_machine, Console& its_console, ImportScreen& its_screen,
                     Settings its_settings)
    : machine(its_machine),
      files(its_machine.files),
      console(its_console),
      screen(its_screen),
      settings(std::move(its_settings)),
      logs(machine, settings),
      writer(machine, console,
             {.old_index = settings.old_index, .alert = [&its_screen] { its_screen.Alert(); }}) {}

int64_t ImportRun::part_size() const {
  // The product is cut to whole bytes only at the end, so a fraction of a block would count too.
  const double blocks = std::min<double>(settings.pcb_max_blocks, kMostTextBlocks);
  return static_cast<int64_t>(blocks * kBlockSize);
}

void PollImportKeys(ImportRun& run) {
  // A call takes one key at most, and Esc and Alt-X are tested before a signal. Each hit replaces
  // the ending, so Esc still aborts a run that Alt-N had set to end after the job.
  const std::optional<Key> key = run.console.PollKey();
  if (key == keys::kEsc) {
    run.ending = Ending::kAbort;
    run.screen.ShowAbort();
  } else if (key == keys::kAltX) {
    run.ending = Ending::kGraceful;
    run.screen.ShowGracefulShutdown();
  } else if (key == keys::kAltN || run.machine.stop_requested()) {
    run.ending = Ending::kAfterJob;
    run.screen.ShowExitPending();
  }
}

void Complain(ImportRun& run, const Error& error) {
  run.screen.ShowFailure(error);
  run.machine.report(error);
}

void FailStep(ImportRun& run, JobOutcome& outcome, const Error& error) {
  outcome.failed = true;
  Complain(run, error);
}

Incoming::Incoming(const ArticleHeader& article, const ArticleLines& first_lines,
                   const Settings& settings) {
  const FromAddress from = article.from.value_or(FromAddress{});
  header.from = from.name;
  header.subject = article.subject.value_or("");
  // A missing subject and an empty one are treated alike, and full_subject below gets the
  // replacement too.
  if (header.subject.empty()) header.subject = "<no subject given>";
  context.full_subject = header.subject;
  context.full_from = from.address;
  context.message_id = article.message_id;
  context.kept_header_text = KeptHeaderText(first_lines.header(), settings.keep);
}

Result<std::optional<int64_t>> PostArticle(ImportRun& run, JobOutcome& outcome, Incoming& incoming,
                                           const Part& part, const ArticleLines& lines,
                                           const NewsgroupRow& row) {
  // One Incoming serves all rows, recipients and parts, so these fields are set anew at each call.
  incoming.header.conference_path = PathInField(row.record.conf_path);
  incoming.header.continued = part.continued();
  incoming.context.part_number = part.number;
  incoming.context.total_parts = part.total;
  run.screen.ShowMessageBase(incoming.header.conference_path);

  const auto posted = run.writer.PostPcbMessage(lines.body(), incoming.header, incoming.context);
  if (!posted.ok()) {
    outcome.failed = true;
    if (posted.error().aborted) run.ending = Ending::kAbort;
    // A failed post is no error to the caller, which can go on with the next row or recipient.
    return std::nullopt;
  }
  // Noted before the logging, so a log that cannot be written does not hide that something was
  // posted.
  outcome.written = true;
  // One part may fill several messages: numbers 501 to 503 give three counts and three log lines.
  for (int64_t number = posted->first_number; number <= posted->last_number; ++number) {
    run.screen.ShowMessagesGenerated(++run.messages_generated);
    run.logs.CountForSummary(row);
    RETURN_IF_ERROR(run.logs.WriteInputLogLine(row, number, incoming.article_number,
                                               incoming.context.message_id));
  }
  return posted->last_number;
}

}  // namespace quill::in
