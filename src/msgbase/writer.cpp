// The writer's waiting and showing.
// A failure is shown only after the base is closed, so that no node waits while the operator reads.
#include "msgbase/writer.h"

#include <chrono>

#include "platform/bytes.h"
#include "shared/dates.h"
#include "shared/numbers.h"
#include "toolkit/status_screen.h"

namespace quill {
namespace {

using namespace std::chrono_literals;

// Posts a conference message and tells the operator how it went. PostPcbMessage composes the
// messages once and hands them to Write, which opens, locks, appends to and closes the base,
// trying again while the lock cannot be had. Write returns its failure as a value, and its base is
// gone by then. ShowPosted or ShowFailure then draws the outcome, with NoticeFor choosing the
// words, the alert and the pause.
constexpr int kLockAttempts = 10;

// A notice built from its text alone makes no sound and does not hold up the program.
struct Notice {
  std::string text;
  bool alert = false;
  std::chrono::seconds pause{0};
};

Notice NoticeFor(const PostError& error, const BasePaths& paths) {
  constexpr std::string_view kNoIndex = "Error-PC Board Conference Index:";
  const std::string code = NumberText(error.code);
  switch (error.fault) {
    case PostFault::kMessageFileMissing:
      return {Concat("Error-PC Board Conference:", paths.messages, " not found!"), true, 3s};
    case PostFault::kOldIndexMissing:
      return {Concat(kNoIndex, paths.old_index, " not found!"), true, 3s};
    case PostFault::kIndexMissing: return {Concat(kNoIndex, paths.index, " not found!"), true, 3s};
    case PostFault::kMessageFileUnopened: return {"Base ERR:" + error.reason, true, 5s};
    case PostFault::kOldIndexUnopened: return {"NDX ERR:" + error.reason, true, 5s};
    case PostFault::kIndexUnopened: return {"IDX ERR:" + error.reason, true, 5s};
    case PostFault::kStaysLocked: return {"Error-File Hopelessly Locked", false, 5s};
    case PostFault::kLockFieldUnwritten:
      return {Concat("PCB Conf Lock Header Write Error:", code, Blanks(8)), false, 5s};
    case PostFault::kHeaderUnusable: return {"Get Hdr:" + error.reason};
    case PostFault::kMessageUnwritten:
      return {Concat("Message Rec Write Error:", code, Blanks(3)), true, 5s};
    case PostFault::kOldIndexUnwritten: return {Concat("Index Seek Error:", code, Blanks(3))};
    case PostFault::kIndexUnwritten:
      return {Concat("Close PCBIndex Error:", code, ' ', error.reason), true, 5s};
    case PostFault::kHeaderUnwritten:
      return {Concat("PCB Conf Header Write Error:", code, Blanks(8)), false, 5s};
  }
  // Reached only for a fault that no case above names; the notice is then empty.
  return {};
}

}  // namespace

Result<Posted, PostFailure> MessageWriter::PostPcbMessage(std::span<const std::string_view> lines,
                                                          const PostHeader& header,
                                                          const PostContext& context) {
  // Set before any step that can fail, so a failed post counts too.
  posted_flag_ = true;
  console_.PrintAt({kStatusRow, 68}, "Writing....", options_.status_attr);
  console_.RepaintIfDue();

  // One moment serves both composing and writing, so the time does not shift while Write waits for
  // the lock.
  const DateTime now = machine_.clock.Now();
  const BasePaths paths(header.conference_path);
  std::vector<ComposedMessage> post = ComposePost(lines, header, context, now);
  const Result<Posted, PostError> posted = Write(paths, post, now);
  if (!posted.ok()) return ShowFailure(posted.error(), paths);
  ShowPosted(*posted);
  return *posted;
}

// The base is opened anew for each attempt: whoever holds it may be packing it into new files.
Result<Posted, PostError> MessageWriter::Write(const BasePaths& paths,
                                               std::span<ComposedMessage> post,
                                               const DateTime& now) {
  // Sleeps come before attempts 2 to 10, so a base that stays locked costs nine seconds of sleep.
  // A base that cannot be opened ends the loop at once.
  for (int attempt = 1; attempt <= kLockAttempts; ++attempt) {
    if (attempt > 1) {
      console_.Repaint();
      machine_.clock.Sleep(1s);
    }
    // The base lives inside the loop body, so it is destroyed before the next turn sleeps.
    ASSIGN_OR_RETURN(WritableBase base,
                     WritableBase::Open(machine_.files, paths, options_.old_index));
    const Result<bool> locked = base.TryLock();
    // An error in locking is shown and reported but uses up only this attempt. A plain refusal
    // goes round again without a word.
    if (!locked.ok()) {
      console_.PrintLineAt({kStatusRow, 2}, "Lock ERR:" + locked.error().reason);
      machine_.report(locked.error());
    } else if (*locked) {
      // Only the lock is tried again: a failed append or close ends the post, and success is
      // returned only after both have worked.
      ASSIGN_OR_RETURN(const Posted posted, base.Append(post, now));
      RETURN_IF_ERROR(base.Close());
      return posted;
    }
  }
  return PostError(PostFault::kStaysLocked, {paths.messages, "The base stays locked"});
}

void MessageWriter::ShowPosted(const Posted& posted) {
  console_.PrintAt({5, 33}, FormatNumber(posted.last_number, "######,"), options_.status_attr);
  console_.PrintLineAt({8, 35}, LastChars(ElapsedText(machine_.clock), 5));
  ShowStatusText(console_, 2, "Reading...");
}

// The report carries the error's own reason, while the returned failure carries the text that the
// operator saw.
PostFailure MessageWriter::ShowFailure(const PostError& error, const BasePaths& paths) {
  const Notice notice = NoticeFor(error, paths);
  machine_.report({error.subject, "Message not posted: " + error.reason});
  // An empty std::function throws when called, so the option is tested first.
  if (notice.alert && options_.alert) options_.alert();

  // This fault has its own column and colour, and its row is cleared after the pause. It returns
  // here, so it is not counted as aborted.
  if (error.fault == PostFault::kStaysLocked) {
    console_.PrintAt({kStatusRow, 26}, notice.text, kYellowOnRed);
    console_.Pause(notice.pause);
    ClearFramedRow(console_, kStatusRow);
    return {{"", notice.text}};
  }
  console_.PrintLineAt({kStatusRow, 2}, notice.text);
  console_.Pause(notice.pause);
  // The key is polled after the pause, and only for a missing message file; for other faults the
  // test stops before PollKey.
  const bool aborted =
      error.fault == PostFault::kMessageFileMissing && console_.PollKey() == keys::kEsc;
  if (aborted) console_.PrintLineAt({kStatusRow, 37}, "ABORT");
  return {{"", notice.text}, aborted};
}

}  // namespace quill
