// Names, dates and lines of an outgoing message.
// The stored date and time are used as they stand: no zone is converted.
#include "export/message.h"

#include <algorithm>
#include <utility>

#include "platform/bytes.h"
#include "shared/dates.h"
#include "shared/numbers.h"
#include "shared/text.h"

namespace quill::out {
namespace {

Lines SplitAtLineEnds(std::string_view text) { return SplitFields(text, {&kLineEnd, 1}); }

// The first line with the tag wins. Without such a line the value is empty, just as for a tag with
// nothing after it.
std::string_view FindExtendedValue(const Lines& lines, std::string_view tag) {
  const std::string start = Concat(extended_header::kIntroducer, tag);
  for (const std::string_view line : lines) {
    if (StartsWithIgnoringCase(TrimLeft(line), start)) {
      return extended_header::ValueOf(TrimLeft(line));
    }
  }
  return {};
}

// The mark of an extended header line is rewritten under either setting, and before the stripping,
// so later code can look for the same two characters every time.
MessageLines ToMessageLines(std::string_view text, bool no_strip) {
  const Lines pieces = SplitAtLineEnds(text);
  MessageLines lines(pieces.begin(), pieces.end());
  for (std::string& line : lines) {
    if (line.starts_with(extended_header::kIntroducer)) line.front() = kExtendedLineStart.front();
    // The piece after the last line end keeps its bytes even when the others are stripped.
    if (no_strip || &line == &lines.back()) continue;
    // The cast matters where char is signed: there the byte 130 reads as -126 and would never be
    // above 127.
    std::ranges::replace_if(
        line, [](char c) { return static_cast<uint8_t>(c) > 127; }, '.');
  }
  return lines;
}

// The pieces of a stored date, MM-DD-YY.
struct DateParts {
  // From "12-09-93" come "Dec", "9" without its zero, and "93". FullYear() supplies the century,
  // 19, which makes "1993", and the weekday is worked out from "12-09-1993". `day` and `year` are
  // views into `date`, so the stored text must outlive the parts.
  explicit DateParts(std::string_view date)
      : month(MonthAbbrev(ReadInteger(date.substr(0, 2)))),
        day(date[3] == '0' ? date.substr(4, 1) : date.substr(3, 2)),
        year(date.substr(6, 2)),
        full_year(Concat(FullYear(static_cast<int>(ReadInteger(year))) / 100, year)),
        weekday(DayName(DayOfWeek(DateToDays(Concat(date.substr(0, 6), full_year))))) {}

  // The order of these members matters, as they are initialised in it: full_year is made from
  // year, and weekday from full_year.
  std::string_view month;
  std::string_view day;
  std::string_view year;
  std::string full_year;
  std::string_view weekday;
};

// Ends in a blank, so that callers can append the zone directly. The seconds are always written as
// 00.
std::string DayAndTime(const MessageHeader& header) {
  const DateParts date(header.date);
  return Concat(date.day, ' ', date.month, ' ', date.year, ' ', header.time, ":00 ");
}

}  // namespace

ReferencedHeaders ReadReferencedHeaders(std::string_view replied_to_text) {
  namespace ext = extended_header;
  const Lines lines = SplitAtLineEnds(replied_to_text);
  // The halves are joined before they are trimmed, since the cut may have fallen beside a blank.
  const auto pair = [&lines](std::string_view tag, std::string_view second_tag) {
    return std::string(
        TrimBlanks(Concat(FindExtendedValue(lines, tag), FindExtendedValue(lines, second_tag))));
  };
  // A Message-ID has no second line, and what is left of a longer one refers to nothing.
  const std::string_view id = TrimBlanks(FindExtendedValue(lines, ext::kMessageIdTag));
  // An id that fills the whole value and has no '>' lost its end. A shorter one is kept as it
  // stands, with or without the '>'.
  const bool id_was_cut = id.size() == ext::kValue.width && !Contains(id, '>');
  return {.subject = pair(ext::kSubjectTag, ext::kSubject2Tag),
          .from = pair(ext::kFromTag, ext::kFrom2Tag),
          .message_id = std::string(id_was_cut ? "" : id)};
}

OutgoingMessage::OutgoingMessage(ItemKind item_kind, MessageHeader stored_header,
                                 std::string_view text, ReferencedHeaders replied_to,
                                 const Settings& settings)
    : kind(item_kind),
      header(std::move(stored_header)),
      lines(ToMessageLines(text, settings.no_strip)),
      referenced(std::move(replied_to)) {
  // A mail loses only its trailing blanks here, so one signed " SYSOP" keeps that name. This is a
  // view of header.from and must not be used once the next line has replaced it.
  const std::string_view signed_as =
      kind == ItemKind::kMail ? TrimRight(header.from, " ") : TrimBlanks(header.from);
  if (signed_as == "SYSOP") header.from = FitLeft(settings.sysop, kNameWidth);
  // Both names are made after the replacement, so the sysop goes out under his own name.
  const std::string_view name = TrimRight(header.from, " ");
  address_user = TranslateChars(LowerCase(name), ' ', settings.seperator);
  real_name = NameCase(name);
}

// "ZED ARBOR III" has two blanks, so its last word, from position 10, becomes "III" again after
// proper case made it "Iii". "ARBOR II" has only one blank and stays "Arbor Ii".
std::string NameCase(std::string_view name) {
  std::string cased = ProperCase(name);
  if (CountChars(cased, " ") < 2) return cased;
  const size_t last_word = cased.rfind(' ') + 1;
  const std::string suffix = UpperCase(cased.substr(last_word));
  if (suffix == "II" || suffix == "III" || suffix == "IV") {
    cased.replace(last_word, suffix.size(), suffix);
  }
  return cased;
}

std::string NewsDate(const MessageHeader& header) { return DayAndTime(header) + "GMT"; }

// Gives "Thu, 9 Dec 93 08:05:00 " with the offset right behind it.
std::string MailDate(const MessageHeader& header, std::string_view tz_offset) {
  return Concat(DateParts(header.date).weekday, ", ", DayAndTime(header), tz_offset);
}

std::string UucpDate(const MessageHeader& header) {
  const DateParts date(header.date);
  return Concat(date.weekday, ' ', date.month, ' ', date.day, ' ', header.time, ":00 ",
                date.full_year, ' ');
}

}  // namespace quill::out
