// Preloaded into a real program, this strikes at its nth change to the disk: QUILL_FAULT is n and
// one of "full" (from then on nothing can grow), "error" (that one call fails), "term" or "kill".
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

struct Fault {
  Fault() {
    const char* const setting = std::getenv("QUILL_FAULT");
    if (setting == nullptr) std::abort();
    char* rest = nullptr;
    countdown = std::strtol(setting, &rest, 10);
    kind = rest + 1;
    unsetenv("LD_PRELOAD");  // Children are spared.
  }

  long countdown;
  std::string_view kind;
};

// Counts a change, and says whether it is to fail.
bool Fails(bool needs_room) {
  static Fault fault;
  const bool now = --fault.countdown == 0;
  if (now) std::fputs("<fault>\n", stderr);
  if (now && fault.kind == "term") std::raise(SIGTERM);
  if (now && fault.kind == "kill") std::raise(SIGKILL);
  errno = fault.kind == "full" ? ENOSPC : EIO;
  return fault.kind == "full" ? fault.countdown <= 0 && needs_room : now && fault.kind == "error";
}

bool Grows(int descriptor, off_t offset, size_t count) {
  struct stat facts {};
  return fstat(descriptor, &facts) == 0 && offset + static_cast<off_t>(count) > facts.st_size;
}

}  // namespace

// NOLINTBEGIN(readability-identifier-naming, readability-inconsistent-declaration-parameter-name)
extern "C" {

// A write that fails leaves half of its bytes behind, as a real one may.
ssize_t pwrite(int descriptor, const void* bytes, size_t count, off_t offset) {
  const bool fails = Fails(Grows(descriptor, offset, count));
  const int code = errno;
  const long written = syscall(SYS_pwrite64, descriptor, bytes, fails ? count / 2 : count, offset);
  if (fails) errno = code;
  return fails ? -1 : written;
}

ssize_t write(int descriptor, const void* bytes, size_t count) {
  struct stat facts {};
  const bool to_file = fstat(descriptor, &facts) == 0 && S_ISREG(facts.st_mode);
  return to_file && Fails(true) ? -1 : syscall(SYS_write, descriptor, bytes, count);
}

int rename(const char* from, const char* to) noexcept {
  return Fails(false) ? -1 : renameat(AT_FDCWD, from, AT_FDCWD, to);
}

int mkdir(const char* path, mode_t mode) noexcept {
  return Fails(true) ? -1 : mkdirat(AT_FDCWD, path, mode);
}

int unlink(const char* path) noexcept { return Fails(false) ? -1 : unlinkat(AT_FDCWD, path, 0); }

// Only a power cut could tell whether these really flush, and the tests are much faster without.
int syncfs(int /*descriptor*/) noexcept { return Fails(false) ? -1 : 0; }
int fsync(int /*descriptor*/) { return Fails(false) ? -1 : 0; }
}
// NOLINTEND(readability-identifier-naming, readability-inconsistent-declaration-parameter-name)
