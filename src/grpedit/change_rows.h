// The commands that change one row at a time: edit, add, delete and undelete.
// A duplicate newsgroup is never refused: its row is stored as deleted, and the operator is told.
#pragma once

#include "grpedit/editor_state.h"

namespace quill::grpedit {

void EditDBF(Editor& editor);
void AddDBF(Editor& editor);
void DelDBF(Editor& editor);
void UndeleteDBF(Editor& editor);

}  // namespace quill::grpedit
