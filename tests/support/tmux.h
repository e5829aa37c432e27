// A real 80x24 terminal for a test: a private tmux server with one shell in it.
// Waiting is for something to appear on the screen, never for a fixed time.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quill::test {

class Tmux {
 public:
  // Runs a shell command in `directory`, with the four programs on its PATH.
  Tmux(const std::filesystem::path& directory, std::string_view command);
  Tmux(const Tmux&) = delete;
  Tmux& operator=(const Tmux&) = delete;
  ~Tmux();

  // By tmux's names: "F2", "M-x", "Enter", or a text to type.
  void Send(const std::vector<std::string>& keys) const;
  void Resize(int columns, int rows) const;

  // Fails the test if `text` does not appear. Gives the rows of the screen, from 1.
  std::vector<std::string> WaitFor(std::string_view text) const;
  // With the escape sequences of the colours.
  std::string ColouredRow(int row) const;

  // Waits for the command's end; fails the test unless it left the terminal as it found it.
  int ExitStatus() const;

 private:
  std::string Command(std::vector<std::string> arguments) const;

  std::string socket_;
};

}  // namespace quill::test
