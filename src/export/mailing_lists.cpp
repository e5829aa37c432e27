// Finding lists and reading who may use them.
// A permission line is "list;user", compared without regard to case and without any trimming.
#include "export/mailing_lists.h"

#include <algorithm>

#include "platform/bytes.h"
#include "shared/text.h"
#include "shared/text_file.h"

namespace quill::out {

// The permit owns its lines and the user's name, so it stays valid after `sender` is gone, and
// asking it reads no file.
Result<ListPermit> LoadListPermit(FileSystem& files, const Settings& settings,
                                  std::string_view sender) {
  const std::string path = settings.list_dir + "MAILLIST.OK";
  ASSIGN_OR_RETURN(const bool restricted, files.Exists(path));
  if (!restricted) return [](std::string_view /*list*/) { return true; };

  ASSIGN_OR_RETURN(std::vector<std::string> lines, ReadTextLines(files, path));
  sender = TrimBlanks(sender);
  // The sysop's lines have to give his name from the settings, not "SYSOP".
  std::string user(EqualsIgnoringCase(sender, "SYSOP") ? settings.sysop : sender);
  return [lines = std::move(lines), user = std::move(user)](std::string_view list) {
    // The line "staff;ALL" opens STAFF to everybody, but "staff; ALL" does not, since the blank
    // belongs to the user's part. A line without a semicolon permits nothing.
    return std::ranges::any_of(lines, [&](std::string_view line) {
      const size_t mark = line.find(';');
      if (mark == std::string_view::npos) return false;
      const std::string_view permitted = line.substr(mark + 1);
      return EqualsIgnoringCase(line.substr(0, mark), list) &&
             (EqualsIgnoringCase(permitted, user) || EqualsIgnoringCase(permitted, "ALL"));
    });
  };
}

Result<std::optional<std::string>> FindListFile(FileSystem& files, const Settings& settings,
                                                std::string_view list) {
  // With the dot refused, no caller can name MAILLIST.OK as a list: "MAILLIST" becomes
  // "MAILLIST.", which has no extension.
  if (!ValidFileName(list) || ContainsAny(list, ".\\:")) return std::nullopt;
  std::string path = Concat(settings.list_dir, list, '.');
  ASSIGN_OR_RETURN(const bool found, files.FileFound(path));
  if (!found) return std::nullopt;
  return path;
}

}  // namespace quill::out
