// A caller's message, made ready to go out: who sent it, when, and its text as lines.
// These are functions from values to values; everything in a message is outside input.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "msgbase/records.h"
#include "shared/settings.h"

namespace quill::out {

enum class ItemKind { kArticle, kModeratorMail, kMail };

// What the extended header lines of the message replied to say; all empty for no reply.
struct ReferencedHeaders {
  std::string subject;
  std::string from;
  std::string message_id;
};

ReferencedHeaders ReadReferencedHeaders(std::string_view replied_to_text);

// One more than the text has line ends: the last is what follows them, as a rule the padding.
using MessageLines = std::vector<std::string>;

// How an extended header line begins among the MessageLines, whatever NOSTRIP says.
inline constexpr std::string_view kExtendedLineStart = ".@";

struct OutgoingMessage {
  OutgoingMessage(ItemKind item_kind, MessageHeader stored_header, std::string_view text,
                  ReferencedHeaders replied_to, const Settings& settings);

  ItemKind kind;
  MessageHeader header;  // "SYSOP" in its From field is replaced by the sysop's name.
  MessageLines lines;
  ReferencedHeaders referenced;
  std::string address_user;  // "zed.q.arbor"
  std::string real_name;     // "Zed Q Arbor"
};

// Proper case, with a closing "II", "III" or "IV" of three words or more in capitals.
std::string NameCase(std::string_view name);

std::string NewsDate(const MessageHeader& header);  // "9 Dec 93 08:05:00 GMT"
std::string MailDate(const MessageHeader& header, std::string_view tz_offset);
std::string UucpDate(const MessageHeader& header);  // "Thu Dec 9 08:05:00 1993 "

}  // namespace quill::out
