// Runs outside programs, such as the decompressor and the archiver, and waits for them.
// Arguments go to the child as they are: no shell ever reads a file name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace quill {

struct ChildOutcome {
  int exit_status = 0;  // 128 + n for a child that signal n ended.
  std::string output;   // The last few thousand bytes of its standard output and error.
};

bool IsOnPath(std::string_view program);

// The child gets no keyboard, and a Ctrl-C meant for us does not reach it.
Result<ChildOutcome> RunChild(std::vector<std::string> arguments);

// Runs an operator's own command under the shell, with `argument` as its last word.
Result<ChildOutcome> RunShellCommand(std::string_view command, std::string_view argument);

}  // namespace quill
