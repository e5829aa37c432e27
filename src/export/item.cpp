// The header lines of each kind of item, and the layout that all share:
// header, an empty line, the message's lines, and the signature.
#include "export/item.h"

#include <optional>

#include "platform/bytes.h"
#include "shared/text.h"

namespace quill::out {
namespace {

class HeaderWriter {
 public:
  explicit HeaderWriter(Item& item) : item_(item) {}

  void Add(std::string_view name, std::string_view value) { item_.text += Line(name, value); }

  void AddIfSet(std::string_view name, const std::optional<std::string>& value) {
    if (value) Add(name, *value);
  }

  void AddAndLog(std::string_view name, std::string_view value) {
    Add(name, value);
    item_.log_entries.append(Line(name, value)).append(kCrLf);
  }

 private:
  static std::string Line(std::string_view name, std::string_view value) {
    return BlankOutControls(Concat(name, ' ', value)) + '\n';
  }

  Item& item_;
};

std::string SenderAddress(std::string_view user, const Settings& settings) {
  if (settings.bang_domain) return Concat(settings.host, '!', user, '@', settings.domain);
  if (settings.sub_domain) return Concat(user, '%', settings.host, '@', settings.domain);
  return Concat(user, '@', settings.domain);
}

void WriteHeader(HeaderWriter out, const Draft& draft, std::string_view recipient,
                 const Settings& settings) {
  const OutgoingMessage& message = draft.message;
  const bool article = draft.kind() == ItemKind::kArticle;
  const bool mail = draft.kind() == ItemKind::kMail;
  const std::string path = Concat(settings.news_from_host, '!', message.address_user);
  const std::string sender =
      Concat(SenderAddress(message.address_user, settings), " (", message.real_name, ") ");

  if (article) {
    out.Add("Path:", path);
    out.AddAndLog("From:", sender);
    out.Add("Newsgroups:", draft.slots.newsgroups);
    out.AddAndLog("Subject:", draft.slots.subject);
  } else {
    const std::string date = mail ? UucpDate(message.header) : NewsDate(message.header);
    if (mail && settings.dumb_mailer) {
      out.Add("From", Concat(message.address_user, ' ', date, "remote from ", settings.host));
    }
    out.Add("From", Concat(path, ' ', date));
    out.AddAndLog("To:", recipient);
    out.AddAndLog("Subject:", draft.slots.subject);
    out.AddAndLog("From:", sender);
  }
  out.AddAndLog("Message-ID:", Concat('<', message.header.number, '.', draft.conf_num, ".quill@",
                                      settings.domain, '>'));
  out.AddAndLog("Date:",
                mail ? MailDate(message.header, settings.tz_offset) : NewsDate(message.header));
  if (article) out.Add("Distribution:", draft.slots.distribution);
  out.Add("Organization:", settings.organization);
  out.Add("Reply-To:", sender);
  out.AddIfSet("References:", draft.slots.references);
  out.AddIfSet("Followup-To:", draft.slots.followup_to);
  out.AddIfSet("Keywords:", draft.slots.keywords);
  out.AddIfSet("Summary:", draft.slots.summary);
}

}  // namespace

Item ComposeItem(const Draft& draft, std::string_view recipient, const Settings& settings) {
  Item item;
  WriteHeader(HeaderWriter(item), draft, recipient, settings);
  item.text += '\n';
  for (const std::string& line : draft.message.lines) {
    if (!line.starts_with(kTakenLine)) {
      item.text.append(line).append(line.ends_with('\n') ? "" : "\n");
    }
  }
  if (settings.sig.front()) item.text += "----\n";
  for (const std::optional<std::string>& line : settings.sig) {
    if (line) item.text.append(*line).append("\n");
  }
  return item;
}

}  // namespace quill::out
