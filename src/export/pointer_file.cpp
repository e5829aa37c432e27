// The layout of a pointer record, which is all text and ends like a line.
// A record is stored whole or not at all.
#include "export/pointer_file.h"

#include <algorithm>

#include "platform/bytes.h"
#include "platform/undo_log.h"
#include "shared/numbers.h"

namespace quill::out {
namespace {

// Conference 5, name 12, then three numbers of 10, each with two characters before it, then "XX"
// and the line end: 5 + 12 + 3 * 12 + 2 + 2 = 57. So the high pointer starts at 5 + 12 + 2 = 19,
// and the exported count at 19 + 10 + 2 = 31. A change to one width moves all that follows.
constexpr size_t kRecordSize = 57;
constexpr size_t kNumberWidth = 10;
constexpr Field kHighPointer{19, kNumberWidth};
constexpr Field kExportedCount{31, kNumberWidth};

std::string NumberField(int64_t number) { return FitRight(Concat(number), kNumberWidth); }

int64_t OffsetOf(int64_t conference) { return conference * int64_t{kRecordSize}; }

}  // namespace

PointerRecord::PointerRecord(int64_t conference, std::string_view name, int64_t high_pointer)
    : text_(Concat(FitLeft(Concat(conference), 5), FitLeft(name, 12), " X",
                   NumberField(high_pointer), " X", NumberField(0), " X", NumberField(0), "XX",
                   kCrLf)) {}

// Text cut short by the end of the file and a gap's blanks both mean that there is no record.
std::optional<PointerRecord> PointerRecord::Decode(std::string text) {
  if (text.size() < kRecordSize || IsBlank(kHighPointer.Text(text))) return std::nullopt;
  return PointerRecord(std::move(text));
}

// 55 blanks and the line end, which Decode() takes for no record because the high pointer is
// blank.
std::string PointerRecord::GapText() { return Concat(Blanks(kRecordSize - kCrLf.size()), kCrLf); }

std::string_view PointerRecord::high_pointer_field() const { return kHighPointer.Text(text_); }

int64_t PointerRecord::high_pointer() const { return ReadInteger(high_pointer_field()); }

void PointerRecord::Advance(int64_t high_pointer, int64_t exported) {
  kHighPointer.SetText(text_, NumberField(high_pointer));
  kExportedCount.SetText(text_, NumberField(ReadInteger(kExportedCount.Text(text_)) + exported));
}

Result<PointerFile> PointerFile::Open(FileSystem& files) {
  ASSIGN_OR_RETURN(File file, files.Open(kPointerFile, OpenMode::kUpdate));
  return PointerFile(std::move(file));
}

Result<std::optional<PointerRecord>> PointerFile::Read(int64_t conference) const {
  ASSIGN_OR_RETURN(std::string text, file_.ReadUpTo(OffsetOf(conference), kRecordSize));
  return PointerRecord::Decode(std::move(text));
}

// Fills up the file when the conference lies beyond its end. With 3 records, 171 bytes, storing
// conference 5 writes gaps for 3 and 4 and then the record, all from offset 171. The division
// rounds down, so an incomplete last record is overwritten.
Status PointerFile::Store(int64_t conference, const PointerRecord& record) {
  ASSIGN_OR_RETURN(const int64_t size, file_.Size());
  const int64_t first = std::min(conference, size / int64_t{kRecordSize});
  std::string text;
  for (int64_t gap = first; gap < conference; ++gap) text += PointerRecord::GapText();

  RETURN_IF_ERROR(WriteWholeAt(file_, OffsetOf(first), text + record.text()));
  changed_ = true;
  return {};
}

Status PointerFile::Flush() { return changed_ ? file_.Sync() : Status(); }

}  // namespace quill::out
