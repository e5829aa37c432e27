// The signal handler and the flag it sets.
// The flag is Quill's one mutable global: a handler can reach nothing else.
#include "platform/signals.h"

#include <csignal>
#include <initializer_list>

namespace quill {
namespace {

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
volatile std::sig_atomic_t stop_requested = 0;

}  // namespace

void CatchSignals() {
  struct sigaction action {};
  action.sa_handler = [](int /*number*/) { RequestStop(); };
  action.sa_flags = SA_RESTART;
  for (const int number : {SIGINT, SIGQUIT, SIGTERM, SIGHUP}) sigaction(number, &action, nullptr);

  // These two would kill us; ignored, they come back as the error of the write that met them.
  action.sa_handler = SIG_IGN;
  for (const int number : {SIGPIPE, SIGXFSZ}) sigaction(number, &action, nullptr);

  // Left ignored by whoever started us, this would hide the exit status of our children.
  action.sa_handler = SIG_DFL;
  sigaction(SIGCHLD, &action, nullptr);
}

void RequestStop() { stop_requested = 1; }

bool StopRequested() { return stop_requested != 0; }

}  // namespace quill
