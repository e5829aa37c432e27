// A message base opened for one post: its files, its lock, and the writes in their safe order.
// Whatever goes wrong, the base is left either with the whole post or exactly as it was.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "msgbase/post.h"
#include "msgbase/records.h"
#include "platform/file_system.h"

namespace quill {

enum class PostFault {
  kMessageFileMissing,
  kMessageFileUnopened,
  kOldIndexMissing,
  kOldIndexUnopened,
  kIndexMissing,
  kIndexUnopened,
  kStaysLocked,
  kLockFieldUnwritten,
  kHeaderUnusable,
  kMessageUnwritten,
  kOldIndexUnwritten,
  kIndexUnwritten,
  kHeaderUnwritten,
};

struct PostError : Error {
  PostError(PostFault post_fault, Error cause) : Error(std::move(cause)), fault(post_fault) {}

  PostFault fault;
};

// The numbers that a post's messages were given.
struct Posted {
  int64_t first_number = 0;
  int64_t last_number = 0;
};

class WritableBase {
 public:
  static Result<WritableBase, PostError> Open(FileSystem& files, const BasePaths& paths,
                                              bool with_old_index);

  // One attempt; false while another program has the lock field or the byte range.
  // The lock lasts until the base is closed, which is also what ends a failed attempt.
  Result<bool> TryLock();

  // Needs the lock.
  Result<Posted, PostError> Append(std::span<ComposedMessage> post, const DateTime& now);

  // A file share may only now tell that it could not store the post, too late to undo it.
  Result<Done, PostError> Close();

 private:
  struct Plan;

  WritableBase(File messages, File index, std::optional<File> old_index)
      : messages_(std::move(messages)),
        index_(std::move(index)),
        old_index_(std::move(old_index)) {}

  Result<bool> LockFieldIsFree();
  Result<Plan> PlanAppend(std::span<ComposedMessage> post, const DateTime& now) const;

  File messages_;
  File index_;
  std::optional<File> old_index_;
  std::string lock_field_;  // As last read.
};

}  // namespace quill
