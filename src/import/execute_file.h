// The execute file of a received UUCP job: what it asks for, and which file holds its data.
// It comes from outside, so the data file's name is never allowed to be more than a name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace quill::in {

struct ExecuteFile {
  std::string command;
  std::vector<std::string> arguments;  // The recipients of a mail.
  std::string data_name;               // The DOS name of the data file, in the same directory.

  bool is_news() const;
  bool is_mail() const;
};

// The error's reason says what makes the job bad.
Result<ExecuteFile> ParseExecuteFile(std::string_view text);

// The name under which the transport stores the data file `uucp_name` that `site` sent. DOS has no
// lower case, so the first character encodes which of the last five letters were small.
std::string SpoolDataName(std::string_view uucp_name, std::string_view site);

}  // namespace quill::in
