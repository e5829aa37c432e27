// Imports one news batch: unpacks it, then routes, archives and posts its articles in turn.
// What can be read of a damaged batch is still posted.
#pragma once

#include <string_view>

#include "import/import_run.h"

namespace quill::in {

Status ImportBatch(ImportRun& run, JobOutcome& outcome, const File& data,
                   std::string_view data_path);

}  // namespace quill::in
