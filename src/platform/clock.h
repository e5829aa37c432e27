// The time of day, the time a program has been running, and waiting.
// Tests put a clock of their own in its place, so that they never sleep.
#pragma once

#include <chrono>

namespace quill {

using Milliseconds = std::chrono::milliseconds;

// A moment in local time.
struct DateTime {
  int year = 1980;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;

  virtual DateTime Now() = 0;
  // Since the program started. It never goes back, at midnight or when the clock is set.
  virtual Milliseconds Elapsed() = 0;
  virtual void Sleep(Milliseconds duration) = 0;
};

class SystemClock final : public Clock {
 public:
  DateTime Now() override;
  Milliseconds Elapsed() override;
  void Sleep(Milliseconds duration) override;

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace quill
