// The settings editor: load, edit, and on F2 save, check the directories and update STATIC.
// Nothing is written before F2. It ends with 0, or with kExitFailure after a failure.
#pragma once

#include "platform/machine.h"

namespace quill::cfg {

Result<int> EditSettings(Machine& machine);

}  // namespace quill::cfg
