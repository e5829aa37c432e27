// Turns a news job's data file into a plain batch in the work directory.
// The data file itself is only read, so a job can always be tried again.
#pragma once

#include <string>
#include <string_view>

#include "import/import_run.h"

namespace quill::in {

// Leaves the batch under the name of the BATCH setting if the decompressor succeeds, which only
// that file can tell. Gives what the decompressor said.
Result<std::string> UnpackBatch(ImportRun& run, const File& data, std::string_view data_path);

// Deletes the batch and its compressed work copy. Finding the copy still there sounds the alert.
Status DeleteWorkFiles(ImportRun& run);

}  // namespace quill::in
