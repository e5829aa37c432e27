// Returns a mail that cannot go anywhere to its sender, as a private notice in its conference.
// The notice is not marked for sending, so it never goes out itself.
#pragma once

#include <string>
#include <vector>

#include "export/export_run.h"
#include "export/message.h"
#include "shared/newsgroup_table.h"

namespace quill::out {

// The lines of the BOUNCEMSG file, or the built-in text when it is missing or empty.
Result<std::vector<std::string>> LoadBounceText(FileSystem& files, const Settings& settings);

Status Bounce(ExportRun& run, const OutgoingMessage& message, const NewsgroupRecord& email_row);

}  // namespace quill::out
