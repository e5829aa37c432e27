// Run by the build: makes QUILL.DBF, NEWSGRP.NDX and GRPED.HLP in the current directory
// from the readable sources in the directory that is its one argument.
#include "grpedit/help_file.h"
#include "platform/bytes.h"
#include "platform/dos_path.h"
#include "platform/machine.h"
#include "shared/help_source.h"
#include "shared/newsgroup_table.h"
#include "shared/text.h"
#include "shared/text_file.h"

namespace quill {
namespace {

// Values are matched to kNewsgroupFields by position, with blanks trimmed before the width is
// checked. Fields missing at the end of a line stay empty.
Result<NewsgroupRecord> ParseRow(std::string_view line) {
  const Lines values = SplitFields(line, "|");
  NewsgroupRecord record;
  for (size_t i = 0; i < values.size(); ++i) {
    const std::string_view value = TrimBlanks(values[i]);
    // The index is tested first, because at() would throw on a surplus field.
    if (i >= kNewsgroupFields.size() || value.size() > kNewsgroupFields.at(i).width) {
      return Error{std::string(line), "Too many fields, or one too long"};
    }
    record.*kNewsgroupFields.at(i).value = value;
  }
  // Right-aligned, just as Board::AddConference() stores it.
  record.conf_num = FitRight(record.conf_num, kConfNumWidth);
  return record;
}

Status MakeTable(Machine& machine, std::string_view source) {
  // Read before the table is created, so an unreadable source leaves an existing table alone.
  ASSIGN_OR_RETURN(const std::vector<std::string> lines, ReadTextLines(machine.files, source));
  RETURN_IF_ERROR(NewsgroupTable::Create(machine.files, machine.clock.Now()));
  ASSIGN_OR_RETURN(NewsgroupTable table, NewsgroupTable::Open(machine.files, OpenMode::kUpdate));
  for (const std::string& line : lines) {
    // Only a "#" in the very first column makes a comment.
    if (line.starts_with('#')) continue;
    ASSIGN_OR_RETURN(const NewsgroupRecord record, ParseRow(line));
    RETURN_IF_ERROR(table.Store(Table::kAppend, record));
  }
  return {};
}

Status MakeHelpFile(FileSystem& files, std::string_view source) {
  using grpedit::kHelpPageSize;
  using grpedit::kHelpWidth;
  ASSIGN_OR_RETURN(const std::string text, files.ReadFile(source));
  const std::vector<Lines> pages = SplitHelpPages(text);
  // Pages are found by position, so a missing or extra one would shift the help of the fields
  // after it.
  if (pages.size() != kNewsgroupFields.size()) {
    return Error{std::string(source), "There must be one page for each field"};
  }
  // The file opens with a blank page, which puts the first field's help at offset kHelpPageSize
  // and the second's at twice that.
  std::string help = Blanks(kHelpPageSize);
  for (const Lines& lines : pages) {
    std::string page;
    for (const std::string_view line : lines) {
      page += FitLeft(line, kHelpWidth);
      // The first test catches a line that is too wide, the second a page with too many lines.
      // Either one names the line that broke the limit.
      if (line.size() > kHelpWidth || page.size() > kHelpPageSize) {
        return Error{std::string(source), Concat("This line does not fit its page: ", line)};
      }
    }
    // Short pages are padded, so every page starts at a multiple of the page size.
    help += FitLeft(page, kHelpPageSize);
  }
  return files.WriteFile(grpedit::kHelpFile, help);
}

Result<int> MakeDeliveredFiles(Machine& machine) {
  const std::string& data = machine.arguments.at(0);
  // The first failure ends the run, so the help file is not written when the table fails.
  RETURN_IF_ERROR(MakeTable(machine, JoinPath(data, "newsgroups.txt")));
  RETURN_IF_ERROR(MakeHelpFile(machine.files, JoinPath(data, "grpedit-help.txt")));
  return 0;
}

}  // namespace
}  // namespace quill

int main(int argc, char** argv) {
  return quill::RunProgram("make_delivered_files", quill::MakeDeliveredFiles, argc, argv,
                           quill::TerminalUse::kNone);
}
