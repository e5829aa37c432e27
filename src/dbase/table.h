// A dBASE III table (.DBF): fixed-length records, counted from 1, of fields counted from 1.
// A change is in the file when its operation returns; one that fails leaves the file as it was.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dbase/table_status.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/file_system.h"

namespace quill {

using RecordNumber = uint32_t;

// The first byte of a record.
inline constexpr char kActiveFlag = ' ';
inline constexpr char kDeletedFlag = '*';

struct TableField {
  std::string name;
  char type = 'C';  // C, N, L, D or M.
  Field place{};    // Within the record, whose flag byte is offset 0.
};

struct TableFacts {
  int file_type = 0;
  bool has_memo = false;
  RecordNumber record_count = 0;
  size_t record_length = 0;
  DateTime last_update;
  std::vector<TableField> fields;
};

class Table {
 public:
  // As the number given to PutRec().
  static constexpr RecordNumber kAppend = 0;

  // Makes an empty table. The fields' offsets are ignored: they follow one another.
  static Status Create(FileSystem& files, std::string_view path, std::span<const TableField> fields,
                       const DateTime& today);
  // `mode` is kRead or kUpdate.
  static TableResult<Table> OpenDBF(FileSystem& files, std::string_view path, OpenMode mode);

  const TableFacts& StatusDBF() const { return facts_; }
  const std::string& host_path() const { return file_.host_path(); }

  // Also reads a record that another process has appended since the table was opened.
  TableResult<std::string> GetRec(RecordNumber number) const;
  // Gives the number of the record written.
  TableResult<RecordNumber> PutRec(RecordNumber number, std::string_view record);

  // Values have the field's full width, both ways.
  TableResult<std::string> GetFld(size_t field_number, std::string_view record) const;
  TableResult<> PutFld(size_t field_number, std::string_view value, std::string& record) const;

  // Dates and flushes a table that was changed. Nothing else may be called afterwards.
  TableResult<> CloseDBF(const DateTime& today);

 private:
  Table(File file, TableFacts facts, size_t header_length);

  int64_t OffsetOf(RecordNumber number) const;
  TableResult<Field> PlaceOf(size_t field_number, std::string_view record) const;
  Status Write(RecordNumber number, std::string_view record);

  File file_;
  TableFacts facts_;
  size_t header_length_;
  bool changed_ = false;
};

}  // namespace quill
