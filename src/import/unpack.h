// Turns a news job's data file into a plain batch in the work directory.
// The data file itself is only read, so a job can always be tried again.
#pragma once

#include <string>
#include <string_view>

#include "import/import_run.h"

namespace quill::in {

// How the decompressor ended.
struct Unpacked {
  int exit_status = 0;  // 0 too if it never started, and so left no batch.
  std::string said;

  // With 2, gzip and compress only warn.
  bool failed() const { return exit_status != 0 && exit_status != 2; }
};

// Leaves whatever the decompressor made of the batch under the name of the BATCH setting.
Result<Unpacked> UnpackBatch(ImportRun& run, const File& data, std::string_view data_path);

// Deletes the batch and its compressed work copy. Finding the copy still there sounds the alert.
Status DeleteWorkFiles(ImportRun& run);

}  // namespace quill::in
