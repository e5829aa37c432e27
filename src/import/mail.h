// Delivers one mail as private messages in the e-mail conference, one for each recipient.
// A large mail goes in parts, and every recipient gets the same ones.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "import/import_run.h"

namespace quill::in {

// "hub!first.last@example.org" is the caller "first last".
std::string AddressToUserName(std::string_view address);

// There is at least one recipient.
Status DeliverMail(ImportRun& run, JobOutcome& outcome, const File& data,
                   std::span<const std::string> recipients);

}  // namespace quill::in
