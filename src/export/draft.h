// A message with its keyword lines taken out and applied: "SUBJECT:", "TO:", "CC:" and the rest.
// Articles, moderator mail and mail are drafted alike and differ in the keywords that they know.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "export/message.h"
#include "shared/newsgroup_table.h"
#include "shared/settings.h"

namespace quill::out {

// What stands in the place of a line that was taken. No line that begins so is ever sent.
inline constexpr std::string_view kTakenLine = "@@@@";

// The header values that keyword lines can set. One that is not set gets no header line.
struct HeaderSlots {
  std::string subject;
  std::string newsgroups;
  std::string distribution;
  std::optional<std::string> references;
  std::optional<std::string> followup_to;
  std::optional<std::string> keywords;
  std::optional<std::string> summary;
};

// Whom a mail is for, as its sender wrote it. None of this is checked yet.
struct Addressing {
  std::string main_address;
  std::string route_host;
  std::vector<std::string> carbon_copies;
  std::optional<std::string> list;  // The last one named.
  bool list_refused = false;        // The lines from that one on were left as they are.
};

struct Draft {
  ItemKind kind() const { return message.kind; }

  OutgoingMessage message;
  std::string conf_num;  // Trimmed.
  HeaderSlots slots;
  Addressing addressing;
};

using ListPermit = std::function<bool(std::string_view list)>;

// For a message of a newsgroup's conference: an article, or mail to the moderator.
Draft DraftNews(OutgoingMessage message, const NewsgroupRecord& row, const Settings& settings);

Draft DraftMail(OutgoingMessage message, const NewsgroupRecord& row, const ListPermit& may_use);

// Whether DraftMail() might ask about a list.
bool NamesList(const OutgoingMessage& message);

}  // namespace quill::out
