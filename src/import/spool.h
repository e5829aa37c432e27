// The walk over the spool: every job of every site is run, and is then deleted, kept or preserved.
// A job leaves the spool only when all that it called for is on disk.
#pragma once

#include <span>
#include <string>

#include "import/import_run.h"

namespace quill::in {

// `sites` are the names of the spool's directories.
Status ImportSpool(ImportRun& run, std::span<const std::string> sites);

}  // namespace quill::in
