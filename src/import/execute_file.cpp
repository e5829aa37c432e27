// Parsing execute files. Only the "U", "F" and "C" lines count, the last of each,
// and only lines that their LF has ended.
#include "import/execute_file.h"

#include <algorithm>

#include "platform/bytes.h"
#include "platform/dos_path.h"
#include "shared/text.h"

namespace quill::in {
namespace {

// What follows `kind` in the last line of that kind.
std::string_view LastLineOfKind(const Lines& lines, std::string_view kind) {
  std::string_view rest;
  for (const std::string_view line : lines) {
    // A later line replaces an earlier one, but a line holding nothing beyond `kind` is passed
    // over. With no match the result is empty, which ParseExecuteFile takes as missing.
    if (line.size() > kind.size() && line.starts_with(kind)) rest = line.substr(kind.size());
  }
  return TrimBlanks(rest);
}

}  // namespace

bool ExecuteFile::is_news() const { return command == "rnews"; }

// Unlike "rnews", this matches anywhere in the word, so a command with a path before "rmail"
// counts too.
bool ExecuteFile::is_mail() const { return Contains(command, "rmail"); }

Result<ExecuteFile> ParseExecuteFile(std::string_view text) {
  Lines lines = SplitFields(text, "\n");
  // The last field is what follows the final LF: empty, or a line that was cut short.
  lines.pop_back();
  const auto sender = SplitWords(LastLineOfKind(lines, "U "), " ");
  const auto command = SplitWords(LastLineOfKind(lines, "C "), " ");
  const std::string_view uucp_name = LastLineOfKind(lines, "F ");
  // Must come before the calls of front() and back() below, which need at least one word.
  if (sender.empty() || command.empty() || uucp_name.empty()) {
    return Error{"", R"(A "U", "F" or "C" line is missing)"};
  }
  if (!IsPlainName(uucp_name)) {
    return Error{"", Concat("The data file's name is not a plain name: ", uucp_name)};
  }

  ExecuteFile job{.command = std::string(command.front()),
                  .arguments = {command.begin() + 1, command.end()},
                  .data_name = SpoolDataName(uucp_name, sender.back())};
  if (job.is_mail() && job.arguments.empty()) return Error{"", "The mail has no recipient"};
  return job;
}

std::string SpoolDataName(std::string_view uucp_name, std::string_view site) {
  const std::string_view name = Slice(uucp_name, 2);
  const std::string_view rest(std::ranges::mismatch(name, site).in1, name.end());

  // DOS names ignore case, so the lower-case letters among the last five characters are coded as
  // one leading digit. For "D.hubB01aZ" from site "hub", `rest` is "B01aZ"; only "a" counts, with
  // weight 2, giving "2B01aZ.D". All five together make 31, the last digit of kBase32.
  size_t case_bits = 0;
  size_t weight = 16;
  for (const char c : LastChars(rest, 5)) {
    if (IsLower(c)) case_bits += weight;
    weight /= 2;
  }
  constexpr std::string_view kBase32 = "0123456789ABCDEFGHIJKLMNOPQRSTUV";
  return Concat(kBase32[case_bits], rest, ".D");
}

}  // namespace quill::in
