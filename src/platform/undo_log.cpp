// The undo log: what each write would destroy is read first and kept in memory.
// Steps are taken back newest first, so the earliest write is the last to be undone.
#include "platform/undo_log.h"

#include <iterator>
#include <utility>

namespace quill {

UndoLog::~UndoLog() {
  for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) {
    if (step->old_size) BestEffort(step->file->Truncate(*step->old_size));
    BestEffort(step->file->WriteAt(step->offset, step->old_bytes));
  }
}

Status UndoLog::WriteAt(File& file, int64_t offset, std::string_view bytes) {
  ASSIGN_OR_RETURN(const int64_t size, file.Size());
  if (offset >= size) return Extend(file, size, offset, bytes);
  ASSIGN_OR_RETURN(std::string old_bytes, file.ReadUpTo(offset, bytes.size()));
  const bool grows = offset + std::ssize(bytes) > size;
  return Take({&file, offset, std::move(old_bytes), grows ? std::optional(size) : std::nullopt},
              bytes);
}

Status UndoLog::Replace(File& file, int64_t offset, std::string old_bytes, std::string_view bytes) {
  return Take({&file, offset, std::move(old_bytes), std::nullopt}, bytes);
}

Status UndoLog::Extend(File& file, int64_t old_size, int64_t offset, std::string_view bytes) {
  return Take({&file, offset, "", old_size}, bytes);
}

// The step is noted before the write, since one that fails may have been made in part.
Status UndoLog::Take(Step step, std::string_view bytes) {
  const Step& noted = steps_.emplace_back(std::move(step));
  return noted.file->WriteAt(noted.offset, bytes);
}

Status WriteWholeAt(File& file, int64_t offset, std::string_view bytes) {
  UndoLog log;
  RETURN_IF_ERROR(log.WriteAt(file, offset, bytes));
  log.Commit();
  return {};
}

}  // namespace quill
