// One pointer record for each conference of the conference table, at its highest message.
// This is the one place where the export writes to a base without its lock: into an empty one.
#include "export/generate_pointers.h"

#include "export/pointer_file.h"
#include "msgbase/conference_table.h"
#include "msgbase/reader.h"
#include "platform/dos_path.h"

namespace quill::out {
namespace {

Status WriteEmptyBaseHeader(FileSystem& files, std::string_view path) {
  ASSIGN_OR_RETURN(File messages, files.Open(path, OpenMode::kUpdate));
  return messages.WriteAt(0, MessageBaseHeader{}.Encode());
}

Result<int64_t> HighestMessage(FileSystem& files, std::string_view path) {
  ASSIGN_OR_RETURN(const File messages, files.Open(path, OpenMode::kRead));
  ASSIGN_OR_RETURN(const int64_t size, messages.Size());
  if (size < int64_t{kBlockSize}) RETURN_IF_ERROR(WriteEmptyBaseHeader(files, path));
  ASSIGN_OR_RETURN(const MessageBaseHeader header, ReadBaseHeader(messages));
  return header.highest;
}

Result<std::string> RecordTextFor(ExportRun& run, int64_t conference, const CnamesEntry& entry) {
  const std::string_view path = PathInField(entry.path);
  const Result<bool> found = run.files.FileFound(path);
  // Such a base may well exist, and kNoMessageFile would one day send its whole history. To fail
  // would leave all the other conferences without a pointer too, while their callers write on.
  if (!found.ok()) {
    run.machine.report({std::string(path), Concat(found.error().reason, "; conference ", conference,
                                                  " gets its pointer when it is first walked")});
    return PointerRecord::GapText();
  }
  if (!*found) {
    return PointerRecord(conference, entry.name, PointerRecord::kNoMessageFile).text();
  }
  ASSIGN_OR_RETURN(const int64_t highest, HighestMessage(run.files, path));
  const PointerRecord record(conference, entry.name, highest);
  run.screen.ShowGeneratedPointer(path, record);
  return record.text();
}

}  // namespace

Status GeneratePointerFile(ExportRun& run) {
  run.screen.ShowGenerating();
  const std::string& path = run.settings.cnames;
  if (path.empty()) return Error{std::string(kSettingsFile), "CNAMES is not set"};
  ASSIGN_OR_RETURN(const ConferenceTable conferences,
                   ConferenceTable::Open(run.files, path, ConferenceTable::Stride::kUsual));
  std::string text;
  for (int64_t conference = 0; conference <= kHighestConference; ++conference) {
    ASSIGN_OR_RETURN(const std::optional<CnamesEntry> entry, conferences.Read(conference));
    if (!entry) break;
    if (!run.PollKeys()) return {};
    run.screen.ShowConferenceNumber(conference);
    ASSIGN_OR_RETURN(const std::string record, RecordTextFor(run, conference, *entry));
    text += record;
  }
  if (text.empty()) return Error{path, "The conference table is empty"};
  RETURN_IF_ERROR(run.files.ReplaceFile(kPointerFile, text));
  run.screen.ClearStatusLine();
  // Were the new name lost to a power cut, a later generation would skip all written meanwhile.
  return run.files.Flush();
}

}  // namespace quill::out
