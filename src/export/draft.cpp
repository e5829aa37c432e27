// The keyword table, and the scan of a message's lines against it.
// A later line overrides an earlier one, so the body wins over the extended header lines.
#include "export/draft.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/bytes.h"
#include "shared/text.h"

namespace quill::out {
namespace {

// At the limit AddCopy() declines, so the hundredth "CC:" line stays in the message's text.
constexpr size_t kMostCarbonCopies = 99;
constexpr size_t kExtendedWidth = extended_header::kValue.width;
constexpr std::string_view kListKeyword = "LIST:";

// PC Board cuts a reply's subject and address to one extended line. The message replied to still
// has the whole value, and is trusted to be the same one if the two begin alike.
std::string Completed(const std::string& value, const std::string& whole) {
  constexpr size_t kCompared = 20;
  // When the cut falls right after a blank, trimming has shortened the value too, so its length is
  // compared with the trimmed piece and not with the full width. A shorter value was never cut and
  // stays as it is.
  const size_t cut_size = TrimRight(Slice(whole, 0, kExtendedWidth)).size();  // Values are trimmed.
  const bool was_cut = value.size() >= cut_size && value.size() < whole.size() &&
                       whole.starts_with(value.substr(0, kCompared));
  return was_cut ? whole : value;
}

struct Scan {
  Draft& draft;
  const ListPermit& may_use;
  // ExtendTo() appends to this one; appending to a completed address would repeat the part that
  // the completion had already supplied.
  std::string written_address;  // The main address before it was completed.
  bool to_line_spent = false;   // Later "TO:" lines are quoted text.
};

// A keyword's action is given what follows the keyword. It says whether it takes the line.
using Action = bool (*)(Scan&, std::string_view rest);

std::string Value(std::string_view rest) { return std::string(TrimBlanks(rest)); }
std::string ExtendedValue(std::string_view rest) { return Value(rest.substr(0, kExtendedWidth)); }

// Slot is a member of HeaderSlots, plain or optional. A keyword with nothing after it still sets
// an optional slot, to an empty string, so the item gets that header line without a value.
template <auto Slot>
bool SetSlot(Scan& scan, std::string_view rest) {
  scan.draft.slots.*Slot = Value(rest);
  return true;
}

bool SetNewsgroupList(Scan& scan, std::string_view rest) {
  scan.draft.slots.newsgroups = StripChars(Value(rest), " ");
  return true;
}

bool SetExtendedSubject(Scan& scan, std::string_view rest) {
  scan.draft.slots.subject = Completed(ExtendedValue(rest), scan.draft.message.referenced.subject);
  return true;
}

bool SetRoute(Scan& scan, std::string_view rest) {
  scan.draft.addressing.route_host = Value(rest);
  return true;
}

// Only the first "TO:" line is taken, and none after a list was named; the rest stay in the text.
// The written address is set too, so that a later ".@TO2" line extends this one.
bool SetTo(Scan& scan, std::string_view rest) {
  if (std::exchange(scan.to_line_spent, true)) return false;
  scan.draft.addressing.main_address = scan.written_address = Value(rest);
  return true;
}

bool ExtendTo(Scan& scan, std::string_view rest) {
  scan.written_address += ExtendedValue(rest);
  scan.draft.addressing.main_address =
      Completed(scan.written_address, scan.draft.message.referenced.from);
  return true;
}

// Starts afresh, so that the address from the message header or an earlier "TO:" line does not end
// up in front of this one.
bool SetExtendedTo(Scan& scan, std::string_view rest) {
  scan.written_address.clear();
  return ExtendTo(scan, rest);
}

bool AddCopy(Scan& scan, std::string_view rest) {
  std::vector<std::string>& copies = scan.draft.addressing.carbon_copies;
  if (copies.size() == kMostCarbonCopies) return false;
  copies.push_back(Value(rest));
  return true;
}

bool AddExtendedCopy(Scan& scan, std::string_view rest) {
  return AddCopy(scan, ExtendedValue(rest));
}

// A refused list returns false, which leaves its line in the text, and the flag makes
// ApplyKeywords() stop there. A permitted one replaces any list named before it.
bool SetList(Scan& scan, std::string_view rest) {
  if (rest.empty()) return false;
  Addressing& addressing = scan.draft.addressing;
  scan.to_line_spent = true;
  addressing.list = Value(rest);
  addressing.list_refused = !scan.may_use(*addressing.list);
  return !addressing.list_refused;
}

bool Drop(Scan& /*scan*/, std::string_view /*rest*/) { return true; }

constexpr unsigned Bit(ItemKind kind) { return 1U << static_cast<unsigned>(kind); }
constexpr unsigned kArticle = Bit(ItemKind::kArticle);
constexpr unsigned kModerator = Bit(ItemKind::kModeratorMail);
constexpr unsigned kMail = Bit(ItemKind::kMail);
constexpr unsigned kAll = kArticle | kModerator | kMail;

struct Keyword {
  std::string_view start;  // In any case.
  unsigned kinds;
  Action action;
};

// The search goes on until an action takes the line, so the general kExtendedLineStart stands
// last, behind the extended lines with an action of their own. "NEWSGROUP:" depends on the kind:
// an article takes its value, moderator mail loses the line, and in mail it stays text.
constexpr auto kKeywords = std::to_array<Keyword>({
    {"SUBJECT:", kAll, SetSlot<&HeaderSlots::subject>},
    {".@SUBJECT:", kAll, SetExtendedSubject},
    {"REFERENCES:", kAll, SetSlot<&HeaderSlots::references>},
    {"REFERENCE:", kAll, SetSlot<&HeaderSlots::references>},
    {"FOLLOWUP-TO:", kAll, SetSlot<&HeaderSlots::followup_to>},
    {"KEYWORDS:", kAll, SetSlot<&HeaderSlots::keywords>},
    {"SUMMARY:", kAll, SetSlot<&HeaderSlots::summary>},
    {"DISTRIBUTION:", kArticle, SetSlot<&HeaderSlots::distribution>},
    {"NEWSGROUPS:", kArticle, SetNewsgroupList},
    {"NEWSGROUP:", kArticle, SetSlot<&HeaderSlots::newsgroups>},
    {"NEWSGROUP:", kModerator, Drop},
    {"ROUTE:", kMail, SetRoute},
    {"TO:", kMail, SetTo},
    {".@TO     :", kMail, SetExtendedTo},
    {".@TO2    :", kMail, ExtendTo},
    {"CC:", kMail, AddCopy},
    {".@LIST   :", kMail, AddExtendedCopy},
    {kListKeyword, kMail, SetList},
    {kExtendedLineStart, kAll, Drop},
});

bool TakeLine(Scan& scan, std::string_view line) {
  const ItemKind kind = scan.draft.kind();
  // Mail keywords must start in the first column, while the other kinds may indent them: "
  // SUBJECT: x" sets the subject of an article but is plain text in a mail.
  if (kind != ItemKind::kMail) line = TrimLeft(line);
  return std::ranges::any_of(kKeywords, [&](const Keyword& keyword) {
    return (keyword.kinds & Bit(kind)) != 0 && StartsWithIgnoringCase(line, keyword.start) &&
           keyword.action(scan, line.substr(keyword.start.size()));
  });
}

void ApplyKeywords(Draft& draft, const ListPermit& may_use) {
  if (const std::string& id = draft.message.referenced.message_id; !id.empty()) {
    draft.slots.references = id;
  }
  Scan scan{draft, may_use, draft.addressing.main_address};
  for (std::string& line : draft.message.lines) {
    // Actions keep copies of the text and no views, so the line can be overwritten once they
    // return.
    if (TakeLine(scan, line)) line = kTakenLine;
    if (draft.addressing.list_refused) return;
  }
}

}  // namespace

Draft DraftNews(OutgoingMessage message, const NewsgroupRecord& row, const Settings& settings) {
  Draft draft{std::move(message), Value(row.conf_num)};
  draft.slots.subject = Value(draft.message.header.subject);
  draft.slots.newsgroups = Value(row.newsgroup);
  draft.slots.distribution = IsBlank(row.distrib) ? settings.default_dist : Value(row.distrib);
  // The message must have at least one line here. A blank last line is emptied but not removed, so
  // ComposeItem() still writes an empty line for it.
  if (std::string& padding = draft.message.lines.back(); IsBlank(padding)) padding.clear();
  // The empty permit is not called for news: only SetList() asks it, and the table keeps "LIST:"
  // to mail.
  ApplyKeywords(draft, {});
  return draft;
}

Draft DraftMail(OutgoingMessage message, const NewsgroupRecord& row, const ListPermit& may_use) {
  Draft draft{std::move(message), Value(row.conf_num)};
  const MessageHeader& header = draft.message.header;
  draft.slots.subject = TrimRight(header.subject, " ");
  // A plain name such as "SYSOP" is no address and leaves the main address empty for the keyword
  // lines to fill.
  if (ContainsAny(header.to, "@!%")) draft.addressing.main_address = TrimRight(header.to, " ");
  ApplyKeywords(draft, may_use);
  return draft;
}

bool NamesList(const OutgoingMessage& message) {
  return std::ranges::any_of(message.lines, [](const std::string& line) {
    return StartsWithIgnoringCase(line, kListKeyword);
  });
}

}  // namespace quill::out
