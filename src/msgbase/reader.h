// Reads the messages of a base by number, through its index. It takes no lock and writes nothing.
// Damage is an answer like any other; only a file that cannot be read is an error.
#pragma once

#include <cstdint>
#include <string>

#include "msgbase/records.h"
#include "platform/file_system.h"

namespace quill {

// A message file shorter than one block reads as a base without messages.
Result<MessageBaseHeader> ReadBaseHeader(const File& messages);

struct StoredMessage {
  enum class State {
    kPresent,
    kAbsent,      // The index has no message under this number.
    kIndexEnded,  // The index stops short of this number.
    kDamaged,     // No block count, or text beyond the end of the file or in the next message.
  };

  State state = State::kAbsent;
  MessageHeader header;  // Of a message that is present.
  int64_t offset = 0;
};

class MessageReader {
 public:
  static Result<MessageReader> Open(FileSystem& files, const BasePaths& paths);

  // As it was when the base was opened.
  const MessageBaseHeader& header() const { return header_; }

  // A number outside the header's range is absent.
  Result<StoredMessage> Find(int64_t number) const;
  // All its text blocks, padding included.
  Result<std::string> ReadText(const StoredMessage& message) const;

 private:
  MessageReader(File messages, File index)
      : messages_(std::move(messages)), index_(std::move(index)) {}

  File messages_;
  File index_;
  MessageBaseHeader header_;
  int64_t index_size_ = 0;  // At opening: a later post fills a short index up with empty records.
};

}  // namespace quill
