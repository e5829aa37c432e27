// Where each field lies in PC Board's records.
// This is the only file that knows those offsets.
#include "msgbase/records.h"

#include <algorithm>
#include <bit>
#include <chrono>

#include "platform/dos_path.h"
#include "shared/dates.h"
#include "shared/numbers.h"
#include "shared/text.h"

namespace quill {
namespace {

namespace base {
// Translates records between bytes and values through tables of field positions. The numbers in
// base and message headers pass through GetMbf and SetMbf, while index records hold plain
// integers. Encoding a new header or index record starts from blanks, so bytes without a field
// stay blank. The decoders index single bytes directly, so callers must pass a whole record.
constexpr Field kHighest{0, 4};
constexpr Field kLowest{4, 4};
constexpr Field kActive{8, 4};
constexpr Field kFourthNumber{12, 4};
}  // namespace base

namespace message {
// Byte 57 and bytes 108 to 119 belong to no field here: Decode drops them and Encode leaves them
// blank.
constexpr size_t kStatus = 0;
constexpr Field kNumber{1, 4};
constexpr Field kReference{5, 4};
// One byte holds 255 at most, which is the 254 text blocks of kMostTextBlocks and the header's
// own.
constexpr Field kBlockCount{9, 1};
constexpr Field kDate{10, 8};
constexpr Field kTime{18, 5};
constexpr Field kTo{23, kNameWidth};
constexpr Field kReplyDate{48, 4};
constexpr Field kReplyTime{52, 5};
constexpr Field kFrom{58, kNameWidth};
constexpr Field kSubject{83, kNameWidth};
constexpr size_t kActiveFlag = 120;
constexpr size_t kEchoFlag = 121;
constexpr Field kReserved{122, 4};
constexpr size_t kExtendedFlags = 126;
constexpr size_t kLastByte = 127;

constexpr char kActive = '\xE1';
constexpr char kKilled = '\xE2';
constexpr char kEchoed = 'E';
}  // namespace message

namespace entry {
// The fields end at byte 60, so the last three bytes of a 64-byte record stay blank.
constexpr Field kOffset{0, 4};
constexpr Field kNumber{4, 4};
constexpr Field kTo{8, kNameWidth};
constexpr Field kFrom{33, kNameWidth};
constexpr size_t kStatus = 58;
constexpr Field kDayNumber{59, 2};
}  // namespace entry

// An MBF single is an IEEE single with the sign behind the exponent, and the exponent 2 higher.
constexpr uint32_t kFractionMask = 0x7FFFFF;
// The number 1 shows the difference: its exponent byte is 127 in IEEE and 129 in MBF.
constexpr uint32_t kExponentShift = 2;

int64_t GetMbf(Field field, std::string_view block) { return FromMbfSingle(field.Number(block)); }

void SetMbf(Field field, std::string& block, int64_t number) {
  field.SetNumber(block, ToMbfSingle(number));
}

}  // namespace

// For 5 the IEEE bits are 0x40A00000, with exponent 129. The exponent becomes 131, or 0x83, and
// the result is 0x83200000. Even the largest 64-bit number only reaches exponent 192, so the byte
// cannot overflow.
uint32_t ToMbfSingle(int64_t number) {
  // MBF marks zero by an exponent of 0, but the shift below would make it 2.
  if (number == 0) return 0;
  // A float has 24 significant bits, so larger numbers may be rounded here: 16777217 becomes
  // 16777216.
  const auto ieee = std::bit_cast<uint32_t>(static_cast<float>(number));
  const uint32_t exponent = (ieee >> 23 & 0xFF) + kExponentShift;
  return exponent << 24 | (ieee >> 31) << 23 | (ieee & kFractionMask);
}

int64_t FromMbfSingle(uint32_t bits) {
  const uint32_t exponent = bits >> 24;
  // Exponents 1 and 2 have no normal IEEE counterpart and stand for values far below one half, so
  // they round to 0 anyway. At the other end 255 becomes 253, so no input yields an infinity or a
  // NaN.
  if (exponent <= kExponentShift) return 0;
  const uint32_t ieee =
      (bits >> 23 & 1) << 31 | (exponent - kExponentShift) << 23 | (bits & kFractionMask);
  return std::clamp<int64_t>(RoundToInteger(std::bit_cast<float>(ieee)), INT32_MIN, INT32_MAX);
}

BasePaths::BasePaths(std::string_view conference_path) : messages(PathInField(conference_path)) {
  // The dot belongs to the message file's own name, so "MSGS" gives "MSGS.", "MSGS.IDX" and
  // "MSGS.NDX".
  if (!messages.ends_with('.')) messages += '.';
  index = messages + "IDX";
  old_index = messages + "NDX";
}

MessageBaseHeader MessageBaseHeader::Decode(std::string_view block) {
  // These values go by position and must keep the order of the struct's members.
  return {GetMbf(base::kHighest, block), GetMbf(base::kLowest, block),
          GetMbf(base::kActive, block)};
}

std::string MessageBaseHeader::Encode() const {
  std::string block = Blanks(kBlockSize);
  // EncodeOver leaves this field alone, and the blanks underneath would read as a number other
  // than 0.
  SetMbf(base::kFourthNumber, block, 0);
  return EncodeOver(std::move(block));
}

std::string MessageBaseHeader::EncodeOver(std::string block) const {
  SetMbf(base::kHighest, block, highest);
  SetMbf(base::kLowest, block, lowest);
  SetMbf(base::kActive, block, active);
  kLockField.SetText(block, "");
  return block;
}

// Reply date and time are not decoded, and an active flag other than kActive counts as killed.
// Encoding a decoded header therefore need not give back the same bytes.
MessageHeader MessageHeader::Decode(std::string_view block) {
  return {.status = block[message::kStatus],
          .number = GetMbf(message::kNumber, block),
          .reference = GetMbf(message::kReference, block),
          .block_count = message::kBlockCount.Number(block),
          .date = std::string(message::kDate.Text(block)),
          .time = std::string(message::kTime.Text(block)),
          .to = std::string(message::kTo.Text(block)),
          .from = std::string(message::kFrom.Text(block)),
          .subject = std::string(message::kSubject.Text(block)),
          .active = block[message::kActiveFlag] == message::kActive,
          .echo = block[message::kEchoFlag] == message::kEchoed,
          .extended_flags = block[message::kExtendedFlags],
          .reserved = std::string(message::kReserved.Text(block)),
          .last_byte = block[message::kLastByte]};
}

std::string MessageHeader::Encode() const {
  std::string block = Blanks(kBlockSize);
  block[message::kStatus] = status;
  SetMbf(message::kNumber, block, number);
  SetMbf(message::kReference, block, reference);
  message::kBlockCount.SetNumber(block, block_count);
  message::kDate.SetText(block, date);
  message::kTime.SetText(block, time);
  message::kTo.SetText(block, to);
  SetMbf(message::kReplyDate, block, 0);
  message::kReplyTime.SetText(block, "00:00");
  message::kFrom.SetText(block, from);
  message::kSubject.SetText(block, subject);
  block[message::kActiveFlag] = active ? message::kActive : message::kKilled;
  block[message::kEchoFlag] = echo ? message::kEchoed : ' ';
  message::kReserved.SetText(block, reserved);
  block[message::kExtendedFlags] = extended_flags;
  block[message::kLastByte] = last_byte;
  return block;
}

// All three conditions must hold, so a message whose extended flags are set never bears the mark.
// An empty `reserved` counts as blank.
bool MessageHeader::HasImportMark(char key_code) const {
  return TrimRight(reserved, " ").empty() && extended_flags == ' ' && last_byte == key_code;
}

IndexRecord IndexRecord::Decode(std::string_view bytes) {
  // The cast to 32 signed bits comes before the widening, so that 0xFFFFFFFF becomes -1.
  // MessageReader::Find needs the sign to tell that there is no message.
  return {.offset = static_cast<int32_t>(entry::kOffset.Number(bytes)),
          .number = static_cast<int32_t>(entry::kNumber.Number(bytes)),
          .to = std::string(entry::kTo.Text(bytes)),
          .from = std::string(entry::kFrom.Text(bytes)),
          .status = bytes[entry::kStatus],
          .day_number = static_cast<uint16_t>(entry::kDayNumber.Number(bytes))};
}

std::string IndexRecord::Encode() const {
  std::string bytes = Blanks(kSize);
  entry::kOffset.SetNumber(bytes, static_cast<uint64_t>(offset));
  entry::kNumber.SetNumber(bytes, static_cast<uint64_t>(number));
  entry::kTo.SetText(bytes, to);
  entry::kFrom.SetText(bytes, from);
  bytes[entry::kStatus] = status;
  entry::kDayNumber.SetNumber(bytes, day_number);
  return bytes;
}

uint16_t IndexDayNumber(const DateTime& date) {
  using std::chrono::sys_days;
  using std::chrono::year;
  const sys_days day = year{FullYear(date.year % 100)} / date.month / date.day;
  // 1 January 1900 is day 1. Sixteen bits suffice until 2079, after which the count would wrap.
  return static_cast<uint16_t>((day - sys_days(year{1899} / 12 / 31)).count());
}

std::string EncodeOldIndexEntry(int64_t header_offset) {
  std::string bytes(kOldIndexEntrySize, '\0');
  // The old index counts blocks from 1, so offset 1280 becomes 11. PlanAppend admits no offset
  // above INT32_MAX, which keeps the block number within 2^24 and thus exact in MBF.
  SetMbf({0, kOldIndexEntrySize}, bytes, header_offset / int64_t{kBlockSize} + 1);
  return bytes;
}

namespace extended_header {

std::string Defused(std::string text) {
  // The blank keeps the length, and cannot form a new introducer with its neighbours.
  for (size_t at = 0; (at = text.find(kIntroducer, at)) != std::string::npos;) text[at] = ' ';
  return text;
}

// Line ends are stripped before defusing, since removing one can bring the two bytes of an
// introducer together. With a tag of 8 bytes the value starts at byte 10, where ValueOf looks for
// it, and the whole line has 72 bytes.
std::string EncodeLine(std::string_view tag, std::string_view value) {
  // A line end inside the value would cut the line in two for every reader.
  const std::string one_line = Defused(StripChars(value, {&kLineEnd, 1}));
  return Concat(kIntroducer, tag, FitLeft(one_line, kValue.width), 'N', kLineEnd);
}

std::string_view ValueOf(std::string_view line) { return Slice(line, kValue.offset, kValue.width); }

}  // namespace extended_header
}  // namespace quill
