// The commands that write the table out: the cross-reference report and the intro files.
// They leave the table alone, so the editor goes on when a file or a printer fails them.
#pragma once

#include "grpedit/editor_state.h"

namespace quill::grpedit {

void ReportDBF(Editor& editor);
void IntroDBF(Editor& editor);

}  // namespace quill::grpedit
