// File operations on resolved paths. Flushing is one syncfs per file system, which costs far less
// than one fsync for each of the hundreds of files that a news batch touches.
#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "platform/bytes.h"
#include "platform/dos_path.h"

namespace quill {
namespace {

// Carries out file operations on DOS paths by resolving each to a host path first. Open goes
// through OpenHostPath, which tells the resolver of files about to be created and has NoteVolume
// remember each file system opened for writing. Flush later syncs those file systems, so what is
// written through Open and not synced by itself counts as stored only after Flush. Replace takes
// another way: it writes and syncs a draft beside the target, then renames it into place.
int FlagsFor(OpenMode mode) {
  switch (mode) {
    case OpenMode::kRead: return O_RDONLY;
    case OpenMode::kUpdate: return O_RDWR;
    case OpenMode::kUpdateOrCreate: return O_RDWR | O_CREAT;
    case OpenMode::kOverwrite: return O_WRONLY | O_CREAT | O_TRUNC;
    case OpenMode::kCreateNew: return O_WRONLY | O_CREAT | O_EXCL;
    case OpenMode::kAppend: return O_WRONLY | O_CREAT | O_APPEND;
  }
  return O_RDONLY;
}

// Gives nothing when the path does not resolve or the file cannot be examined. stat() follows
// links, so the answer is about the file that a link leads to.
std::optional<mode_t> PermissionsOf(const Result<std::string>& host_path) {
  struct stat facts {};
  if (!host_path.ok() || stat(host_path->c_str(), &facts) != 0) return std::nullopt;
  return facts.st_mode & ALLPERMS;
}

bool MeansDriveAway(const Error& error) { return error.code == ENXIO; }

}  // namespace

// environment_ must be declared before resolver_: members are initialised in the order of their
// declaration, and the resolver is built from the member because the parameter has been moved
// from.
FileSystem::FileSystem(std::string current_directory, Environment environment)
    : environment_(std::move(environment)), resolver_(std::move(current_directory), environment_) {}

Result<std::string> FileSystem::RealPath(std::string_view path) {
  ASSIGN_OR_RETURN(const std::string host_path, HostPath(path));
  std::error_code failure;
  // The last parts of the path need not exist, so this also works for a file that is yet to be
  // created.
  std::string real_path = std::filesystem::weakly_canonical(host_path, failure).string();
  if (failure) return SystemError(host_path, failure.value());
  return real_path;
}

Result<std::string> FileSystem::IdentityOf(std::string_view path) {
  ASSIGN_OR_RETURN(const std::string host_path, HostPath(path));
  struct stat facts {};
  // An existing file is known by device and inode, so links to it count as the same file. A
  // missing one can only be compared by its real path.
  if (stat(host_path.c_str(), &facts) != 0) return RealPath(host_path);
  return Concat(facts.st_dev, ':', facts.st_ino);
}

// Paths that cannot be resolved are never taken for the same file, even when both are spelled
// alike.
bool FileSystem::IsSameFile(std::string_view path, std::string_view other) {
  const Result<std::string> first = IdentityOf(path);
  const Result<std::string> second = IdentityOf(other);
  return first.ok() && second.ok() && *first == *second;
}

bool FileSystem::IsDriveReady(std::string_view path) {
  const Result<std::string> host_path = HostPath(path);
  // Other failures to resolve the path still count as a ready drive.
  return host_path.ok() || !MeansDriveAway(host_path.error());
}

Result<bool> FileSystem::Exists(std::string_view path) {
  ASSIGN_OR_RETURN(const EntryKind kind, KindOf(path));
  return kind != EntryKind::kMissing;
}

Result<bool> FileSystem::FileFound(std::string_view path) {
  ASSIGN_OR_RETURN(const EntryKind kind, KindOf(path));
  return kind == EntryKind::kFile;
}

Result<bool> FileSystem::DirExists(std::string_view path) {
  ASSIGN_OR_RETURN(const EntryKind kind, KindOf(path));
  return kind == EntryKind::kDirectory;
}

bool FileSystem::IsReadOnly(std::string_view path) {
  const std::optional<mode_t> permissions = PermissionsOf(HostPath(path));
  // Looks at the owner's write bit, not at what this process may do: 0444 is read-only and 0644 is
  // not. MayChange answers the other question.
  return permissions && (*permissions & S_IWUSR) == 0;
}

bool FileSystem::MayChange(std::string_view path) {
  const Result<std::string> host_path = HostPath(path);
  // Changing a directory's entries takes the right to search it as well as to write it. AT_EACCESS
  // below asks for the effective user, as open() does.
  const int rights = DirExists(path).value_or(false) ? R_OK | W_OK | X_OK : W_OK;
  return host_path.ok() && faccessat(AT_FDCWD, host_path->c_str(), rights, AT_EACCESS) == 0;
}

Result<std::vector<std::string>> FileSystem::List(std::string_view directory,
                                                  std::string_view pattern, EntryKind kind) {
  ASSIGN_OR_RETURN(const std::string host_path, HostPath(directory));
  std::vector<std::string> names;
  RETURN_IF_ERROR(ScanHostDirectory(host_path, [&](std::string_view name, const auto& its_kind) {
    // An entry whose kind could not be found out is taken to be of the kind wanted, so it is
    // listed rather than lost.
    if (its_kind.value_or(kind) == kind && MatchesPattern(name, pattern)) names.emplace_back(name);
  }));
  // The host gives the entries in no set order; sorting makes the result repeatable.
  std::ranges::sort(names);
  return names;
}

Result<File> FileSystem::Open(std::string_view path, OpenMode mode) {
  // Printer names are caught before any lookup, and `mode` is ignored for them: a printer is
  // opened for appending whatever was asked.
  if (std::optional<std::string> device = PrinterDevice(path)) {
    return OpenHostPath(*std::move(device), O_WRONLY | O_APPEND);
  }
  const int flags = FlagsFor(mode);
  // Modes that create must not take this shortcut: a name in another case would make a second file
  // beside the one that is there.
  if ((flags & O_CREAT) == 0) {
    // Most paths are spelled right, and then the open itself is all the lookup that they need.
    ASSIGN_OR_RETURN(std::string as_written, resolver_.AsWritten(path));
    // A failure here is dropped, and the open on the resolved path below decides which error the
    // caller sees.
    if (Result<File> file = OpenHostPath(std::move(as_written), flags); file.ok()) return file;
  }
  ASSIGN_OR_RETURN(std::string host_path, HostPath(path));
  return OpenHostPath(std::move(host_path), flags);
}

Result<std::string> FileSystem::ReadFile(std::string_view path) {
  ASSIGN_OR_RETURN(const File file, Open(path, OpenMode::kRead));
  ASSIGN_OR_RETURN(const int64_t size, file.Size());
  // A file that shrinks after its size was taken gives a shorter result, not an error.
  return file.ReadUpTo(0, static_cast<size_t>(size));
}

Status FileSystem::WriteFile(std::string_view path, std::string_view bytes, OpenMode mode) {
  ASSIGN_OR_RETURN(File file, Open(path, mode));
  RETURN_IF_ERROR(file.Write(bytes));
  return file.Close();
}

Status FileSystem::WriteFileLike(std::string_view path, std::string_view bytes,
                                 std::string_view model) {
  RETURN_IF_ERROR(DeleteFile(path));  // A leftover may be read-only, like its model.
  // This mode fails if the name exists, which is why the leftover had to go first.
  ASSIGN_OR_RETURN(File file, Open(path, OpenMode::kCreateNew));
  ASSIGN_OR_RETURN(const std::string model_host_path, HostPath(model));
  // Done before the bytes go in, so that they do not lie under the wider default permissions. The
  // file is already open, so a read-only mode does not stop the write.
  file.ImitateAccess(model_host_path);
  RETURN_IF_ERROR(file.Write(bytes));
  // Replace renames the draft after this. Without the sync, a crash could leave the final name on
  // a file whose contents never reached the disk.
  return file.Sync();
}

Status FileSystem::ReplaceFile(std::string_view path, std::string_view bytes) {
  // The file is its own model, so it keeps its access rights. If it does not exist yet, the draft
  // keeps the default ones.
  return Replace(path, bytes, path);
}

Status FileSystem::CopyFile(std::string_view from, std::string_view to) {
  // The whole file is held in memory here, unlike in CopyFlushed, which goes block by block.
  ASSIGN_OR_RETURN(const std::string bytes, ReadFile(from));
  RETURN_IF_ERROR(Replace(to, bytes, from));
  // A copy of a read-only file is not itself marked to be left alone.
  ASSIGN_OR_RETURN(const std::string copy, HostPath(to));
  // Adds only the owner's write bit, so 0444 becomes 0644. A failure is ignored, as the copy
  // itself is complete.
  if (const auto permissions = PermissionsOf(copy)) chmod(copy.c_str(), *permissions | S_IWUSR);
  return {};
}

Status FileSystem::RenameFile(std::string_view from, std::string_view to) {
  ASSIGN_OR_RETURN(const std::string source, HostPath(from));
  ASSIGN_OR_RETURN(const std::string target, HostPath(to));
  RETURN_IF_ERROR(guard_(target));
  if (std::rename(source.c_str(), target.c_str()) != 0) {
    // Saved first, since building the message may change errno.
    const int code = errno;
    return SystemError(Concat(source, " -> ", target), code);
  }
  resolver_.NoteCreated(target);
  return {};
}

Status FileSystem::MoveFile(std::string_view from, std::string_view to) {
  Status status = RenameFile(from, to);
  // EXDEV means that the two paths lie on different file systems, which a rename cannot cross.
  // Only then is the file copied instead.
  if (status.ok() || status.error().code != EXDEV) return status;
  status = CopyFlushed(from, to);
  // The source goes only after the copy has been flushed, so a crash in between leaves at least
  // one whole file.
  if (status.ok()) return DeleteFile(from);
  BestEffort(DeleteFile(to));
  // The caller gets the error of the copy, not that of the cleaning up.
  return status;
}

Status FileSystem::DeleteFile(std::string_view path) {
  ASSIGN_OR_RETURN(const std::string host_path, HostPath(path));
  // A file that is already gone counts as deleted, so callers need not look first.
  if (unlink(host_path.c_str()) != 0 && errno != ENOENT) return SystemError(host_path, errno);
  return {};
}

Status FileSystem::MakeDir(std::string_view path) {
  ASSIGN_OR_RETURN(const std::string host_path, HostPath(path));
  RETURN_IF_ERROR(guard_(host_path));
  if (mkdir(host_path.c_str(), ACCESSPERMS) != 0) return SystemError(host_path, errno);
  resolver_.NoteCreated(host_path);
  return {};
}

// A directory takes only shared locks, so each claimant sets its own and then looks for another's.
Result<Descriptor> FileSystem::Claim(Role role) {
  ASSIGN_OR_RETURN(const std::string host_path, HostPath("."));
  Descriptor directory(open(host_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  struct flock ours {};
  ours.l_type = F_RDLCK;
  // Each role locks the byte at its own number, so programs with different roles can share a
  // directory.
  ours.l_start = static_cast<off_t>(role);
  ours.l_len = 1;
  struct flock theirs = ours;
  // Asks whether a write lock would be refused: a read lock would get along with another
  // claimant's and reveal nothing. Our own lock does not count, as it belongs to the same open
  // directory. Since each sets its lock before looking, two that start together may both be
  // refused but cannot both get through.
  theirs.l_type = F_WRLCK;
  // Where there are no locks to be had, nobody else can be seen to hold one either.
  if (fcntl(directory.get(), F_OFD_SETLK, &ours) == 0 &&
      fcntl(directory.get(), F_OFD_GETLK, &theirs) == 0 && theirs.l_type != F_UNLCK) {
    return Error{host_path, "This program is already running here", EBUSY};
  }
  // The claim lasts as long as this descriptor is open, so the caller must hold on to it.
  return directory;
}

Status FileSystem::Flush() {
  // The volumes stay noted afterwards, so a later Flush syncs them again. The first failure ends
  // the loop, leaving the rest unsynced.
  for (const auto& [device, volume] : written_volumes_) {
    RETURN_IF_ERROR(guard_(volume.host_path));
    if (syncfs(volume.directory.get()) != 0) return SystemError(volume.host_path, errno);
  }
  return {};
}

Result<EntryKind> FileSystem::KindOf(std::string_view path) {
  // An empty path is reported as missing without asking the resolver.
  if (path.empty()) return EntryKind::kMissing;
  ASSIGN_OR_RETURN(const std::string host_path, HostPath(path));
  return KindOfHostPath(host_path);
}

std::optional<std::string> FileSystem::PrinterDevice(std::string_view path) const {
  // "LPT1" and "lpt1:" both name the printer, but a name with a directory before it does not.
  const std::string_view name = TrimRight(path, ":");
  const bool first = EqualsIgnoringCase(name, "LPT1");
  if (!first && !EqualsIgnoringCase(name, "LPT2")) return std::nullopt;
  std::string device = environment_.Get(first ? "QUILL_LPT1" : "QUILL_LPT2");
  if (device.empty()) device = first ? "/dev/lp0" : "/dev/lp1";
  return device;
}

Result<File> FileSystem::OpenHostPath(std::string host_path, int flags) {
  if ((flags & O_CREAT) != 0) {
    RETURN_IF_ERROR(guard_(host_path));
    resolver_.NoteCreated(host_path);
  }
  // O_NOCTTY keeps a terminal device from becoming the controlling terminal, and O_CLOEXEC keeps
  // the file out of programs started later.
  Descriptor descriptor(open(host_path.c_str(), flags | O_CLOEXEC | O_NOCTTY, DEFFILEMODE));
  if (!descriptor.valid()) return SystemError(host_path, errno);
  // Without this note Flush would pass the volume by, so a file whose volume cannot be noted is
  // not opened at all.
  if (flags != O_RDONLY) RETURN_IF_ERROR(NoteVolume(descriptor, host_path));
  return File(std::move(descriptor), std::move(host_path), guard_);
}

Status FileSystem::NoteVolume(const Descriptor& file, std::string_view host_path) {
  struct stat facts {};
  if (fstat(file.get(), &facts) != 0) return SystemError(host_path, errno);
  // Devices such as the printer are left out, and one entry for each device number is enough,
  // however many files are written there.
  if (!S_ISREG(facts.st_mode) || written_volumes_.contains(facts.st_dev)) return {};

  // A directory is held, not the file, whose locks and space must go when it does. It is the
  // directory of the file itself, which a link may have led us to on another volume.
  ASSIGN_OR_RETURN(const std::string real_path, RealPath(host_path));
  const std::string directory(DirectoryPart(real_path));
  Descriptor held(open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!held.valid()) return SystemError(directory, errno);
  written_volumes_.emplace(facts.st_dev, Volume{std::move(held), directory});
  return {};
}

Status FileSystem::Replace(std::string_view path, std::string_view bytes, std::string_view model) {
  // Resolving links first keeps a link in place and replaces the file behind it. The draft then
  // lies in that file's own directory, so the rename stays on one file system.
  ASSIGN_OR_RETURN(const std::string target, RealPath(path));
  const std::string draft = target + ".$$$";
  Status status = WriteFileLike(draft, bytes, model);
  if (status.ok()) status = RenameFile(draft, target);
  if (status.ok()) return {};
  BestEffort(DeleteFile(draft));
  // The error names the target, which the caller knows, rather than the draft.
  return Error{target, status.error().reason, status.error().code};
}

Status FileSystem::CopyFlushed(std::string_view from, std::string_view to) {
  ASSIGN_OR_RETURN(const File source, Open(from, OpenMode::kRead));
  // Opening for writing notes the target's volume, which is what makes the Flush below cover it.
  ASSIGN_OR_RETURN(File target, Open(to, OpenMode::kOverwrite));
  RETURN_IF_ERROR(CopyRest(source, 0, target));
  return Flush();
}

Result<bool> FalseIfDriveAway(const Result<bool>& found) {
  // Only an absent drive turns into "not found"; other errors are passed on unchanged.
  return !found.ok() && MeansDriveAway(found.error()) ? false : found;
}

}  // namespace quill
