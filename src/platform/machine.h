// The one seam between a program and the machine that it runs on.
// RunProgram() builds the real thing around a program; tests build one from parts they control.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/environment.h"
#include "platform/file_system.h"
#include "platform/result.h"
#include "platform/terminal.h"

namespace quill {

// The exit status of a run that failed.
inline constexpr int kExitFailure = 255;

struct Machine {
  FileSystem& files;
  Clock& clock;
  Terminal* terminal;  // Null under cron or in a pipe.
  Environment environment;
  std::vector<std::string> arguments;  // Without the program's name.

  // Whether a signal has asked the program to end at its next safe point.
  std::function<bool()> stop_requested;
  // Tells the operator of a failure, or of an item refused or held back, on standard error.
  std::function<void(const Error&)> report;
};

// A program gives its exit status, or the unexpected failure that ended it.
using Program = Result<int> (*)(Machine&);

enum class TerminalUse { kIfThereIsOne, kNone };

// The whole of main(). After an unexpected failure it restores the terminal, prints one line and
// gives kExitFailure.
int RunProgram(std::string_view name, Program program, int argc, char** argv,
               TerminalUse terminal_use = TerminalUse::kIfThereIsOne);

Environment ProcessEnvironment();

}  // namespace quill
