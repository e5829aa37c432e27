// The undo log: what each write would destroy is read first and kept in memory.
// Steps are taken back newest first, so the earliest write is the last to be undone.
#include "platform/undo_log.h"

#include <iterator>
#include <utility>

namespace quill {

UndoLog::~UndoLog() {
  for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) {
    if (step->grows) BestEffort(step->file->Truncate(step->old_size));
    BestEffort(step->file->WriteAt(step->offset, step->old_bytes));
  }
}

Status UndoLog::WriteAt(File& file, int64_t offset, std::string_view bytes) {
  ASSIGN_OR_RETURN(const int64_t size, file.Size());
  std::string old_bytes;
  if (offset < size) {
    ASSIGN_OR_RETURN(old_bytes, file.ReadUpTo(offset, bytes.size()));
  }
  // Noted before the write, since one that fails may have been made in part.
  steps_.push_back({&file, offset, std::move(old_bytes), size, offset + std::ssize(bytes) > size});
  return file.WriteAt(offset, bytes);
}

Status WriteWholeAt(File& file, int64_t offset, std::string_view bytes) {
  UndoLog log;
  RETURN_IF_ERROR(log.WriteAt(file, offset, bytes));
  log.Commit();
  return {};
}

}  // namespace quill
