// One run of the import program, from the settings to the end-of-run logs.
// It ends with 0, or with kExitFailure when it cannot start.
#pragma once

#include "platform/machine.h"

namespace quill::in {

Result<int> ImportStartUp(Machine& machine);

}  // namespace quill::in
