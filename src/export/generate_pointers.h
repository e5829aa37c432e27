// Makes QUILL.PTR from PC Board's conference table, so that a first run sends no old messages.
// The file appears whole or not at all: a generation that is broken off is simply done again.
#pragma once

#include "export/export_run.h"

namespace quill::out {

Status GeneratePointerFile(ExportRun& run);

}  // namespace quill::out
