// Child processes by posix_spawn, with their output read through a pipe.
// Each leads its own process group, away from the terminal and its signals.
#include "platform/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "platform/bytes.h"
#include "platform/file.h"
#include "platform/path_resolver.h"

namespace quill {
namespace {

constexpr size_t kOutputKept = 4096;

Result<pid_t> Spawn(std::vector<std::string>& arguments, const Descriptor& output) {
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, output.get(), STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output.get(), STDERR_FILENO);

  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF);

  pid_t child = 0;
  const int code = posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (code != 0) return SystemError(arguments[0], code);
  return child;
}

std::string ReadTail(const Descriptor& pipe) {
  std::string tail;
  std::array<char, kOutputKept> block{};
  for (;;) {
    const ssize_t count = read(pipe.get(), block.data(), block.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return tail;
    tail.append(block.data(), static_cast<size_t>(count));
    if (tail.size() > kOutputKept) tail.erase(0, tail.size() - kOutputKept);
  }
}

}  // namespace

bool IsOnPath(std::string_view program) {
  const char* const variable = std::getenv("PATH");
  for (std::string_view rest = variable != nullptr ? variable : ""; !rest.empty();) {
    const std::string_view directory = rest.substr(0, rest.find(':'));
    rest = Slice(rest, directory.size() + 1);
    const std::string candidate = Concat(directory.empty() ? "." : directory, '/', program);
    const Result<EntryKind> kind = KindOfHostPath(candidate);
    if (kind.ok() && *kind == EntryKind::kFile && access(candidate.c_str(), X_OK) == 0) {
      return true;
    }
  }
  return false;
}

Result<ChildOutcome> RunChild(std::vector<std::string> arguments) {
  std::array<int, 2> ends{};
  if (pipe2(ends.data(), O_CLOEXEC) != 0) return SystemError(arguments[0], errno);
  const Descriptor read_end(ends[0]);
  // Our copy of the write end closes with this statement, so the pipe ends when the child does.
  ASSIGN_OR_RETURN(const pid_t child, Spawn(arguments, Descriptor(ends[1])));

  ChildOutcome outcome{.output = ReadTail(read_end)};
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return SystemError(arguments[0], errno);
  }
  outcome.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return outcome;
}

Result<ChildOutcome> RunShellCommand(std::string_view command, std::string_view argument) {
  return RunChild({"/bin/sh", "-c", Concat(command, R"( "$1")"), "sh", std::string(argument)});
}

}  // namespace quill
