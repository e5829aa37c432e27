// Sets the real machine up around a program and takes it down again.
// Lines for standard error wait while they would land in the middle of the screen.
#include "platform/machine.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>

#include "platform/bytes.h"
#include "platform/signals.h"

namespace quill {
namespace {

// Names and addresses come from outside, and must not be able to drive the operator's terminal.
// Bytes above 127 are escaped too, since terminals take some of them as controls.
std::string Escaped(std::string_view text) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string escaped;
  for (const char c : text) {
    const auto code = static_cast<uint8_t>(c);
    const bool plain = !IsControl(c) && code < 128;
    escaped += plain ? Concat(c) : Concat("\\x", kDigits[code >> 4], kDigits[code & 15]);
  }
  return escaped;
}

// Were one of the three closed, the next file opened would take its number, and its messages.
void OccupyStandardDescriptors() {
  for (const int number : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(number, F_GETFD) < 0) open("/dev/null", O_RDWR);
  }
}

Result<int> RunOnThisMachine(Program program, std::vector<std::string> arguments,
                             Terminal* terminal, std::function<void(const Error&)> report) try {
  const Environment environment = ProcessEnvironment();
  FileSystem files(std::filesystem::current_path().string(), environment);
  SystemClock clock;
  Machine machine{
      files, clock, terminal, environment, std::move(arguments), StopRequested, std::move(report)};
  return program(machine);
} catch (const std::exception& exception) {
  return Error{"", exception.what()};  // The standard library's: out of memory, above all.
}

}  // namespace

int RunProgram(std::string_view name, Program program, int argc, char** argv,
               TerminalUse terminal_use) {
  OccupyStandardDescriptors();
  CatchSignals();
  std::unique_ptr<Terminal> terminal =
      terminal_use == TerminalUse::kNone ? nullptr : OpenTerminal();

  const bool hold_lines = terminal && isatty(STDERR_FILENO) != 0;
  std::string held_lines;
  const auto report = [&](const Error& error) {
    const std::string line = Concat(name, ": ", Escaped(error.Describe()), '\n');
    if (hold_lines) {
      held_lines += line;
    } else {
      std::fputs(line.c_str(), stderr);
    }
  };

  const Result<int> status =
      RunOnThisMachine(program, {argv + 1, argv + argc}, terminal.get(), report);
  if (!status.ok()) report(status.error());
  terminal.reset();
  if (!held_lines.empty()) std::fputs(Concat('\n', held_lines).c_str(), stderr);
  return status.ok() ? *status : kExitFailure;
}

Environment ProcessEnvironment() {
  Environment environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view text = *entry;
    const std::string_view name = text.substr(0, text.find('='));
    environment.variables.emplace(name, Slice(text, name.size() + 1));
  }
  return environment;
}

}  // namespace quill
