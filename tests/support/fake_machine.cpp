// The fake machine's clock and keyboard.
// Time passes only when a program waits, and then at once.
#include "tests/support/fake_machine.h"

#include <cerrno>

#include "platform/bytes.h"

namespace quill::test {

std::string RowText(const Frame& frame, int row) {
  std::string text;
  for (int column = 1; column <= kScreenColumns; ++column) {
    text += frame.at({row, column}).character;
  }
  return std::string(TrimRight(text, " "));
}

// `machine` refers back to this object as clock and terminal, and its callbacks capture `this`, so
// the object must stay where it was built. `files` is declared first because `machine` needs it
// ready.
FakeMachine::FakeMachine(const std::filesystem::path& directory, const Environment& environment)
    : files(directory.string(), environment),
      machine{files,
              *this,
              this,
              environment,
              {},
              [this] { return stop; },
              [this](const Error& error) { reports += error.Describe() + '\n'; }} {}

FakeMachine& FakeMachine::Type(std::string_view text) {
  for (const char character : text) Press({character});
  return *this;
}

FakeMachine& FakeMachine::Press(Key key, int times) {
  script_.insert(script_.end(), static_cast<size_t>(times), key);
  return *this;
}

FakeMachine& FakeMachine::Idle(int reads) {
  // An empty entry takes up one read and yields no key.
  script_.insert(script_.end(), static_cast<size_t>(reads), std::nullopt);
  return *this;
}

int FakeMachine::Run(Program program) {
  const Result<int> status = program(machine);
  if (!status.ok()) machine.report(status.error());
  return status.ok() ? *status : kExitFailure;
}

void FakeMachine::FailWrite(int nth) {
  // The guard counts down in its own copy of nth and goes on below zero, so just one change fails:
  // with 3, two pass, the third gets ENOSPC and the fourth passes.
  files.set_write_guard([this, nth](std::string_view path) mutable -> Status {
    if (--nth != 0) return {};
    write_failed = true;
    return SystemError(path, ENOSPC);
  });
}

void FakeMachine::FailFlushes() {
  files.set_write_guard([](std::string_view path) {
    // A path that ends in a slash marks a flush here, as against a write to a file.
    return path.ends_with('/') ? SystemError(path, EIO) : Status();
  });
}

const Frame* FakeMachine::FrameShowing(std::string_view text) const {
  for (const Frame& frame : frames) {
    for (int row = 1; row <= kScreenRows; ++row) {
      // The text must lie within one row. The pointer stays good while more frames are painted,
      // since a deque does not move its elements when it grows at the end.
      if (Contains(RowText(frame, row), text)) return &frame;
    }
  }
  return nullptr;
}

void FakeMachine::Sleep(Milliseconds duration) {
  elapsed += duration;
  if (on_sleep) on_sleep();
}

std::optional<Key> FakeMachine::ReadKey(Milliseconds patience) {
  std::optional<Key> key;
  if (!script_.empty()) {
    key = script_.front();
    script_.pop_front();
  }
  if (!key) elapsed += patience;
  // Only unbroken waiting adds up; a key or a poll without patience starts the count again. With a
  // patience of one minute, 60 empty reads make exactly an hour, and the 61st sets `stop`.
  waited_ = key || patience.count() == 0 ? Milliseconds(0) : waited_ + patience;
  if (waited_ > std::chrono::hours(1)) stop = true;
  return key;
}

}  // namespace quill::test
