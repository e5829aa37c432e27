// The newsgroup editor, from opening the table to closing it.
// It ends with 0, or with kExitFailure after a failure that the status box has shown.
#pragma once

#include "platform/machine.h"

namespace quill::grpedit {

Result<int> EditNewsgroups(Machine& machine);

}  // namespace quill::grpedit
