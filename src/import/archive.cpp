// Archiving. An archive counts as made only when the archiver ended well and its ZIP file is there.
// The file list is shared with the nodes, so an entry goes in under a lock and whole.
#include "import/archive.h"

#include "platform/bytes.h"
#include "platform/dos_path.h"
#include "platform/process.h"
#include "platform/undo_log.h"
#include "shared/dates.h"
#include "shared/sequence_file.h"
#include "shared/text.h"

namespace quill::in {
namespace {

constexpr std::string_view kArchiveNumberFile = "ARCSEQF.DAT";
constexpr size_t kDescriptionWidth = 45;
constexpr size_t kMostDescriptionLines = 10;
constexpr size_t kEntryWidth = 79;
constexpr int kFileListAttempts = 21;

std::string WorkFilePath(const ImportRun& run) {
  return JoinPath(run.settings.work_dir, "ARCHIVE.MSG");
}

SequenceFile ArchiveNumbers(const Settings& settings) {
  return {kArchiveNumberFile, settings.four_digit ? 4U : 3U};
}

// Prefix and number together fill the eight characters of a DOS name.
Result<std::string> NextArchiveName(ImportRun& run, const NewsgroupRecord& row) {
  ASSIGN_OR_RETURN(const std::string number,
                   PeekNextNumber(run.files, ArchiveNumbers(run.settings)));
  return UpperCase(PathInField(row.arc_prefix).substr(0, 8 - number.size())) + number;
}

// Gives the size of the ZIP file.
Result<int64_t> Zip(ImportRun& run, std::string_view zip_path, std::string_view text_path) {
  ASSIGN_OR_RETURN(const std::string zip, run.files.HostPath(zip_path));
  ASSIGN_OR_RETURN(const std::string text, run.files.HostPath(text_path));
  run.console.Repaint();
  ASSIGN_OR_RETURN(const ChildOutcome archiver,
                   IsOnPath("PKZIP") ? RunChild({"PKZIP", "-m", zip, text})
                                     : RunChild({"zip", "-q", "-j", "-m", zip, text}));
  if (archiver.exit_status != 0) {
    return Error{zip, Concat("The archiver ended with status ", archiver.exit_status)};
  }
  // Opened as if to write, so that the job's flush takes in the disk that it is on.
  ASSIGN_OR_RETURN(const File file, run.files.Open(zip, OpenMode::kUpdate));
  return file.Size();
}

// A number is used up only with its ZIP file, or retries would wrap the count onto older archives.
// A failure leaves no new file either, since the next archive will have the same name.
Result<int64_t> ZipAndCount(ImportRun& run, std::string_view zip_path, std::string_view text_path) {
  ASSIGN_OR_RETURN(const bool was_there, run.files.Exists(zip_path));
  Result<int64_t> size = Zip(run, zip_path, text_path);
  if (size.ok()) {
    const Result<std::string> number = TakeNextNumber(run.files, ArchiveNumbers(run.settings));
    if (!number.ok()) size = number.error();
  }
  if (!size.ok() && !was_there) BestEffort(run.files.DeleteFile(zip_path));
  return size;
}

Result<File> OpenDenyWrite(FileSystem& files, std::string_view path) {
  ASSIGN_OR_RETURN(File file, files.Open(path, OpenMode::kUpdateOrCreate));
  ASSIGN_OR_RETURN(const bool locked, file.TryLockBytes(0, File::kToEnd));
  if (!locked) return Error{file.host_path(), "In use by another program"};
  return file;
}

Status AppendToFileList(FileSystem& files, std::string_view path, std::string_view entry) {
  Result<File> list = OpenDenyWrite(files, path);
  for (int attempt = 1; !list.ok() && attempt < kFileListAttempts; ++attempt) {
    list = OpenDenyWrite(files, path);
  }
  if (!list.ok()) return list.error();
  ASSIGN_OR_RETURN(const int64_t end, list->Size());
  return WriteWholeAt(*list, end, entry);
}

}  // namespace

std::vector<std::string_view> WrapDescription(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty() && lines.size() < kMostDescriptionLines) {
    constexpr size_t kLast = kDescriptionWidth - 1;
    const size_t length = text.size() > kDescriptionWidth
                              ? FindLast(text, " ", kLast).value_or(kLast) + 1
                              : text.size();
    lines.push_back(TrimBlanks(text.substr(0, length)));
    text.remove_prefix(length);
  }
  return lines;
}

std::string FileListEntry::Text() const {
  const std::string first = Concat(FitLeft(zip_name, 12), FitRight(Concat(size), 9), "  ",
                                   ShortDateText(date), "  Usenet: ", newsgroup);
  const std::string description = BlankOutControls(subject);
  std::vector<std::string_view> more = WrapDescription(description);
  more.insert(more.begin(), TrimBlanks(Slice(first, kEntryWidth)));

  std::string text = Concat(Slice(first, 0, kEntryWidth), kCrLf);
  for (const std::string_view line : more) {
    if (!line.empty()) text += Concat(Blanks(31), "| ", line, kCrLf);
  }
  return text;
}

Status AppendToArchive(ImportRun& run, const Part& part) {
  Lines lines = SplitFields(part.text, "\n");
  // What follows the last LF is a line only if the article ends there; else the next part goes on
  // with it.
  const std::string_view rest = lines.back();
  lines.pop_back();
  std::string text;
  for (const std::string_view line : lines) text.append(line).append(kCrLf);
  text.append(rest).append(rest.empty() || part.continued() ? "" : kCrLf);
  return run.files.WriteFile(WorkFilePath(run), text,
                             part.first() ? OpenMode::kOverwrite : OpenMode::kAppend);
}

Status FinishArchive(ImportRun& run, const NewsgroupRecord& row, std::string_view subject) {
  ASSIGN_OR_RETURN(const std::string name, NextArchiveName(run, row));
  const std::string text_path = JoinPath(run.settings.work_dir, name + ".TXT");
  const std::string zip_name = name + ".ZIP";
  RETURN_IF_ERROR(run.files.RenameFile(WorkFilePath(run), text_path));

  run.screen.ShowArchiving();
  const Result<int64_t> size =
      ZipAndCount(run, JoinPath(PathInField(row.arc_dir), zip_name), text_path);
  BestEffort(run.files.DeleteFile(text_path));
  run.screen.ClearStatusLine();
  if (!size.ok()) return size.error();

  const std::string newsgroup = LowerCase(TrimBlanks(row.newsgroup));
  const FileListEntry entry{zip_name, *size, run.machine.clock.Now(), newsgroup, subject};
  if (const Status listed = AppendToFileList(run.files, PathInField(row.arc_file), entry.Text());
      !listed.ok()) {
    Complain(run, {zip_name, "Not entered in the file list: " + listed.error().Describe()});
  }
  return {};
}

}  // namespace quill::in
