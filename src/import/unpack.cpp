// Copying a batch to the work directory and running the decompressor on it.
// The decompressor is told the batch's name, and looks for that name with ".Z" appended.
#include "import/unpack.h"

#include <cmath>

#include "platform/bytes.h"
#include "platform/process.h"

namespace quill::in {
namespace {

constexpr std::string_view kCompressMagic = "\x1F\x9D";
// The line "#! cunbatch" that most feeds put before the compressed data.
constexpr size_t kFirstLineSize = 12;

std::string WorkCopyOf(const std::string& batch_host_path) { return batch_host_path + ".Z"; }

Status MakeWorkCopy(ImportRun& run, const File& data, std::string_view path) {
  ASSIGN_OR_RETURN(const std::string start, data.ReadUpTo(0, kFirstLineSize));
  const bool bare = start.starts_with(kCompressMagic);
  ASSIGN_OR_RETURN(File copy, run.files.Open(path, OpenMode::kOverwrite));
  RETURN_IF_ERROR(CopyRest(data, bare ? 0 : kFirstLineSize, copy));
  if (!bare) {
    ASSIGN_OR_RETURN(const int64_t size, copy.Size());
    const double blocks = std::ceil(static_cast<double>(size) / run.settings.opt_blk_size);
    run.screen.ShowBlocksCopied(static_cast<int64_t>(blocks));
  }
  return copy.Close();
}

// The settings editor's default names a DOS program, which gzip stands in for.
Result<ChildOutcome> RunDecompressor(std::string_view command, std::string_view batch) {
  if (command.empty()) return Error{"", "COMPRESS is not set"};
  const std::string_view program = command.substr(0, command.find_first_of(kBlanks));
  if (EqualsIgnoringCase(program, "comp430d") && !IsOnPath(program)) {
    return RunChild({"gzip", "-dfv", std::string(batch)});
  }
  return RunShellCommand(command, batch);
}

}  // namespace

Result<Unpacked> UnpackBatch(ImportRun& run, const File& data, std::string_view data_path) {
  run.screen.ShowBatchFile(data_path);
  RETURN_IF_ERROR(run.logs.WriteBatchHeading(data_path));
  run.screen.ShowUnpacking();
  RETURN_IF_ERROR(run.files.DeleteFile(run.settings.batch));
  ASSIGN_OR_RETURN(const std::string batch, run.files.HostPath(run.settings.batch));
  RETURN_IF_ERROR(MakeWorkCopy(run, data, WorkCopyOf(batch)));

  run.console.Repaint();
  const Result<ChildOutcome> child = RunDecompressor(run.settings.compress, batch);
  const std::string said(child.ok() ? TrimRight(child->output, kCrLf) : child.error().Describe());
  run.screen.ShowChildOutput(said);
  if (run.settings.super_shell && !(child.ok() && child->exit_status == 0)) {
    run.machine.report({std::string(data_path), "The decompressor failed: " + said});
    run.screen.ShowShellFailure(child);
  }
  RETURN_IF_ERROR(run.logs.WriteDecompressorLines(data_path, run.screen.StatusLine()));
  run.screen.ClearStatusLine();
  return Unpacked{child.ok() ? child->exit_status : 0, said};
}

Status DeleteWorkFiles(ImportRun& run) {
  // With the work directory's drive away there is nothing to delete, and mail can still come in.
  if (!run.files.IsDriveReady(run.settings.batch)) return {};
  ASSIGN_OR_RETURN(const std::string batch, run.files.HostPath(run.settings.batch));
  ASSIGN_OR_RETURN(const bool has_batch, run.files.FileFound(batch));
  if (has_batch) RETURN_IF_ERROR(run.files.DeleteFile(batch));
  const std::string work_copy = WorkCopyOf(batch);
  ASSIGN_OR_RETURN(const bool has_work_copy, run.files.FileFound(work_copy));
  if (!has_work_copy) return {};
  run.screen.Alert();
  return run.files.DeleteFile(work_copy);
}

}  // namespace quill::in
