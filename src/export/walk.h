// The two passes: the news pass over every newsgroup's conference, and the mail pass.
// A conference's pointer moves only past messages whose jobs are on disk.
#pragma once

#include "export/export_run.h"
#include "export/pointer_file.h"
#include "shared/newsgroup_table.h"

namespace quill::out {

Status RunNewsPass(ExportRun& run, const NewsgroupTable& table, PointerFile& pointers);
Status RunMailPass(ExportRun& run, const NewsgroupTable& table, PointerFile& pointers);

}  // namespace quill::out
