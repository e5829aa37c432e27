// Walking a conference from its pointer to the highest message it had when it was opened.
// However a walk ends, Esc aside, the pointer is stored for the messages that are done.
#include "export/walk.h"

#include <algorithm>
#include <utility>

#include "export/address.h"
#include "export/draft.h"
#include "export/mail.h"
#include "export/spool_jobs.h"
#include "msgbase/reader.h"
#include "platform/bytes.h"
#include "shared/numbers.h"

namespace quill::out {
namespace {

// The status characters of the messages that may go out.
constexpr std::string_view kNewsStatuses = " -$";
constexpr std::string_view kMailStatuses = " *+-%^#!$";

// Refers to its row, which must outlive it. `moderator` stays empty until ReadyToWalk() fills it
// in for moderator mail; for an article it remains empty and is passed on as the missing
// recipient.
struct Conference {
  Conference(const NewsgroupRecord& its_row, ItemKind its_kind)
      : row(its_row), kind(its_kind), number(ReadInteger(row.conf_num)), paths(row.conf_path) {}

  const NewsgroupRecord& row;
  ItemKind kind;
  int64_t number;
  BasePaths paths;
  std::string moderator;
};

// A message that fails this test still counts as done. The pointer moves past it, so a later
// change of its status does not bring it back.
bool HasSendableStatus(const MessageHeader& header, const Conference& conference) {
  if (conference.kind == ItemKind::kMail) return Contains(kMailStatuses, header.status);
  return Contains(kNewsStatuses, header.status) ||
         (header.status == kPrivateStatus && conference.row.moderated == "Y");
}

// News makes one job for each message. What goes to a moderator is mail, so its usual neighbour is
// the mail host.
Status SendNews(ExportRun& run, const Conference& conference, SpoolJobs& jobs) {
  const std::string& usual =
      conference.kind == ItemKind::kArticle ? run.settings.news_host : run.settings.mail_host;
  return jobs.Add(NeighbourOf(conference.row, usual), conference.moderator);
}

// How far a walk has come.
struct Progress {
  // Starts as the stored high pointer. It changes together with `counted`, so the exported count
  // covers just the messages that the pointer passes.
  int64_t last_done;
  int64_t counted = 0;
};

// Reports its progress through the caller's struct and not its result, so WalkAndStore() knows how
// far it came even when it ends in an error.
class Walk {
 public:
  Walk(ExportRun& run, const Conference& conference, const MessageReader& base, Progress& progress)
      : run_(run),
        conference_(conference),
        base_(base),
        progress_(progress),
        news_(conference.kind != ItemKind::kMail) {}

  Status Run() {
    run_.conference_counter = 0;
    if (news_) run_.screen.ShowMessageNumber(progress_.last_done + 1);
    const MessageBaseHeader& header = base_.header();
    if (header.active == 0) return {};

    // Messages below the base's lowest are gone and need no visit: with a pointer of 120 and a
    // base of 200 to 205, the walk starts at 200. A pointer of kNoMessageFile, -1, starts from 0
    // or the lowest.
    for (int64_t next = std::max(progress_.last_done + 1, header.lowest); next <= header.highest;
         ++next) {
      news_ ? run_.screen.ShowElapsed() : run_.screen.ShowMessageNumber(next);
      // Keys are polled between messages, so a stop never leaves one half sent.
      if (!run_.PollKeys()) break;
      ASSIGN_OR_RETURN(const bool done, Visit(next));
      // Leaves without MarkDone(), so the pointer stays before this message and the next run
      // begins with it.
      if (!done) break;
      MarkDone(next);
    }
    return {};
  }

 private:
  void MarkDone(int64_t number) { progress_ = {number, run_.conference_counter}; }

  // False when the message has to be looked at again by the next run.
  Result<bool> Visit(int64_t number) {
    ASSIGN_OR_RETURN(const StoredMessage stored, base_.Find(number));
    switch (stored.state) {
      case StoredMessage::State::kPresent: RETURN_IF_ERROR(Consider(number, stored)); return true;
      // A number without a message is done, or the walk could never get past it.
      case StoredMessage::State::kAbsent:
        if (news_) run_.screen.ShowSkipping();
        return true;
      case StoredMessage::State::kIndexEnded:
        run_.PassOver({conference_.paths.index, Concat("The index ends before message ", number)});
        return false;
      case StoredMessage::State::kDamaged:
        run_.PassOver({conference_.paths.messages, Concat("Message ", number, " is damaged")});
        // With 205 as the highest, a damaged 203 is passed for good, while a damaged 205 is tried
        // again by the next run.
        return number < base_.header().highest;  // A node may still be writing the highest.
    }
    return false;
  }

  // Each early return with success makes the message done without sending it. An error leaves it
  // to be sent again, unless its jobs were already committed.
  Status Consider(int64_t number, const StoredMessage& stored) {
    const MessageHeader& header = stored.header;
    if (news_) run_.screen.ShowReading();
    if (!header.echo || header.HasImportMark(run_.settings.key_code)) return {};
    // News is counted before the tests of activity and status, so its count includes messages that
    // are then not sent.
    if (news_) {
      run_.CountItems(1);
      run_.screen.ShowProcessing();
    }
    if (!header.active || !HasSendableStatus(header, conference_)) return {};

    // Read only once the header has passed every test, so a message that is not to go out cannot
    // fail over its text.
    ASSIGN_OR_RETURN(const std::string text, base_.ReadText(stored));
    OutgoingMessage message(conference_.kind, header, text, Referenced(header.reference),
                            run_.settings);
    const NewsgroupRecord& row = conference_.row;
    ASSIGN_OR_RETURN(const Draft draft, news_ ? DraftNews(std::move(message), row, run_.settings)
                                              : DraftCallersMail(run_, std::move(message), row));
    // Declared after `draft`, to which it keeps a reference. On any return before Commit() its
    // destructor removes the files written so far.
    SpoolJobs jobs(run_, draft);
    RETURN_IF_ERROR(news_ ? SendNews(run_, conference_, jobs) : SendMail(run_, draft, row, jobs));
    RETURN_IF_ERROR(jobs.Commit());
    MarkDone(number);  // Already now, or a log that fails would have the message sent again.
    return jobs.WriteLogs();
  }

  // A reply goes out even if the message that it answers is gone or cannot be read.
  ReferencedHeaders Referenced(int64_t reference) const {
    // A reference of 0 means that the message is no reply.
    if (reference == 0) return {};
    const Result<StoredMessage> stored = base_.Find(reference);
    if (!stored.ok() || stored->state != StoredMessage::State::kPresent) return {};
    const Result<std::string> text = base_.ReadText(*stored);
    return text.ok() ? ReadReferencedHeaders(*text) : ReferencedHeaders{};
  }

  ExportRun& run_;
  const Conference& conference_;
  const MessageReader& base_;
  Progress& progress_;
  bool news_;
};

// A conference that is new to us starts from its present highest message, and sends no history.
Result<PointerRecord> PointerOf(ExportRun& run, const Conference& conference,
                                PointerFile& pointers) {
  ASSIGN_OR_RETURN(std::optional<PointerRecord> stored, pointers.Read(conference.number));
  if (stored) return *std::move(stored);
  ASSIGN_OR_RETURN(const File messages, run.files.Open(conference.paths.messages, OpenMode::kRead));
  ASSIGN_OR_RETURN(const MessageBaseHeader header, ReadBaseHeader(messages));
  PointerRecord record(conference.number, conference.row.conf_name, header.highest);
  // Stored at once, since WalkAndStore() writes only a pointer that has moved. Otherwise a quiet
  // conference would look new on every run, and its next messages would be taken for history.
  RETURN_IF_ERROR(pointers.Store(conference.number, record));
  return record;
}

// A conference that is not walked keeps its pointer, so its messages wait.
Result<bool> ReadyToWalk(ExportRun& run, Conference& conference) {
  // A missing index is reported but is no error, so the pass goes on to the other conferences.
  ASSIGN_OR_RETURN(const bool has_index, run.files.FileFound(conference.paths.index));
  if (!has_index) {
    run.machine.report({conference.paths.index, "Not found; the conference is passed over"});
    run.Alert();
    run.screen.ShowMissingIndex(conference.paths.index);
    return false;
  }
  if (conference.kind != ItemKind::kModeratorMail) return true;
  const Address moderator = CleanAddress(TrimBlanks(conference.row.moderator));
  conference.moderator = moderator.text;
  if (!moderator.usable()) {
    run.PassOver({std::string(kNewsgroupTableFile), Concat(TrimBlanks(conference.row.newsgroup),
                                                           " has no usable moderator address")});
  }
  return moderator.usable();
}

// The stored pointer is changed only in this copy, and written back once after the walk, not after
// each message.
Status WalkAndStore(ExportRun& run, const Conference& conference, PointerRecord pointer,
                    PointerFile& pointers) {
  ASSIGN_OR_RETURN(const MessageReader base, MessageReader::Open(run.files, conference.paths));
  Progress progress{pointer.high_pointer()};
  Status walked = Walk(run, conference, base, progress).Run();
  if (run.ending == Ending::kEsc || progress.last_done == pointer.high_pointer()) return walked;

  pointer.Advance(progress.last_done, progress.counted);
  // The jobs must be on disk before the pointer that passes them, or a crash between the two could
  // lose mail for good. If the flush fails the pointer is not stored, and the messages are sent
  // again. The exchange clears the mark, so a later conference without jobs causes no second
  // flush.
  Status stored = std::exchange(run.unflushed, false) ? run.files.Flush() : Status();
  if (stored.ok()) stored = pointers.Store(conference.number, pointer);
  return run.Both(walked, stored);
}

// A missing message file is an error and ends the pass, whereas a bad number or a missing index
// only passes over this conference.
Status ExportConference(ExportRun& run, Conference conference, PointerFile& pointers) {
  run.screen.ShowConferenceNumber(conference.number);
  run.screen.ShowConferenceName(conference.row.conf_name);
  ASSIGN_OR_RETURN(const bool found,
                   FalseIfDriveAway(run.files.FileFound(conference.paths.messages)));
  if (!found) {
    run.screen.ShowMissingConference(conference.paths.messages);
    return Shown(
        {conference.paths.messages,
         Concat("The message file of ", TrimBlanks(conference.row.newsgroup), " cannot be found")});
  }
  // Must precede PointerOf(), because the number becomes an offset in the pointer file. A negative
  // one would lie before its start, and a huge one would make Store() fill the gap with blank
  // records.
  if (conference.number < 0 || conference.number > kHighestConference) {
    run.PassOver({std::string(kNewsgroupTableFile),
                  Concat(TrimBlanks(conference.row.newsgroup), " has no valid conference number")});
    return {};
  }
  // Done before ReadyToWalk(), so that a new conference gets its starting point even while it
  // cannot be walked.
  ASSIGN_OR_RETURN(PointerRecord pointer, PointerOf(run, conference, pointers));
  ASSIGN_OR_RETURN(const bool ready, ReadyToWalk(run, conference));
  if (!ready) return {};
  return WalkAndStore(run, conference, std::move(pointer), pointers);
}

// Walked as news, such a row would publish mail, or move the pointer past mail that is unsent.
bool SharesConference(FileSystem& files, const NewsgroupRecord& row, const NewsgroupRecord& email) {
  // Rows with one number would share a pointer record, and rows with one message file would share
  // the messages, so either is enough.
  return ReadInteger(row.conf_num) == ReadInteger(email.conf_num) ||
         files.IsSameFile(BasePaths(row.conf_path).messages, BasePaths(email.conf_path).messages);
}

}  // namespace

Status RunNewsPass(ExportRun& run, const NewsgroupTable& table, PointerFile& pointers) {
  // That there is none is for the mail pass to say.
  const TableResult<NewsgroupRow> email = table.FindSpecial(kEmailNewsgroup);
  // With any other error the e-mail row is unknown, and the rows below could not be checked
  // against it.
  if (!email.ok() && !email.error().key_absent()) return email.error();

  for (RecordNumber number = 1; number <= table.record_count(); ++number) {
    // A stop between conferences is no error; the conferences already walked have stored their
    // pointers.
    if (run.ending_early() || !run.PollKeys()) break;
    ASSIGN_OR_RETURN(const NewsgroupRecord row, table.Read(number));
    if (row.deleted || EqualsIgnoringCase(TrimBlanks(row.newsgroup), kEmailNewsgroup)) continue;
    if (email.ok() && SharesConference(run.files, row, email->record)) {
      run.PassOver(
          {std::string(kNewsgroupTableFile),
           Concat(TrimBlanks(row.newsgroup), " names the e-mail conference, and is passed over")});
      continue;
    }
    const bool moderated = EqualsIgnoringCase(row.moderated, "Y");
    // The conference refers to `row`, which lives until the end of this round, longer than the
    // call.
    RETURN_IF_ERROR(ExportConference(
        run, {row, moderated ? ItemKind::kModeratorMail : ItemKind::kArticle}, pointers));
  }
  return {};
}

Status RunMailPass(ExportRun& run, const NewsgroupTable& table, PointerFile& pointers) {
  const TableResult<NewsgroupRow> email = table.FindSpecial(kEmailNewsgroup);
  // `email` owns the record that the conference refers to, and stays alive until the call returns.
  if (email.ok()) return ExportConference(run, {email->record, ItemKind::kMail}, pointers);
  run.screen.ShowNoEmailConference();
  return Shown(email.error());
}

}  // namespace quill::out
