// An open file: positioned reads and writes, flushing and byte-range locks.
// A transfer is whole or it is an error; closing the file ends its locks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/result.h"

namespace quill {

// The operating system's failure `code`, in its own words.
Error SystemError(std::string_view subject, int code);
// For a file that is shorter than it has to be.
Error EndOfFileError(std::string_view subject);

// Asked before every change to the disk, with the host path concerned, which for the flush of a
// whole file system ends in "/". An error takes the place of the change: this is how a test makes
// a write fail.
using WriteGuard = std::function<Status(std::string_view host_path)>;

// Owns a file descriptor.
class Descriptor {
 public:
  explicit Descriptor(int number = -1) : number_(number) {}
  Descriptor(Descriptor&& other) noexcept : number_(std::exchange(other.number_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    std::swap(number_, other.number_);
    return *this;
  }
  ~Descriptor();

  int get() const { return number_; }
  bool valid() const { return number_ >= 0; }
  int Release() { return std::exchange(number_, -1); }

 private:
  int number_;
};

// Opened by a FileSystem, which must outlive it.
class File {
 public:
  // As the length of a lock: up to the end of the file, however it grows.
  static constexpr int64_t kToEnd = 0;

  File(Descriptor descriptor, std::string host_path, const WriteGuard& guard);

  const std::string& host_path() const { return host_path_; }
  Result<int64_t> Size() const;

  // Up to `length` bytes: fewer only where the file ends.
  Result<std::string> ReadUpTo(int64_t offset, size_t length) const;
  Result<std::string> ReadExactly(int64_t offset, size_t length) const;

  Status WriteAt(int64_t offset, std::string_view bytes);
  // Writes behind the previous Write(), or at the end of a file opened for appending.
  Status Write(std::string_view bytes);
  Status Truncate(int64_t size);
  // Takes on the owner, group and permissions of another file, as far as the host allows.
  void ImitateAccess(const std::string& model_host_path);
  Status Sync();
  // For callers that need the verdict of a file share, which may only give it now.
  Status Close();

  // False when another open file, in any process, holds a lock on part of the range.
  Result<bool> TryLockBytes(int64_t offset, int64_t length);

 private:
  Status Check(int call_result) const;
  Status WriteAll(std::string_view bytes, const std::function<ssize_t(size_t)>& write_from);

  Descriptor descriptor_;
  std::string host_path_;
  const WriteGuard* guard_;
};

// Writes all that `source` holds from `offset` on to `target`, in little memory.
Status CopyRest(const File& source, int64_t offset, File& target);

}  // namespace quill
