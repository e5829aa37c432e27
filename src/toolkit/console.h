// The screen with an operator in front of it: repainting, keys, pauses and tones.
// Without a terminal no key ever comes, and the pauses that exist for a reader take no time.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

#include "platform/machine.h"
#include "toolkit/screen.h"

namespace quill {

class Console : public Screen {
 public:
  explicit Console(Machine& machine) : machine_(machine) {}
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;
  ~Console() { Repaint(); }

  // For a program that cannot do without an operator.
  Status RequireTerminal() const;

  // Shows the screen now. The waits below do so themselves.
  void Repaint();
  // For busy loops: shows the screen if it was not shown in the last twentieth of a second.
  void RepaintIfDue();

  // Takes a key if one is waiting. It repaints when that is due.
  std::optional<Key> PollKey();
  // Gives nothing when a signal asks the program to end; so does all that is built on it.
  std::optional<Key> WaitKey();
  // Waits for one of `choices`, letters in either case, and gives it in upper case.
  std::optional<char> WaitKeyFromList(std::string_view choices);

  // Time to read a message. A key ends the pause and is still there for the next read.
  void Pause(std::chrono::seconds duration);

  void Bell();
  // Sounds for a number of clock ticks, 18.2 to the second. Below 37 Hz nothing happens.
  void Tone(int hertz, int ticks);

 private:
  void DelayTicks(int ticks);

  Machine& machine_;
  std::optional<Key> waiting_key_;
  Milliseconds next_repaint_{0};
};

}  // namespace quill
