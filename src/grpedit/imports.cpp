// The two imports. Each row is stored as it is reached,
// so an import that fails half-way leaves a sound table and can simply be run again.
#include "grpedit/imports.h"

#include <utility>

#include "msgbase/conference_table.h"
#include "platform/bytes.h"
#include "platform/dos_path.h"
#include "shared/file_queries.h"
#include "shared/numbers.h"
#include "shared/text.h"
#include "shared/text_file.h"

namespace quill::grpedit {
namespace {

// It forwards mail for any moderated newsgroup to that newsgroup's moderator.
constexpr std::string_view kRelayDomain = "moderators.isc.org";
constexpr std::string_view kCnamesName = "CNAMES.@@@";

// One that cannot be looked at is not called missing: the attempt to read it will tell why.
bool NamesOneFile(Editor& editor, std::string_view path) {
  FileSystem& files = editor.machine.files;
  return !ContainsAny(path, kWildcards) &&
         (FileExists(files, path) || !FalseIfDriveAway(files.FileFound(path)).ok());
}

// A line is "name highest lowest flag". Nothing for a group that cannot be posted to.
std::optional<NewsgroupRecord> ParseActiveLine(std::string_view line) {
  const std::vector<std::string_view> words = SplitWords(line, " \t");
  if (!Contains(line, '.') || (words.back() != "y" && words.back() != "m")) return std::nullopt;
  NewsgroupRecord record{.newsgroup = std::string(words.front()), .moderated = "N"};
  if (words.back() == "m") {
    record.moderated = "Y";
    // Cut to fit, the address would name some other domain.
    std::string address = Concat(TranslateChars(record.newsgroup, '.', '-'), '@', kRelayDomain);
    if (address.size() <= kModeratorWidth) record.moderator = std::move(address);
  }
  return record;
}

// True when a row was added.
bool AddIfNew(Editor& editor, NewsgroupRecord record, int64_t conference) {
  const TableResult<RecordNumber> known = editor.table.Seek(LowerCase(record.newsgroup));
  if (known.ok()) return false;
  if (!known.error().key_absent()) {
    editor.Fail("ImportActive", {TableStep::kSeekKey, known.error()});
    return false;
  }
  editor.screen.ShowImported(conference, record.newsgroup);
  record.conf_num = FitRight(Concat(conference), kConfNumWidth);
  const std::optional<StoredRow> stored = editor.Store("ImportActive", Table::kAppend, record);
  if (stored) editor.screen.ShowRecNo(editor.current.number, editor.table.record_count());
  return stored.has_value();
}

Status AddActiveGroups(Editor& editor, std::string_view path, int64_t conference) {
  ASSIGN_OR_RETURN(LineReader active, LineReader::Open(editor.machine.files, path));
  while (!editor.failed) {
    ASSIGN_OR_RETURN(const std::optional<std::string> line, active.Next());
    if (!line) break;
    editor.screen.ShowLinesRead(++editor.active_lines_read);
    std::optional<NewsgroupRecord> record = ParseActiveLine(*line);
    if (record && AddIfNew(editor, *std::move(record), conference)) ++conference;
  }
  return {};
}

Status CopyConferences(Editor& editor, std::string_view path) {
  ASSIGN_OR_RETURN(
      const ConferenceTable conferences,
      ConferenceTable::Open(editor.machine.files, path, ConferenceTable::Stride::kAsDeclared));
  ASSIGN_OR_RETURN(const std::optional<CnamesEntry> first, conferences.Read(0));
  if (!first) return Error{std::string(path), "The file holds no conference record"};

  Status status;
  editor.ForEachActiveRow([&](const NewsgroupRow& row) {
    const int64_t number = ReadInteger(row.record.conf_num);
    if (number == 0) return;
    const Result<std::optional<CnamesEntry>> entry = conferences.Read(number);
    if (!entry.ok()) status = entry.error();
    if (!entry.ok() || !*entry) return;
    const StepResult<> stored =
        editor.table.SetConference(row.number, (*entry)->path, (*entry)->name);
    if (!stored.ok()) editor.Fail("ImportCNames", stored.error());
  });
  return status;
}

}  // namespace

void ImportActive(Editor& editor) {
  std::optional<std::string> typed;
  while ((typed = editor.screen.AskActiveFile()) && !NamesOneFile(editor, TrimBlanks(*typed))) {
    editor.screen.ShowActiveFileNotFound(*typed);
  }
  const std::optional<std::string> start = typed ? editor.screen.AskStartNumber() : std::nullopt;
  if (!start) return;
  const Status status = AddActiveGroups(editor, TrimBlanks(*typed), ReadInteger(*start));
  if (!status.ok()) editor.Complain(status.error());
}

void ImportCNames(Editor& editor) {
  const std::optional<std::string> typed = editor.screen.AskCnamesPath();
  if (!typed) return;
  std::string path = UpperCase(TrimBlanks(*typed));
  if (!path.ends_with(kCnamesName)) path = JoinPath(path, kCnamesName);
  if (!NamesOneFile(editor, path)) {
    editor.screen.ShowCnamesNotFound(path);
  } else if (const Status status = CopyConferences(editor, path); !status.ok()) {
    editor.Complain(status.error());
  }
}

}  // namespace quill::grpedit
