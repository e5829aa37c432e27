// Posts into a conference on behalf of the import and export programs.
// It waits for the base's lock, shows its progress on their screen, and reports every failure.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "msgbase/post.h"
#include "msgbase/writable_base.h"
#include "platform/machine.h"
#include "toolkit/console.h"

namespace quill {

struct WriterOptions {
  bool old_index = false;
  Attr status_attr = kWhite;
  std::function<void()> alert;  // The sound before a failure's message.
};

// The post is not stored, and the operator has been told why.
// The reason is the text that was shown.
struct PostFailure : Error {
  bool aborted = false;  // The operator answered with Esc.
};

class MessageWriter {
 public:
  MessageWriter(Machine& machine, Console& console, WriterOptions options)
      : machine_(machine), console_(console), options_(std::move(options)) {}

  // The lines come without line ends. What was posted is not yet flushed.
  Result<Posted, PostFailure> PostPcbMessage(std::span<const std::string_view> lines,
                                             const PostHeader& header, const PostContext& context);

  // Whether a post was ever asked for, whatever came of it.
  bool posted_flag() const { return posted_flag_; }

 private:
  Result<Posted, PostError> Write(const BasePaths& paths, std::span<ComposedMessage> post,
                                  const DateTime& now);
  void ShowPosted(const Posted& posted);
  PostFailure ShowFailure(const PostError& error, const BasePaths& paths);

  Machine& machine_;
  Console& console_;
  WriterOptions options_;
  bool posted_flag_ = false;
};

}  // namespace quill
