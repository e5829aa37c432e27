// A unique dBASE III index (.NDX): a B-tree from text keys to record numbers.
// A change is in the file when its operation returns; one that fails leaves the file as it was.
#pragma once

#include <string_view>

#include "dbase/table.h"
#include "dbase/table_status.h"
#include "platform/file_system.h"

namespace quill {

// No page is kept between calls, so a reader sees what an editor in another process has written.
// All keys have the index's full key length.
class Index {
 public:
  static Status Create(FileSystem& files, std::string_view path, std::string_view expression,
                       size_t key_length);
  // `mode` is kRead or kUpdate.
  static TableResult<Index> OpenNDX(FileSystem& files, std::string_view path, OpenMode mode);

  // Fails with kKeyNotFound or kEndOfIndex when the key is absent.
  TableResult<RecordNumber> SeekKey(std::string_view key) const;
  // Fails with kDuplicateKey when the key is present.
  TableResult<> Addkey(std::string_view key, RecordNumber record);
  // Fails with kKeyNotFound unless the key is present and belongs to `record`.
  TableResult<> DeleteKey(std::string_view key, RecordNumber record);

  // Flushes an index that was changed. Nothing else may be called afterwards.
  TableResult<> CloseNDX();

 private:
  explicit Index(File file) : file_(std::move(file)) {}

  File file_;
  bool changed_ = false;
};

}  // namespace quill
