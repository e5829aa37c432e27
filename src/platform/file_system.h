// The disks as the DOS programs beside us see them: every path taken here is a DOS path.
// It also remembers which host file systems were written to, so that one call flushes them all.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/environment.h"
#include "platform/file.h"
#include "platform/path_resolver.h"
#include "platform/result.h"

namespace quill {

enum class OpenMode {
  kRead,            // An existing file, for reading only.
  kUpdate,          // An existing file, for reading and writing.
  kUpdateOrCreate,  // The same, but a missing file is made.
  kOverwrite,       // An empty file, in place of any that is there.
  kCreateNew,       // An empty file where there is none yet.
  kAppend,          // For writing at the end; a missing file is made.
};

// The programs of which only one may run in a directory at a time.
enum class Role { kImport, kExport, kTableEditor };

class FileSystem {
 public:
  // `current_directory` is an absolute host path; `environment` names drives and printers.
  FileSystem(std::string current_directory, Environment environment);
  FileSystem(const FileSystem&) = delete;
  FileSystem& operator=(const FileSystem&) = delete;

  void set_write_guard(WriteGuard guard) { guard_ = std::move(guard); }

  // The absolute host path of `path`, or the one it would be made under.
  Result<std::string> HostPath(std::string_view path) { return resolver_.Resolve(path); }
  // The same, with every link followed.
  Result<std::string> RealPath(std::string_view path);
  // A text that two paths share exactly when they lead to one file, or will once that is made.
  Result<std::string> IdentityOf(std::string_view path);
  // False too when one of them cannot be looked at.
  bool IsSameFile(std::string_view path, std::string_view other);
  bool IsDriveReady(std::string_view path);

  // False only when there is no such thing. A name that cannot be looked at, as on a drive that is
  // not ready or in a directory that is closed to us, is a failure. An empty path names nothing.
  Result<bool> Exists(std::string_view path);
  Result<bool> FileFound(std::string_view path);
  Result<bool> DirExists(std::string_view path);
  // Whether it is marked read-only, which DOS honours whoever asks.
  bool IsReadOnly(std::string_view path);
  // Whether the host lets this program write to a file, or find, make and delete names in a
  // directory.
  bool MayChange(std::string_view path);

  // The sorted names of the entries of one kind that match a wildcard pattern. An entry whose kind
  // cannot be told is among them, so that the attempt to use it tells why.
  Result<std::vector<std::string>> List(std::string_view directory, std::string_view pattern,
                                        EntryKind kind);

  // "LPT1" and "LPT2" open the printers, which are never created.
  Result<File> Open(std::string_view path, OpenMode mode);
  Result<std::string> ReadFile(std::string_view path);
  Status WriteFile(std::string_view path, std::string_view bytes,
                   OpenMode mode = OpenMode::kOverwrite);

  // Writes a file and flushes it, with the owner and permissions of `model` if that exists.
  Status WriteFileLike(std::string_view path, std::string_view bytes, std::string_view model);
  // Gives `path` new contents in one step, by way of a flushed file beside it, and keeps its
  // owner and permissions. A link stays a link: it is the file behind it that is replaced.
  Status ReplaceFile(std::string_view path, std::string_view bytes);
  // Replaces `to` in the same way by a copy of `from`, which no more users may read than that.
  Status CopyFile(std::string_view from, std::string_view to);

  // Replaces a file that has the new name.
  Status RenameFile(std::string_view from, std::string_view to);
  // Like RenameFile(), but also from one host file system to another.
  Status MoveFile(std::string_view from, std::string_view to);
  // A file that is not there counts as deleted.
  Status DeleteFile(std::string_view path);
  Status MakeDir(std::string_view path);

  // Fails while another process holds the same role in the current directory. The role is held
  // until the descriptor is closed, and leaves nothing behind however the process ends.
  Result<Descriptor> Claim(Role role);

  // On success, all that was written to any file opened here is on disk.
  Status Flush();

 private:
  struct Volume {
    Descriptor directory;
    std::string host_path;
  };

  Result<EntryKind> KindOf(std::string_view path);
  std::optional<std::string> PrinterDevice(std::string_view path) const;
  Result<File> OpenHostPath(std::string host_path, int flags);
  Status NoteVolume(const Descriptor& file, std::string_view host_path);
  Status Replace(std::string_view path, std::string_view bytes, std::string_view model);
  Status CopyFlushed(std::string_view from, std::string_view to);

  Environment environment_;
  PathResolver resolver_;
  WriteGuard guard_ = [](std::string_view /*host_path*/) { return Status(); };
  std::map<uint64_t, Volume> written_volumes_;  // By device number.
};

// For a caller that stops at a missing name and says so: on a drive that is not ready, as to DOS,
// nothing is found. Any other failure of the query stays one.
Result<bool> FalseIfDriveAway(const Result<bool>& found);

}  // namespace quill
