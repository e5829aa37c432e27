// Sends one message of the e-mail conference: to its main recipient or its list, and its copies.
// A mail that yields no item for want of an address is bounced, so that none vanishes.
#pragma once

#include "export/draft.h"
#include "export/export_run.h"
#include "export/spool_jobs.h"
#include "shared/newsgroup_table.h"

namespace quill::out {

// DraftMail(), with the lists that its sender may use.
Result<Draft> DraftCallersMail(ExportRun& run, OutgoingMessage message,
                               const NewsgroupRecord& email_row);

// Adds a job for each recipient to `jobs`, for the caller to commit.
Status SendMail(ExportRun& run, const Draft& draft, const NewsgroupRecord& email_row,
                SpoolJobs& jobs);

}  // namespace quill::out
