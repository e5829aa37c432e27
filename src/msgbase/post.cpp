// Lays a message's text out: extended header lines, kept header lines, the notice of a split,
// the lines themselves, and the continuation line.
#include "msgbase/post.h"

#include <utility>

#include "platform/bytes.h"
#include "shared/dates.h"

namespace quill {
namespace {

// Joins everything a post says into one string and cuts that into messages that each fit the block
// limit. ComposePost drives it: ExtendedHeaderOf makes the lines that every message repeats,
// BodyOf builds the string, and TakeLines removes pieces from its front until the rest fits. The
// result of KeptHeaderText reaches BodyOf through the context. Message numbers stay unset here,
// for WritableBase to fill in.
constexpr std::string_view kContinuationLine = "(continued next message....)\xE3";

struct ExtendedHeader {
  std::string lines;
  char flags = 0;

  // A value of 75 characters puts 60 in the first line and 15 in the second. A blank one adds
  // neither line nor flag.
  void AddPair(std::string_view value, std::string_view tag, std::string_view second_tag,
               char flag) {
    if (IsBlank(value)) return;
    flags = static_cast<char>(flags | flag);
    lines += extended_header::EncodeLine(tag, value);
    if (const auto rest = Slice(value, extended_header::kValue.width); !rest.empty()) {
      lines += extended_header::EncodeLine(second_tag, rest);
    }
  }
};

ExtendedHeader ExtendedHeaderOf(const PostContext& context) {
  namespace ext = extended_header;
  ExtendedHeader header;
  header.AddPair(context.full_subject, ext::kSubjectTag, ext::kSubject2Tag, ext::kSubjectFlag);
  header.AddPair(context.full_from, ext::kFromTag, ext::kFrom2Tag, ext::kFromFlag);
  if (!IsBlank(context.message_id)) {
    header.lines += ext::EncodeLine(ext::kMessageIdTag, TrimBlanks(context.message_id));
  }
  // A message id has no flag of its own, so alone it leaves the flags at 0. Only a text without
  // extended lines gets the blank.
  if (header.lines.empty()) header.flags = ' ';
  return header;
}

std::string BodyOf(std::span<const std::string_view> lines, const PostContext& context) {
  const std::string& kept = context.kept_header_text;
  // Part 1 has the kept header both before and after the notice, later parts only after it, and a
  // whole text (part 0) has it once with no notice.
  std::string body = context.part_number <= 1 ? kept : "";
  if (context.part_number > 0 && !kept.empty()) {
    body += Concat(kLineEnd, "This article split by Quill: Part # ", context.part_number, " of ",
                   context.total_parts, kLineEnd, kLineEnd, kept, kLineEnd);
  }
  for (const std::string_view line : lines) body.append(line).push_back(kLineEnd);
  // This must come before the real extended lines are put in front, or they would be defused as
  // well.
  return extended_header::Defused(std::move(body));
}

// Takes whole lines off `body`, `room` bytes at most. Only a line too long for that is broken.
std::string TakeLines(std::string_view& body, size_t room) {
  // The search starts at `room - 1` because the line end itself counts towards `room`. A broken
  // line gives up one byte for the line end added to it, so it fills `room` exactly.
  const size_t last_end = body.rfind(kLineEnd, room - 1);
  const bool broken = last_end == std::string_view::npos;
  std::string taken(body.substr(0, broken ? room - 1 : last_end + 1));
  body.remove_prefix(taken.size());
  if (broken) taken += kLineEnd;
  return taken;
}

// The result is a view into `subject` and must be copied before that text goes away. Only one
// prefix goes: "RE: RE: x" becomes "RE: x".
std::string_view WithoutReplyPrefix(std::string_view subject) {
  constexpr std::string_view kPrefix = "RE: ";
  return StartsWithIgnoringCase(subject, kPrefix) ? subject.substr(kPrefix.size()) : subject;
}

}  // namespace

std::string KeptHeaderText(std::span<const std::string_view> header_lines,
                           std::span<const std::string> keep) {
  std::string kept;
  while (!header_lines.empty()) {
    // The first line counts even if it is folded, so each round takes at least one line and the
    // loop ends.
    size_t count = 1;
    while (count < header_lines.size() && IsFoldedLine(header_lines[count])) ++count;
    for (const std::string& prefix : keep) {
      if (!header_lines.front().starts_with(prefix)) continue;
      for (const std::string_view line : header_lines.first(count)) {
        kept.append(line).push_back(kLineEnd);
      }
      // Unfilled entries match every line, and must not multiply a large header without bound.
      if (kept.size() > kLongestText) break;
    }
    header_lines = header_lines.subspan(count);
  }
  return kept;
}

std::vector<ComposedMessage> ComposePost(std::span<const std::string_view> lines,
                                         const PostHeader& header, const PostContext& context,
                                         const DateTime& now) {
  const ExtendedHeader extended = ExtendedHeaderOf(context);
  const MessageHeader common{
      .status = context.status,
      .date = ShortDateText(now),
      .time = TimeText(now),
      .to = UpperCase(header.to),
      .from = UpperCase(header.from),
      .subject = std::string(WithoutReplyPrefix(FitLeft(header.subject, kNameWidth))),
      .extended_flags = extended.flags};

  std::vector<ComposedMessage> messages;
  const auto add = [&](std::string_view text, std::string_view ending) {
    ComposedMessage message{common, Concat(extended.lines, text, ending)};
    // A text of 300 bytes takes 3 blocks, is padded to 384 bytes and gets a block count of 4.
    const size_t text_blocks = (message.text.size() + kBlockSize - 1) / kBlockSize;
    message.text.resize(text_blocks * kBlockSize, ' ');
    message.header.block_count = text_blocks + 1;
    messages.push_back(std::move(message));
  };

  const std::string body = BodyOf(lines, context);
  const std::string_view last_ending = header.continued ? kContinuationLine : "";
  const size_t room = kLongestText - extended.lines.size();
  std::string_view rest = body;
  // With no extended lines `room` is 32512, so a piece has at most 32483 bytes and the 29 of the
  // continuation line fill the last block exactly. The rest is longer than a piece whenever the
  // loop runs, so the final message always has some text.
  while (rest.size() + last_ending.size() > room) {
    add(TakeLines(rest, room - kContinuationLine.size()), kContinuationLine);
  }
  add(rest, last_ending);
  return messages;
}

}  // namespace quill
