// Sends one message of the e-mail conference: to its main recipient or its list, and its copies.
// A mail that yields no item for want of an address is bounced, so that none vanishes.
#pragma once

#include "export/export_run.h"
#include "export/message.h"
#include "shared/newsgroup_table.h"

namespace quill::out {

Status SendMail(ExportRun& run, OutgoingMessage message, const NewsgroupRecord& email_row);

}  // namespace quill::out
