// Reading conference records.
// A table whose declared record size is too small to hold a path has no conferences.
#include "msgbase/conference_table.h"

#include <algorithm>

namespace quill {

// With the usual stride nothing is read here. Otherwise the file's first field gives the record
// size, and a file too short to hold it gets 0, which makes every later Read() come back empty.
Result<ConferenceTable> ConferenceTable::Open(FileSystem& files, std::string_view path,
                                              Stride stride) {
  ASSIGN_OR_RETURN(File file, files.Open(path, OpenMode::kRead));
  if (stride == Stride::kUsual) return ConferenceTable(std::move(file), CnamesEntry::kSize);
  ASSIGN_OR_RETURN(const std::string size, file.ReadUpTo(0, kRecordSize.width));
  const bool whole = size.size() == kRecordSize.width;
  return ConferenceTable(std::move(file),
                         static_cast<int16_t>(whole ? kRecordSize.Number(size) : 0));
}

Result<std::optional<CnamesEntry>> ConferenceTable::Read(int64_t conference) const {
  constexpr int64_t kShortestRecord = CnamesEntry::kPath.offset + CnamesEntry::kPath.width;
  // The upper bound also keeps the offset computed below from overflowing 64 bits.
  if (conference < 0 || conference > INT32_MAX || stride_ < kShortestRecord) return std::nullopt;

  // A longer record is read only as far as the known fields go, and a shorter one never runs into
  // its neighbour.
  const size_t length = std::min(static_cast<size_t>(stride_), CnamesEntry::kSize);
  // Records follow the size field directly, so conference 0 starts at kRecordSize.width.
  const int64_t offset = int64_t{kRecordSize.width} + conference * stride_;
  ASSIGN_OR_RETURN(const std::string record, file_.ReadUpTo(offset, length));
  // A conference past the end of the file, or cut off by it, counts as absent; a failed read is
  // returned as an error instead.
  if (record.size() < length) return std::nullopt;
  return CnamesEntry{std::string(CnamesEntry::kName.Text(record)),
                     std::string(CnamesEntry::kPath.Text(record))};
}

}  // namespace quill
