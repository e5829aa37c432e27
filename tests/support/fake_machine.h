// A machine for tests: real files, but a clock that never waits and a terminal with scripted keys.
// It keeps every frame that was painted and every line that was reported.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"

namespace quill::test {

// A row of the screen, without its trailing blanks.
std::string RowText(const Frame& frame, int row);

class FakeMachine final : public Clock, public Terminal {
 public:
  explicit FakeMachine(const std::filesystem::path& directory, const Environment& environment = {});

  // Adds to the script. When it has run out and the program still waits, a signal arrives.
  FakeMachine& Type(std::string_view text);
  FakeMachine& Press(Key key, int times = 1);
  // That many reads find no key.
  FakeMachine& Idle(int reads);

  // The exit status; an unexpected failure is reported and gives kExitFailure, as in main().
  int Run(Program program);

  // Makes the nth change to the disk from now on fail, counting from 1.
  void FailWrite(int nth);
  // Lets every write succeed, but no flush of a file system.
  void FailFlushes();

  const Frame& screen() const { return frames.back(); }
  std::string Row(int row) const { return RowText(screen(), row); }
  // The first frame painted that holds `text`, or null.
  const Frame* FrameShowing(std::string_view text) const;

  DateTime Now() override { return now; }
  Milliseconds Elapsed() override { return elapsed; }
  void Sleep(Milliseconds duration) override;
  void Paint(const Frame& frame) override { frames.push_back(frame); }
  std::optional<Key> ReadKey(Milliseconds patience) override;
  void Bell() override { ++bells; }

  FileSystem files;
  Machine machine;
  DateTime now{2026, 3, 7, 14, 5, 9};
  Milliseconds elapsed{0};
  std::function<void()> on_sleep;
  bool stop = false;
  bool write_failed = false;
  int bells = 0;
  std::deque<Frame> frames;
  std::string reports;  // One a line.

 private:
  std::deque<std::optional<Key>> script_;
  Milliseconds waited_{0};
};

}  // namespace quill::test
