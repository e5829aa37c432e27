// Driving tmux. The shell around the command tells its end through the pane's title,
// so that nothing is written over the command's last screen.
#include "tests/support/tmux.h"

#include <chrono>
#include <functional>

#include "shared/numbers.h"
#include "shared/text.h"
#include "tests/support/board_test.h"

namespace quill::test {
namespace {

// Each look starts a process, which paces the loop well enough.
std::string LookUntil(std::string_view wanted, const std::function<std::string()>& look) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  for (;;) {
    std::string seen = look();
    if (Contains(seen, wanted)) return seen;
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "Never saw \"" << wanted << "\" in:\n" << seen;
      return seen;
    }
  }
}

}  // namespace

Tmux::Tmux(const std::filesystem::path& directory, std::string_view command)
    : socket_((directory / "tmux").string()) {
  const std::string script = Concat(
      R"(export LC_ALL=C.UTF-8 TERM=tmux-256color PATH="$1:$PATH"; unset QUILL_DRIVE_C WAFFLE; )",
      "trap : INT QUIT; before=$(stty -g); ", command, "; status=$?; ",
      R"sh([ "$(stty -g)" = "$before" ] && modes=sane || modes=changed; )sh",
      R"(printf '\033]2;%s ended %s\033\\' $status $modes; exec cat)");
  Command({"-f", "/dev/null", "new-session", "-d", "-x", "80", "-y", "24", "-c", directory.string(),
           "/bin/sh", "-c", script, "sh", ProgramPath("")});
}

Tmux::~Tmux() { Command({"kill-server"}); }

void Tmux::Send(const std::vector<std::string>& keys) const {
  for (const std::string& key : keys) Command({"send-keys", "--", key});
}

void Tmux::Resize(int columns, int rows) const {
  Command({"resize-window", "-x", Concat(columns), "-y", Concat(rows)});
}

std::vector<std::string> Tmux::WaitFor(std::string_view text) const {
  const auto capture = [this] {
    // By way of a file, since a screenful of line drawing is more than a child's output keeps.
    Command({"capture-pane", ";", "save-buffer", socket_ + ".txt", ";", "delete-buffer"});
    return OrAbort(FileSystem("/", {}).ReadFile(socket_ + ".txt"));
  };
  LookUntil(text, capture);
  const std::string screen = "\n" + capture();  // Again: the first look may have come mid-paint.
  const Lines rows = SplitFields(screen, "\n");
  return {rows.begin(), rows.end()};
}

std::string Tmux::ColouredRow(int row) const {
  return Command({"capture-pane", "-p", "-e", "-S", Concat(row - 1), "-E", Concat(row - 1)});
}

int Tmux::ExitStatus() const {
  const std::string state = LookUntil("ended", [this] {
    return Command({"display", "-p", "#{pane_title} cursor=#{cursor_flag} keypad=#{keypad_flag}"});
  });
  EXPECT_THAT(state, EndsWith("ended sane cursor=1 keypad=0\n"));
  return static_cast<int>(ReadInteger(state));
}

std::string Tmux::Command(std::vector<std::string> arguments) const {
  arguments.insert(arguments.begin(), {"tmux", "-u", "-S", socket_});
  return OrAbort(RunChild(std::move(arguments))).output;
}

}  // namespace quill::test
