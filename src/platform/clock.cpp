// The machine's real clock.
// Local time follows the TZ variable, as the DOS programs' clock is local time too.
#include "platform/clock.h"

#include <ctime>
#include <thread>

namespace quill {

DateTime SystemClock::Now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}

Milliseconds SystemClock::Elapsed() {
  return std::chrono::duration_cast<Milliseconds>(std::chrono::steady_clock::now() - start_);
}

void SystemClock::Sleep(Milliseconds duration) { std::this_thread::sleep_for(duration); }

}  // namespace quill
