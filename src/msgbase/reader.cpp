// Finding and reading messages.
// The message file's size is asked afresh each time, since a node may be writing to it.
#include "msgbase/reader.h"

#include <algorithm>
#include <cstdlib>

namespace quill {

// Turns a message number into a place in the index, and follows the offset found there to a header
// block in the message file. Open must come first, as it fixes the number range and index size
// that Find checks against. Find then vets the block count and the extent of the text, and
// ReadText relies on that check.
Result<MessageBaseHeader> ReadBaseHeader(const File& messages) {
  ASSIGN_OR_RETURN(const std::string block, messages.ReadUpTo(0, kBlockSize));
  return block.size() < kBlockSize ? MessageBaseHeader{} : MessageBaseHeader::Decode(block);
}

Result<MessageReader> MessageReader::Open(FileSystem& files, const BasePaths& paths) {
  ASSIGN_OR_RETURN(File messages, files.Open(paths.messages, OpenMode::kRead));
  ASSIGN_OR_RETURN(File index, files.Open(paths.index, OpenMode::kRead));
  MessageReader reader(std::move(messages), std::move(index));
  ASSIGN_OR_RETURN(reader.header_, ReadBaseHeader(reader.messages_));
  ASSIGN_OR_RETURN(reader.index_size_, reader.index_.Size());
  return reader;
}

Result<StoredMessage> MessageReader::Find(int64_t number) const {
  using State = StoredMessage::State;
  if (number < header_.lowest || number > header_.highest) return StoredMessage{State::kAbsent};

  // With a lowest number of 100, message 105 has its record at byte 320. The record after it is
  // read along, to show where the next message starts.
  const int64_t place = (number - header_.lowest) * int64_t{IndexRecord::kSize};
  ASSIGN_OR_RETURN(const std::string entries, index_.ReadUpTo(place, 2 * IndexRecord::kSize));
  // A record filled in since opening would pass for an absent message and hide that the index was
  // short, so the size at opening decides.
  if (place >= index_size_ || entries.size() < IndexRecord::kSize) {
    return StoredMessage{State::kIndexEnded};
  }
  const int64_t offset = IndexRecord::Decode(entries).offset;
  if (offset <= 0) return StoredMessage{State::kAbsent};

  ASSIGN_OR_RETURN(const std::string block, messages_.ReadUpTo(offset, kBlockSize));
  if (block.size() < kBlockSize) return StoredMessage{State::kDamaged};
  StoredMessage message{State::kPresent, MessageHeader::Decode(block), offset};
  const auto length = static_cast<int64_t>(message.header.block_count * kBlockSize);
  ASSIGN_OR_RETURN(int64_t limit, messages_.Size());
  // A text that was cut short must not borrow the next message, which may be private mail.
  if (const auto next = Slice(entries, IndexRecord::kSize); next.size() == IndexRecord::kSize) {
    // A negative offset still marks a boundary here, though Find reports its own number as absent.
    // Offsets that do not lie further on are ignored.
    const int64_t next_offset = std::abs(IndexRecord::Decode(next).offset);
    if (next_offset > offset) limit = std::min(limit, next_offset);
  }
  // A block count of 0 has to stop here, because ReadText subtracts 1 from it without a sign.
  if (length == 0 || offset + length > limit) return StoredMessage{State::kDamaged};
  return message;
}

// `message` must be one that Find returned as present. A block count of 1 is a header alone and
// gives an empty text.
Result<std::string> MessageReader::ReadText(const StoredMessage& message) const {
  return messages_.ReadExactly(message.offset + int64_t{kBlockSize},
                               (message.header.block_count - 1) * kBlockSize);
}

}  // namespace quill
