// The console's waits. Each is made of short slices, so that a signal is noticed in good time
// whether or not it interrupts the terminal's own wait.
#include "toolkit/console.h"

#include <algorithm>
#include <utility>

#include "platform/bytes.h"

namespace quill {
namespace {

// Paints the frame on the terminal and reads keys from it. At most one key is held in
// waiting_key_: Pause leaves the key that cut it short there, and PollKey and WaitKey hand that
// one out before they read another. WaitKey, Pause and DelayTicks paint first, so whatever was
// drawn before them is on view while they wait.
constexpr Milliseconds kRepaintInterval{50};
constexpr Milliseconds kWaitSlice{200};
constexpr Milliseconds kTick{55};
constexpr int kLowestTone = 37;

}  // namespace

Status Console::RequireTerminal() const {
  if (machine_.terminal == nullptr) return Error{"", "This program needs a terminal"};
  return {};
}

void Console::Repaint() {
  if (machine_.terminal == nullptr) return;
  machine_.terminal->Paint(frame());
  next_repaint_ = machine_.clock.Elapsed() + kRepaintInterval;
}

void Console::RepaintIfDue() {
  if (machine_.terminal != nullptr && machine_.clock.Elapsed() >= next_repaint_) Repaint();
}

std::optional<Key> Console::PollKey() {
  if (machine_.terminal == nullptr) return std::nullopt;
  RepaintIfDue();
  if (waiting_key_) return std::exchange(waiting_key_, std::nullopt);
  return machine_.terminal->ReadKey(Milliseconds(0));
}

std::optional<Key> Console::WaitKey() {
  Repaint();
  while (machine_.terminal != nullptr && !machine_.stop_requested()) {
    if (waiting_key_) return std::exchange(waiting_key_, std::nullopt);
    // The key is stored, and the loop's next turn hands it out. If a stop is requested in between,
    // nothing is returned and the key stays stored.
    waiting_key_ = machine_.terminal->ReadKey(kWaitSlice);
  }
  return std::nullopt;
}

std::optional<char> Console::WaitKeyFromList(std::string_view choices) {
  while (const std::optional<Key> key = WaitKey()) {
    const char choice = ToUpper(key->character);
    // Only the typed key is raised to upper case, so letters in `choices` must be upper case to
    // match.
    if (Contains(choices, choice)) return choice;
  }
  return std::nullopt;
}

void Console::Pause(std::chrono::seconds duration) {
  if (machine_.terminal == nullptr) return;
  Repaint();
  const Milliseconds end = machine_.clock.Elapsed() + duration;
  while (!waiting_key_ && !machine_.stop_requested()) {
    const Milliseconds left = end - machine_.clock.Elapsed();
    if (left <= Milliseconds(0)) return;
    // With 450 ms left and no key pressed, the slices are 200, 200 and 50 ms.
    waiting_key_ = machine_.terminal->ReadKey(std::min(left, kWaitSlice));
  }
}

void Console::Bell() {
  if (machine_.terminal != nullptr) machine_.terminal->Bell();
}

void Console::Tone(int hertz, int ticks) {
  if (hertz < kLowestTone) return;
  Bell();
  DelayTicks(ticks);
}

void Console::DelayTicks(int ticks) {
  if (machine_.terminal == nullptr || ticks <= 0) return;
  Repaint();
  machine_.clock.Sleep(kTick * ticks);
}

}  // namespace quill
