// The .DBF format: a 32-byte header, a 32-byte descriptor for each field, a terminator, the
// records and an end-of-file mark. Every length is checked against the file before it is trusted.
#include "dbase/table.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/undo_log.h"

namespace quill {
namespace {

// Keeps a table's header facts in memory and finds records by arithmetic on them. OpenDBF parses
// the header into those facts, which GetRec and PutRec use to place and measure records. GetFld
// and PutFld work on a record string that the caller holds, so an edited field reaches the file
// only through PutRec. A successful PutRec also marks the table as changed, which makes CloseDBF
// write the date and flush.
constexpr size_t kHeaderSize = 32;
constexpr Field kFileType{0, 1};
constexpr Field kYear{1, 1};
constexpr Field kMonth{2, 1};
constexpr Field kDay{3, 1};
constexpr Field kRecordCount{4, 4};
constexpr Field kHeaderLength{8, 2};
constexpr Field kRecordLength{10, 2};

constexpr size_t kDescriptorSize = 32;
constexpr Field kFieldName{0, 11};
constexpr Field kFieldType{11, 1};
constexpr Field kFieldWidth{16, 1};

constexpr uint32_t kDbase3 = 0x03;
constexpr uint32_t kMemoBit = 0x80;
constexpr char kDescriptorsEnd = '\r';
constexpr int kBaseYear = 1900;

void SetDate(std::string& header, const DateTime& date) {
  // One byte holds the years since 1900, so 2024 is stored as 124.
  kYear.SetNumber(header, static_cast<uint64_t>(date.year - kBaseYear));
  kMonth.SetNumber(header, static_cast<uint64_t>(date.month));
  kDay.SetNumber(header, static_cast<uint64_t>(date.day));
}

std::optional<TableFacts> ParseHeader(std::string_view header) {
  // The size is tested first because the type byte is read from the same string. Masking the memo
  // bit lets both 0x03 and 0x83 through.
  if (header.size() < kHeaderSize || (kFileType.Number(header) & ~kMemoBit) != kDbase3) return {};
  TableFacts facts{.file_type = kDbase3,
                   .has_memo = (kFileType.Number(header) & kMemoBit) != 0,
                   .record_count = kRecordCount.Number(header),
                   .record_length = kRecordLength.Number(header),
                   .last_update = {kBaseYear + static_cast<int>(kYear.Number(header)),
                                   static_cast<int>(kMonth.Number(header)),
                                   static_cast<int>(kDay.Number(header))}};
  // Offset 0 is the record's flag byte. Fields of widths 10 and 5 therefore start at 1 and 11, and
  // the record length must be 16.
  size_t offset = 1;
  for (std::string_view rest = header.substr(kHeaderSize); !rest.starts_with(kDescriptorsEnd);
       rest.remove_prefix(kDescriptorSize)) {
    // Also ends the loop when the terminator is missing, since the remainder finally gets too
    // short.
    if (rest.size() < kDescriptorSize) return {};
    const Field place{offset, kFieldWidth.Number(rest)};
    facts.fields.push_back(
        {UpperCase(TrimBlanks(UpToNul(kFieldName.Text(rest)))), kFieldType.Text(rest)[0], place});
    offset += place.width;
  }
  // This equality keeps every field's place inside a record, which PlaceOf relies on.
  if (facts.fields.empty() || offset != facts.record_length) return {};
  return facts;
}

Result<std::string> ReadWholeHeader(const File& file) {
  ASSIGN_OR_RETURN(std::string start, file.ReadUpTo(0, kHeaderSize));
  // A short start is passed on as it is; ParseHeader refuses it, so the caller reports a damaged
  // table and not a failed read.
  if (start.size() < kHeaderSize) return start;
  return file.ReadUpTo(0, kHeaderLength.Number(start));
}

Status DateAndFlush(File& file, const DateTime& today) {
  // Four bytes are enough to hold the date at offsets 1 to 3. Only those three are written,
  // leaving the file type and the record count alone.
  std::string header(kRecordCount.offset, '\0');
  SetDate(header, today);
  RETURN_IF_ERROR(file.WriteAt(kYear.offset, header.substr(kYear.offset)));
  return file.Sync();
}

}  // namespace

Status Table::Create(FileSystem& files, std::string_view path, std::span<const TableField> fields,
                     const DateTime& today) {
  std::string header(kHeaderSize, '\0');
  size_t record_length = 1;
  for (const TableField& field : fields) {
    // Cut to 10 characters, so the 11th byte of the name stays zero.
    std::string descriptor = field.name.substr(0, kFieldName.width - 1);
    descriptor.resize(kDescriptorSize, '\0');
    kFieldType.SetText(descriptor, Concat(field.type));
    kFieldWidth.SetNumber(descriptor, field.place.width);
    header += descriptor;
    record_length += field.place.width;
  }
  header += kDescriptorsEnd;
  kFileType.SetNumber(header, kDbase3);
  SetDate(header, today);
  // Measured after the terminator is added: two fields give 32 + 64 + 1 = 97.
  kHeaderLength.SetNumber(header, header.size());
  kRecordLength.SetNumber(header, record_length);
  return files.WriteFile(path, header + kEndOfFileMark);
}

TableResult<Table> Table::OpenDBF(FileSystem& files, std::string_view path, OpenMode mode) {
  ASSIGN_OR_RETURN(File file, WithStatus(TableStatus::kCannotOpen, files.Open(path, mode)));
  ASSIGN_OR_RETURN(const auto header, WithStatus(TableStatus::kReadFailed, ReadWholeHeader(file)));
  ASSIGN_OR_RETURN(const int64_t size, WithStatus(TableStatus::kReadFailed, file.Size()));

  std::optional<TableFacts> facts = ParseHeader(header);
  // A header of 97 bytes and 10 records of 16 need at least 257 bytes. A longer file is accepted,
  // which leaves room for the end mark.
  if (!facts || kHeaderLength.Number(header) + facts->record_count * facts->record_length >
                    static_cast<uint64_t>(size)) {
    return TableError(TableStatus::kDamagedTable, file.host_path());
  }
  return Table(std::move(file), *std::move(facts), header.size());
}

Table::Table(File file, TableFacts facts, size_t header_length)
    : file_(std::move(file)), facts_(std::move(facts)), header_length_(header_length) {}

TableResult<std::string> Table::GetRec(RecordNumber number) const {
  RecordNumber count = facts_.record_count;
  // The count is read again only for a number past the known one. The fresh count is not kept, so
  // PutRec still goes by the count in facts_.
  if (number > count) {
    ASSIGN_OR_RETURN(const std::string header,
                     WithStatus(TableStatus::kReadFailed, file_.ReadExactly(0, kHeaderSize)));
    count = kRecordCount.Number(header);
  }
  if (number < 1 || number > count) return TableError(TableStatus::kBadRecordNumber, host_path());
  return WithStatus(TableStatus::kReadFailed,
                    file_.ReadExactly(OffsetOf(number), facts_.record_length));
}

TableResult<RecordNumber> Table::PutRec(RecordNumber number, std::string_view record) {
  // Refuses numbers past the end, so no gap can arise; a table grows only through kAppend.
  if (number > facts_.record_count) return TableError(TableStatus::kBadRecordNumber, host_path());
  if (record.size() != facts_.record_length) {
    return TableError(TableStatus::kBadLength, host_path());
  }
  if (number == kAppend) number = facts_.record_count + 1;
  RETURN_IF_ERROR(WithStatus(TableStatus::kWriteFailed, Write(number, record)));
  // Updated only after the write has succeeded. Rewriting record 3 of 10 keeps the count at 10,
  // while an append makes it 11.
  facts_.record_count = std::max(facts_.record_count, number);
  changed_ = true;
  return number;
}

TableResult<std::string> Table::GetFld(size_t field_number, std::string_view record) const {
  ASSIGN_OR_RETURN(const Field place, PlaceOf(field_number, record));
  return std::string(place.Text(record));
}

TableResult<> Table::PutFld(size_t field_number, std::string_view value,
                            std::string& record) const {
  ASSIGN_OR_RETURN(const Field place, PlaceOf(field_number, record));
  // An exact width keeps the record's length and the fields behind this one in place.
  if (value.size() != place.width) return TableError(TableStatus::kBadLength, host_path());
  place.SetText(record, value);
  return {};
}

TableResult<> Table::CloseDBF(const DateTime& today) {
  if (changed_) RETURN_IF_ERROR(WithStatus(TableStatus::kWriteFailed, DateAndFlush(file_, today)));
  return WithStatus(TableStatus::kWriteFailed, file_.Close());
}

int64_t Table::OffsetOf(RecordNumber number) const {
  // With a 97-byte header and 16-byte records, record 3 starts at 97 + 2 * 16 = 129. The number
  // must not be 0: GetRec refuses it and PutRec replaces it first.
  return static_cast<int64_t>(header_length_ + (number - 1) * facts_.record_length);
}

TableResult<Field> Table::PlaceOf(size_t field_number, std::string_view record) const {
  if (field_number < 1 || field_number > facts_.fields.size()) {
    return TableError(TableStatus::kBadFieldNumber, host_path());
  }
  if (record.size() != facts_.record_length) {
    return TableError(TableStatus::kBadLength, host_path());
  }
  return facts_.fields[field_number - 1].place;
}

// A new record is written before the count that makes it part of the table.
Status Table::Write(RecordNumber number, std::string_view record) {
  // Relies on PutRec raising the count only after this returns.
  const bool appending = number > facts_.record_count;
  UndoLog log;
  // An appended record starts where the old end mark belongs, so a new mark is written behind it.
  RETURN_IF_ERROR(log.WriteAt(file_, OffsetOf(number),
                              appending ? Concat(record, kEndOfFileMark) : Concat(record)));
  if (appending) {
    std::string header(kHeaderSize, '\0');
    kRecordCount.SetNumber(header, number);
    RETURN_IF_ERROR(log.WriteAt(file_, kRecordCount.offset, kRecordCount.Text(header)));
  }
  // Reached only when every write has succeeded; an early return leaves the log uncommitted.
  log.Commit();
  return {};
}

}  // namespace quill
