// The bounce notice: the bounce text, whose first line is followed by the message's number,
// and then the message's own lines as the keyword scan left them.
#include "export/bounce.h"

#include <string>
#include <vector>

#include "msgbase/writer.h"
#include "platform/bytes.h"
#include "shared/text.h"
#include "shared/text_file.h"

namespace quill::out {
namespace {

std::string_view WithoutEnding(std::string_view line, char ending) {
  return line.substr(0, line.size() - (line.ends_with(ending) ? 1 : 0));
}

// Nothing when there is no such file.
Result<std::vector<std::string>> ReadOwnText(FileSystem& files, std::string_view path) {
  ASSIGN_OR_RETURN(const bool found, files.FileFound(path));
  return found ? ReadTextLines(files, path) : std::vector<std::string>();
}

// A file that cannot be read is only reported, or any caller's typing error would hold up all mail.
std::vector<std::string> BounceText(ExportRun& run) {
  const Result<std::vector<std::string>> own = ReadOwnText(run.files, run.settings.bounce_msg);
  if (own.ok() && !own->empty()) return *own;
  if (!own.ok()) run.PassOver(own.error());
  return {"Re: Message #:",
          "Your message below could not be transmitted.  You must include",
          "an Internet address in PC Board's TO: field or in the first line of text.",
          "For example:",
          "TO: user@host.example.com",
          "Please examine the BBS bulletins on 'HOW TO SEND INTERNET MAIL'",
          "if you have further questions.",
          "",
          "Sincerely,",
          "",
          "Quill Mail",
          std::string(62, '-')};
}

}  // namespace

Status Bounce(ExportRun& run, const OutgoingMessage& message, const NewsgroupRecord& email_row) {
  const std::vector<std::string> text = BounceText(run);
  const std::string first_line = Concat(text.front(), message.header.number);
  Lines lines;
  for (const std::string& line : text) lines.push_back(WithoutEnding(line, kLineEnd));
  for (const std::string& line : message.lines) lines.push_back(WithoutEnding(line, '\n'));
  lines.front() = first_line;

  MessageWriter writer(run.machine, run.console,
                       {run.settings.old_index, kKeepAttr, [&run] { run.Alert(); }});
  const PostHeader header{.to = std::string(TrimBlanks(message.header.from)),
                          .from = "QUILL MAIL",
                          .subject = "UNDELIVERABLE MAIL",
                          .conference_path = email_row.conf_path};
  const auto posted = writer.PostPcbMessage(lines, header, {.status = kPrivateStatus});
  run.exit_status = kNewsOrBounce;
  run.unflushed = true;
  if (posted.ok()) return {};
  run.screen.ShowFailure(posted.error());
  return Shown({BasePaths(email_row.conf_path).messages,
                Concat("Message ", message.header.number,
                       " could not be bounced; it and later mail wait for the next run")});
}

}  // namespace quill::out
