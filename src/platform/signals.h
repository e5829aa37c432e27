// Turns SIGINT, SIGQUIT, SIGTERM and SIGHUP into a request that each program answers at a safe
// point, so that none of them ends it in the middle of a write.
#pragma once

namespace quill {

void CatchSignals();
void RequestStop();
bool StopRequested();

}  // namespace quill
