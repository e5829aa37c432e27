// What is to be posted, and how it becomes the header and text of one message or more.
// No file is touched here: a post is whole in memory before its base is locked.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "msgbase/records.h"
#include "platform/clock.h"

namespace quill {

// Names and subject may have any length; the message header takes what fits.
struct PostHeader {
  std::string to;
  std::string from;
  std::string subject;
  std::string conference_path;
  bool continued = false;  // More parts follow this one.
};

struct PostContext {
  char status = kPublicStatus;

  // For the extended header lines; an empty value gets none.
  std::string full_subject;
  std::string full_from;
  std::string message_id;

  int part_number = 0;  // From 1 for the parts of a split text, 0 for a text posted whole.
  int total_parts = 0;
  std::string kept_header_text;  // See KeptHeaderText(). Every part of a split text repeats it.
};

// Whether a header line only continues the one above it.
constexpr bool IsFoldedLine(std::string_view line) {
  return line.starts_with(' ') || line.starts_with('\t');
}

// The header lines that begin with an entry of the keep list, once for each such entry, with their
// folded lines and line ends.
std::string KeptHeaderText(std::span<const std::string_view> header_lines,
                           std::span<const std::string> keep);

struct ComposedMessage {
  MessageHeader header;  // All but its number.
  std::string text;      // Whole blocks.
};

// One message, unless the text is too long for one: then it goes on in further messages, each with
// the extended header lines and all but the last ending in the continuation line.
std::vector<ComposedMessage> ComposePost(std::span<const std::string_view> lines,
                                         const PostHeader& header, const PostContext& context,
                                         const DateTime& now);

}  // namespace quill
