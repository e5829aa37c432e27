// The commands that only choose the current row: next, previous, go to and search.
// They stop at deleted rows as at any other.
#pragma once

#include "grpedit/editor_state.h"

namespace quill::grpedit {

void NextDBF(Editor& editor);
void PrevDBF(Editor& editor);
void GotoDBF(Editor& editor);
void SearchDBF(Editor& editor);

}  // namespace quill::grpedit
