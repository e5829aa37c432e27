// Turns SIGINT, SIGTERM and SIGHUP into a request that each program answers at a safe point.
// No signal that can be caught ends a program in the middle of a write.
#pragma once

namespace quill {

void CatchSignals();
void RequestStop();
bool StopRequested();

}  // namespace quill
