// PC Board's message base formats, byte for byte: the names of a base's files and their records.
// Each record is a value that decodes from, and encodes to, its bytes on disk.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/bytes.h"
#include "platform/clock.h"

namespace quill {

// The message file is made of blocks: the base header, then each message's header and text.
inline constexpr size_t kBlockSize = 128;
inline constexpr size_t kMostTextBlocks = 254;
inline constexpr size_t kLongestText = kMostTextBlocks * kBlockSize;
// What ends a line of message text.
inline constexpr char kLineEnd = '\xE3';

// Microsoft Binary Format, in which PC Board keeps most numbers. It is exact up to this value.
inline constexpr int64_t kLargestExactMbf = int64_t{1} << 24;
uint32_t ToMbfSingle(int64_t number);
// Rounded to the nearest whole number, and held within 32 bits.
int64_t FromMbfSingle(uint32_t bits);

struct BasePaths {
  // `conference_path` may be a field as it is stored, padding and all.
  explicit BasePaths(std::string_view conference_path);

  std::string messages;  // Ends in ".".
  std::string index;
  std::string old_index;
};

// Holds kLocked while a program writes to the base; the byte-range lock covers the same bytes.
inline constexpr Field kLockField{16, 6};
inline constexpr std::string_view kLocked = "LOCKED";

struct MessageBaseHeader {
  int64_t highest = 0;
  int64_t lowest = 0;
  int64_t active = 0;

  static MessageBaseHeader Decode(std::string_view block);
  // The header of a new base.
  std::string Encode() const;
  // `block` with these numbers and a free lock field; all its other bytes stay.
  std::string EncodeOver(std::string block) const;
};

inline constexpr size_t kNameWidth = 25;
inline constexpr char kPublicStatus = ' ';
inline constexpr char kPrivateStatus = '*';

// Texts decode at their full width, and are padded or cut to it when encoded.
struct MessageHeader {
  char status = kPublicStatus;
  int64_t number = 0;
  int64_t reference = 0;   // The message that this one replies to, or 0.
  size_t block_count = 1;  // With the header's own block.
  std::string date;        // MM-DD-YY
  std::string time;        // HH:MM
  std::string to;
  std::string from;
  std::string subject;
  bool active = true;
  bool echo = false;          // To be sent out.
  char extended_flags = ' ';  // Which extended header lines the text holds; a blank for none.
  std::string reserved;       // The four bytes before the flags.
  char last_byte = ' ';

  static MessageHeader Decode(std::string_view block);
  std::string Encode() const;

  // How gateways mark what they have posted, so that it does not go out again.
  bool HasImportMark(char key_code) const;
};

// Message n has record n - lowest of the index, and entry n - lowest of the old index.
struct IndexRecord {
  static constexpr size_t kSize = 64;

  int64_t offset = 0;  // Of the message header; not positive when there is no such message.
  int64_t number = 0;
  std::string to;
  std::string from;
  char status = kPublicStatus;
  uint16_t day_number = 0;

  static IndexRecord Decode(std::string_view bytes);
  std::string Encode() const;
};

// Days since 31 December 1899, for the date as a message header stores it.
uint16_t IndexDayNumber(const DateTime& date);

inline constexpr size_t kOldIndexEntrySize = 4;
std::string EncodeOldIndexEntry(int64_t header_offset);

// Lines at the start of a text that hold what the header's short fields cannot.
namespace extended_header {

inline constexpr std::string_view kIntroducer = "\xFF@";
inline constexpr Field kValue{10, 60};

inline constexpr std::string_view kSubjectTag = "SUBJECT:";
inline constexpr std::string_view kSubject2Tag = "SUBJ2  :";
inline constexpr std::string_view kFromTag = "FROM   :";
inline constexpr std::string_view kFrom2Tag = "FROM2  :";
inline constexpr std::string_view kMessageIdTag = "MSGID  :";

inline constexpr char kSubjectFlag = 4;
inline constexpr char kFromFlag = 2;

// Turns the first byte of every introducer into a blank, which looks the same, so that text from
// outside cannot pass for an extended header line.
std::string Defused(std::string text);

// With its line end.
std::string EncodeLine(std::string_view tag, std::string_view value);
// With its padding; as much as there is of it in a line that is too short.
std::string_view ValueOf(std::string_view line);

}  // namespace extended_header
}  // namespace quill
