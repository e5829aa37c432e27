// The layout of the e-mail transfer log.
// Every column has a fixed width, whatever is put into it.
#include "shared/email_log.h"

#include "platform/bytes.h"
#include "shared/dates.h"
#include "shared/numbers.h"
#include "shared/text.h"
#include "shared/text_file.h"
#include "toolkit/screen.h"

namespace quill {
namespace {

std::string LogHeader() {
  const std::string rule(71, kSingleLine);
  return DosText({rule, Blanks(22) + "Quill EMAIL TRANSFER LOG", rule,
                  "DATE      IN/OUT  USER                        BYTES   Conf#     Msg #  ", rule});
}

}  // namespace

Status WriteEmailLog(FileSystem& files, std::string_view path, const DateTime& now,
                     const EmailLogLine& line) {
  if (path.empty()) return {};
  ASSIGN_OR_RETURN(File log, files.Open(path, OpenMode::kAppend));
  ASSIGN_OR_RETURN(const int64_t size, log.Size());
  return log.Write(Concat(
      size == 0 ? LogHeader() : "", DateText(now), "   ", static_cast<char>(line.direction), "    ",
      FitLeft(UpperCase(BlankOutControls(line.user)), 26), FormatNumber(line.bytes, "##,###"),
      "    ", FitRight(line.conference, 5), "  ", FitRight(Concat(line.message_number), 8), kCrLf));
}

}  // namespace quill
