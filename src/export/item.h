// The text of one outgoing item, an article or a mail to one recipient. Its lines end with LF.
// No value can break out of its header line: control bytes other than tab become blanks.
#pragma once

#include <string>
#include <string_view>

#include "export/draft.h"
#include "shared/settings.h"

namespace quill::out {

// An article has no recipient.
std::string ComposeItem(const Draft& draft, std::string_view recipient, const Settings& settings);

// Those of the item's header lines that the message log records.
std::string MessageLogEntries(const Draft& draft, std::string_view recipient,
                              const Settings& settings);

}  // namespace quill::out
