// Mailing lists: one file of addresses each in the list directory, and MAILLIST.OK beside them.
// A list's name comes from a caller, so it can only ever name a file in that directory.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "export/draft.h"
#include "platform/file_system.h"
#include "shared/settings.h"

namespace quill::out {

// Which lists `sender` may use: those that MAILLIST.OK gives to him or to "ALL", and every list
// when there is no such file. Fails while the list directory cannot be looked into.
Result<ListPermit> LoadListPermit(FileSystem& files, const Settings& settings,
                                  std::string_view sender);

// Nothing when the name is not a plain one, or names no file.
Result<std::optional<std::string>> FindListFile(FileSystem& files, const Settings& settings,
                                                std::string_view list);

}  // namespace quill::out
