// The lock protocol and the append. The message goes first, then its index entries, and last the
// base header, whose one write both commits the post and frees the lock field.
#include "msgbase/writable_base.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/undo_log.h"

namespace quill {
namespace {

// Works out a whole post in memory and then writes it through an undo log that is committed only
// after the last write. The calls go Open, TryLock, Append, Close. TryLock leaves the lock field's
// bytes in `lock_field_`, which Append hands to the log as the old content. PlanAppend settles
// numbers, offsets and bytes before any message or index is written, and FailingAs gives an error
// the PostFault of the step that failed.
template <class T>
Result<T, PostError> FailingAs(PostFault fault, Result<T> result) {
  if (!result.ok()) return PostError(fault, result.error());
  return *std::move(result);
}

Result<File, PostError> OpenPart(FileSystem& files, const std::string& path, PostFault if_missing,
                                 PostFault if_unopened) {
  Result<File> file = files.Open(path, OpenMode::kUpdate);
  if (file.ok()) return *std::move(file);
  // If the search for the file fails too, the file counts as present and the fault is
  // `if_unopened`. The error from opening is passed on in both cases.
  const bool missing = !FalseIfDriveAway(files.FileFound(path)).value_or(true);
  return PostError(missing ? if_missing : if_unopened, file.error());
}

}  // namespace

// All the bytes of a post, and where they go.
struct WritableBase::Plan {
  Posted numbers;
  int64_t old_size = 0;  // Of the message file.
  int64_t message_offset = 0;
  int64_t index_position = 0;  // In records, of either index.
  std::string messages;
  std::string index_records;
  std::string old_index_entries;
  // The block as read under the lock, so with kLocked in its lock field.
  std::string old_base_header;
  std::string base_header;
};

Result<WritableBase, PostError> WritableBase::Open(FileSystem& files, const BasePaths& paths,
                                                   bool with_old_index) {
  ASSIGN_OR_RETURN(File messages, OpenPart(files, paths.messages, PostFault::kMessageFileMissing,
                                           PostFault::kMessageFileUnopened));
  std::optional<File> old_index;
  // Without the old index `old_index_` stays empty, and Append and Close pass over it.
  if (with_old_index) {
    ASSIGN_OR_RETURN(old_index, OpenPart(files, paths.old_index, PostFault::kOldIndexMissing,
                                         PostFault::kOldIndexUnopened));
  }
  ASSIGN_OR_RETURN(File index, OpenPart(files, paths.index, PostFault::kIndexMissing,
                                        PostFault::kIndexUnopened));
  return WritableBase(std::move(messages), std::move(index), std::move(old_index));
}

// The first look avoids taking the byte range when the field already says no. The second also
// refreshes `lock_field_`, so Append has the bytes as they were under the byte-range lock.
Result<bool> WritableBase::TryLock() {
  ASSIGN_OR_RETURN(const bool looks_free, LockFieldIsFree());
  if (!looks_free) return false;
  ASSIGN_OR_RETURN(const bool locked, messages_.TryLockBytes(kLockField.offset, kLockField.width));
  if (!locked) return false;

  // Another program may have set the field since we looked, and need not hold the byte range.
  return LockFieldIsFree();
}

Result<Posted, PostError> WritableBase::Append(std::span<ComposedMessage> post,
                                               const DateTime& now) {
  // A file that does not even reach the lock field must not be lengthened by writing it.
  if (lock_field_.size() < kLockField.width) {
    return PostError(PostFault::kHeaderUnusable, EndOfFileError(messages_.host_path()));
  }
  UndoLog log;
  RETURN_IF_ERROR(FailingAs(PostFault::kLockFieldUnwritten,
                            log.Replace(messages_, kLockField.offset, lock_field_, kLocked)));
  // Planning waits until the lock field is written, so that the base header it reads matches what
  // the last write will replace.
  ASSIGN_OR_RETURN(const Plan plan, FailingAs(PostFault::kHeaderUnusable, PlanAppend(post, now)));
  RETURN_IF_ERROR(
      FailingAs(PostFault::kMessageUnwritten,
                log.Extend(messages_, plan.old_size, plan.message_offset, plan.messages)));
  if (old_index_) {
    const int64_t offset = plan.index_position * int64_t{kOldIndexEntrySize};
    RETURN_IF_ERROR(FailingAs(PostFault::kOldIndexUnwritten,
                              log.WriteAt(*old_index_, offset, plan.old_index_entries)));
  }
  const int64_t offset = plan.index_position * int64_t{IndexRecord::kSize};
  RETURN_IF_ERROR(
      FailingAs(PostFault::kIndexUnwritten, log.WriteAt(index_, offset, plan.index_records)));
  // Until this write the highest number excludes the new messages, so a MessageReader opened in
  // the meantime reports them as absent.
  RETURN_IF_ERROR(FailingAs(PostFault::kHeaderUnwritten,
                            log.Replace(messages_, 0, plan.old_base_header, plan.base_header)));
  log.Commit();
  return plan.numbers;
}

Result<Done, PostError> WritableBase::Close() {
  // The message file closes last because it holds the byte-range lock, which keeps others out
  // while the indexes are closed.
  if (old_index_) RETURN_IF_ERROR(FailingAs(PostFault::kOldIndexUnwritten, old_index_->Close()));
  RETURN_IF_ERROR(FailingAs(PostFault::kIndexUnwritten, index_.Close()));
  return FailingAs(PostFault::kMessageUnwritten, messages_.Close());
}

Result<bool> WritableBase::LockFieldIsFree() {
  ASSIGN_OR_RETURN(lock_field_, messages_.ReadUpTo(kLockField.offset, kLockField.width));
  // A field cut short by the end of the file differs from kLocked and so counts as free. Append
  // turns such a file away.
  return lock_field_ != kLocked;
}

Result<WritableBase::Plan> WritableBase::PlanAppend(std::span<ComposedMessage> post,
                                                    const DateTime& now) const {
  ASSIGN_OR_RETURN(std::string block, messages_.ReadExactly(0, kBlockSize));
  ASSIGN_OR_RETURN(const int64_t size, messages_.Size());
  MessageBaseHeader header = MessageBaseHeader::Decode(block);

  // If the highest number is 41, a post of three messages gets 42 to 44. With a lowest number of
  // 10 its index records start at position 32.
  Plan plan{.numbers = {header.highest + 1, header.highest + std::ssize(post)},
            .old_size = size,
            .old_base_header = block};
  // An empty base starts its index with this post: the lowest number becomes the first new one,
  // which puts it at position 0.
  if (header.lowest == 0 && header.active == 0) header.lowest = plan.numbers.first_number;
  // A first number below the lowest would give a negative index position. Beyond 2^24, MBF could
  // no longer tell neighbouring numbers apart.
  if (header.lowest < 0 || plan.numbers.first_number < std::max<int64_t>(header.lowest, 1) ||
      plan.numbers.last_number > kLargestExactMbf) {
    return Error{messages_.host_path(), "The base's message numbers are out of range"};
  }
  plan.index_position = plan.numbers.first_number - header.lowest;
  // A last block that is cut short may be someone's text, so it is stepped over, not overwritten.
  constexpr int64_t kBlock = kBlockSize;
  // A file of 1000 bytes gives 1024, and one that ends on a block boundary is extended right
  // there.
  plan.message_offset = (size + kBlock - 1) / kBlock * kBlock;

  for (auto& [message, text] : post) {
    const int64_t offset = plan.message_offset + std::ssize(plan.messages);
    // The index keeps offsets in 32 signed bits, so a larger one would read back as negative. Only
    // where a message starts matters, not where it ends.
    if (offset > INT32_MAX) {
      return Error{messages_.host_path(), "The base is too large for its index"};
    }
    // The number goes into the caller's own message, and must be set before the header is encoded
    // below.
    message.number = ++header.highest;
    ++header.active;
    plan.messages.append(message.Encode()).append(text);
    plan.old_index_entries += EncodeOldIndexEntry(offset);
    plan.index_records += IndexRecord{offset,       message.number, message.to,
                                      message.from, message.status, IndexDayNumber(now)}
                              .Encode();
  }
  // `old_base_header` took its copy of the block earlier, so it can be moved from here.
  plan.base_header = header.EncodeOver(std::move(block));
  return plan;
}

}  // namespace quill
