// Returns a mail that cannot go anywhere to its sender, as a private notice in its conference.
// The notice is not marked for sending, so it never goes out itself.
#pragma once

#include "export/export_run.h"
#include "export/message.h"
#include "shared/newsgroup_table.h"

namespace quill::out {

// The notice has the text of the BOUNCEMSG file, or the built-in one when that gives none.
Status Bounce(ExportRun& run, const OutgoingMessage& message, const NewsgroupRecord& email_row);

}  // namespace quill::out
