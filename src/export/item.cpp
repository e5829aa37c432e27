// The header lines of each kind of item, and the layout that all share:
// header, an empty line, the message's lines, and the signature.
#include "export/item.h"

#include <optional>

#include "platform/bytes.h"
#include "shared/text.h"

namespace quill::out {
namespace {

// One pass builds both texts, so a logged line is the very line that went into the header.
struct Header {
  void Add(std::string_view name, std::string_view value) {
    // Controls are blanked before the LF is added, or the line's own ending would be lost too.
    text += BlankOutControls(Concat(name, ' ', value)) + '\n';
  }

  void AddIfSet(std::string_view name, const std::optional<std::string>& value) {
    if (value) Add(name, *value);
  }

  void AddAndLog(std::string_view name, std::string_view value) {
    const size_t start = text.size();
    Add(name, value);
    // Copies the line just added, its LF included, and puts kCrLf after it.
    log_entries.append(text, start).append(kCrLf);
  }

  std::string text;
  std::string log_entries;
};

// bang_domain is tested first and so wins when both settings are on; with neither, the host does
// not appear in the address.
std::string SenderAddress(std::string_view user, const Settings& settings) {
  if (settings.bang_domain) return Concat(settings.host, '!', user, '@', settings.domain);
  if (settings.sub_domain) return Concat(user, '%', settings.host, '@', settings.domain);
  return Concat(user, '@', settings.domain);
}

Header ComposeHeader(const Draft& draft, std::string_view recipient, const Settings& settings) {
  const OutgoingMessage& message = draft.message;
  const bool article = draft.kind() == ItemKind::kArticle;
  const bool mail = draft.kind() == ItemKind::kMail;
  const std::string path = Concat(settings.news_from_host, '!', message.address_user);
  const std::string sender =
      Concat(SenderAddress(message.address_user, settings), " (", message.real_name, ") ");

  Header out;
  if (article) {
    out.Add("Path:", path);
    out.AddAndLog("From:", sender);
    out.Add("Newsgroups:", draft.slots.newsgroups);
    out.AddAndLog("Subject:", draft.slots.subject);
  } else {
    const std::string date = mail ? UucpDate(message.header) : NewsDate(message.header);
    // This envelope line has to come before the other one. Nothing is put between the date and
    // "remote from", so a blank there must be the date's own.
    if (mail && settings.dumb_mailer) {
      out.Add("From", Concat(message.address_user, ' ', date, "remote from ", settings.host));
    }
    out.Add("From", Concat(path, ' ', date));
    out.AddAndLog("To:", recipient);
    out.AddAndLog("Subject:", draft.slots.subject);
    out.AddAndLog("From:", sender);
  }
  // The conference number keeps equal message numbers of two conferences apart: message 1234 of
  // conference 7 begins "<1234.7.quill@". The recipient is not part of it, so the copies of one
  // mail share the ID.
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
  return out;
}

}  // namespace

std::string ComposeItem(const Draft& draft, std::string_view recipient, const Settings& settings) {
  std::string text = ComposeHeader(draft, recipient, settings).text + '\n';
  for (const std::string& line : draft.message.lines) {
    if (!line.starts_with(kTakenLine)) {
      // Lines may come with or without an LF, and the padding line that DraftNews() emptied
      // becomes an empty line here.
      text.append(line).append(line.ends_with('\n') ? "" : "\n");
    }
  }
  // The first signature line alone decides on the separator. Unset lines are skipped, while a set
  // but empty one gives an empty line.
  if (settings.sig.front()) text += "----\n";
  for (const std::optional<std::string>& line : settings.sig) {
    if (line) text.append(*line).append("\n");
  }
  return text;
}

// Composes the header again, so it must get the same arguments as ComposeItem() for the log to
// match the item.
std::string MessageLogEntries(const Draft& draft, std::string_view recipient,
                              const Settings& settings) {
  return ComposeHeader(draft, recipient, settings).log_entries;
}

}  // namespace quill::out
