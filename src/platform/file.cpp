// File on top of pread, pwrite and open-file-description locks.
// Interrupted and partial transfers are continued here, so callers never see them.
#include "platform/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace quill {

// Reads, writes, locks and closes one open file, and turns errno into an Error that names the host
// path. ReadExactly adds a length check to ReadUpTo. WriteAt and Write each supply only their
// system call, and WriteAll asks the guard and repeats the call until all bytes are out.
Error SystemError(std::string_view subject, int code) {
  return {std::string(subject), std::generic_category().message(code), code};
}

Error EndOfFileError(std::string_view subject) {
  return {std::string(subject), "Unexpected end of file", ENODATA};
}

Descriptor::~Descriptor() {
  if (valid()) close(number_);
}

// Only the guard's address is kept, so the guard must stay where it is for as long as the file is
// used.
File::File(Descriptor descriptor, std::string host_path, const WriteGuard& guard)
    : descriptor_(std::move(descriptor)), host_path_(std::move(host_path)), guard_(&guard) {}

Result<int64_t> File::Size() const {
  struct stat facts {};
  RETURN_IF_ERROR(Check(fstat(descriptor_.get(), &facts)));
  return facts.st_size;
}

Result<std::string> File::ReadUpTo(int64_t offset, size_t length) const {
  // The whole length is allocated before anything is read, so `length` must be an amount that fits
  // in memory.
  std::string bytes(length, '\0');
  size_t done = 0;
  while (done < length) {
    const ssize_t count = pread(descriptor_.get(), bytes.data() + done, length - done,
                                offset + static_cast<int64_t>(done));
    if (count == 0) break;
    // An interrupted call passes both tests below and is repeated from the same offset.
    if (count < 0 && errno != EINTR) return SystemError(host_path_, errno);
    if (count > 0) done += static_cast<size_t>(count);
  }
  bytes.resize(done);
  return bytes;
}

Result<std::string> File::ReadExactly(int64_t offset, size_t length) const {
  ASSIGN_OR_RETURN(std::string bytes, ReadUpTo(offset, length));
  if (bytes.size() < length) return EndOfFileError(host_path_);
  return bytes;
}

Status File::WriteAt(int64_t offset, std::string_view bytes) {
  return WriteAll(bytes, [&](size_t done) {
    return pwrite(descriptor_.get(), bytes.data() + done, bytes.size() - done,
                  offset + static_cast<int64_t>(done));
  });
}

Status File::Write(std::string_view bytes) {
  return WriteAll(bytes, [&](size_t done) {
    return write(descriptor_.get(), bytes.data() + done, bytes.size() - done);
  });
}

Status File::Truncate(int64_t size) { return Check(ftruncate(descriptor_.get(), size)); }

void File::ImitateAccess(const std::string& model_host_path) {
  struct stat model {};
  if (stat(model_host_path.c_str(), &model) != 0) return;
  // Only root may give a file away, but any member of a group may give it to that group.
  constexpr auto kSameOwner = static_cast<uid_t>(-1);
  // The first try sets owner and group; if it is refused, the second leaves the owner alone and
  // sets the group. If both fail, the permissions are still copied.
  for (const uid_t owner : {model.st_uid, kSameOwner}) {
    if (fchown(descriptor_.get(), owner, model.st_gid) == 0) break;
  }
  // This comes after fchown, which can clear the set-user-ID and set-group-ID bits.
  fchmod(descriptor_.get(), model.st_mode & ALLPERMS);
}

Status File::Sync() {
  RETURN_IF_ERROR((*guard_)(host_path_));
  return Check(fsync(descriptor_.get()));
}

// Release() gives up the number before close() runs, so the destructor does not close it again,
// even when closing fails.
Status File::Close() { return Check(close(descriptor_.Release())); }

Result<bool> File::TryLockBytes(int64_t offset, int64_t length) {
  // The zeroes matter: l_whence becomes SEEK_SET, and open-file-description locks demand that
  // l_pid is 0.
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_start = offset;
  lock.l_len = length;
  if (fcntl(descriptor_.get(), F_OFD_SETLK, &lock) == 0) return true;
  if (errno == EAGAIN || errno == EACCES) return false;
  return SystemError(host_path_, errno);
}

// Reads errno, so nothing else may run between the system call and this check.
Status File::Check(int call_result) const {
  if (call_result != 0) return SystemError(host_path_, errno);
  return {};
}

Status File::WriteAll(std::string_view bytes, const std::function<ssize_t(size_t)>& write_from) {
  RETURN_IF_ERROR((*guard_)(host_path_));
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t count = write_from(done);
    // A write that makes no progress would repeat forever, so it becomes an error.
    if (count == 0) return SystemError(host_path_, EIO);
    if (count < 0 && errno != EINTR) return SystemError(host_path_, errno);
    if (count > 0) done += static_cast<size_t>(count);
  }
  return {};
}

// The source is read by offset and the target written at its own position. From offset 0, a file
// of 100000 bytes goes in blocks of 65536 and 34464, and an empty read then ends the loop.
Status CopyRest(const File& source, int64_t offset, File& target) {
  constexpr size_t kBlockSize = 65536;
  for (;;) {
    ASSIGN_OR_RETURN(const std::string block, source.ReadUpTo(offset, kBlockSize));
    if (block.empty()) return {};
    RETURN_IF_ERROR(target.Write(block));
    offset += std::ssize(block);
  }
}

}  // namespace quill
