// The commands that fill the table from other files: new rows from a news server's active file,
// and conference names and paths from PC Board's conference table.
#pragma once

#include "grpedit/editor_state.h"

namespace quill::grpedit {

void ImportActive(Editor& editor);
void ImportCNames(Editor& editor);

}  // namespace quill::grpedit
