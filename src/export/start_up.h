// One run of the export program, from the settings to the exit status.
// That is 0, 1 or 2 by what was spooled, and kExitFailure for an error that left nothing to send.
#pragma once

#include "platform/machine.h"

namespace quill::out {

Result<int> ExportStartUp(Machine& machine);

}  // namespace quill::out
