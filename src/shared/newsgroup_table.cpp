// Rows of the newsgroup table on top of the table library.
// Only Store() changes a newsgroup or a flag, so it is the one place that keeps the keys in step.
#include "shared/newsgroup_table.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/bytes.h"

namespace quill {
namespace {

constexpr std::string_view kKeyExpression = "LCASE$( NEWSGROUP )";

template <class T>
StepResult<T> InStep(TableStep step, TableResult<T> result) {
  if (!result.ok()) return StepError(step, result.error());
  return *std::move(result);
}

// Fields go by their number, so a table whose header gives them other names serves as well.
bool HasOurLayout(const Table& table) {
  return std::ranges::equal(table.StatusDBF().fields, kNewsgroupFields,
                            [](const TableField& actual, const NewsgroupField& wanted) {
                              return actual.place.width == wanted.width;
                            });
}

// Moves one row's entry in the index from one key to another, and back again unless committed.
class KeyMove {
 public:
  KeyMove(Index& index, RecordNumber row) : index_(index), row_(row) {}
  KeyMove(const KeyMove&) = delete;
  KeyMove& operator=(const KeyMove&) = delete;
  ~KeyMove() {
    if (!added_.empty()) BestEffort(index_.DeleteKey(added_, row_));
    if (!removed_.empty()) BestEffort(index_.Addkey(removed_, row_));
  }

  // False when the key belongs to another row.
  StepResult<bool> Add(const std::string& key) {
    const TableResult<> outcome = index_.Addkey(key, row_);
    if (outcome.ok()) {
      added_ = key;
      return true;
    }
    if (outcome.error().status != TableStatus::kDuplicateKey) {
      return StepError(TableStep::kAddkey, outcome.error());
    }
    ASSIGN_OR_RETURN(const RecordNumber owner, InStep(TableStep::kAddkey, index_.SeekKey(key)));
    return owner == row_;
  }

  // False when the row had no entry under this key.
  StepResult<bool> Remove(const std::string& key) {
    const TableResult<> outcome = index_.DeleteKey(key, row_);
    if (outcome.ok()) removed_ = key;
    if (outcome.ok() || outcome.error().key_absent()) return outcome.ok();
    return StepError(TableStep::kDeleteKey, outcome.error());
  }

  void Commit() {
    added_.clear();
    removed_.clear();
  }

 private:
  Index& index_;
  RecordNumber row_;
  std::string added_;
  std::string removed_;
};

}  // namespace

Status NewsgroupTable::Create(FileSystem& files, const DateTime& today) {
  std::vector<TableField> fields;
  fields.reserve(kNewsgroupFields.size());
  for (const NewsgroupField& field : kNewsgroupFields) {
    fields.push_back({std::string(field.name), 'C', {0, field.width}});
  }
  RETURN_IF_ERROR(Table::Create(files, kNewsgroupTableFile, fields, today));
  return Index::Create(files, kNewsgroupIndexFile, kKeyExpression, kNewsgroupWidth);
}

StepResult<NewsgroupTable> NewsgroupTable::Open(FileSystem& files, OpenMode mode) {
  ASSIGN_OR_RETURN(Table table,
                   InStep(TableStep::kOpenDBF, Table::OpenDBF(files, kNewsgroupTableFile, mode)));
  ASSIGN_OR_RETURN(Index index,
                   InStep(TableStep::kOpenNDX, Index::OpenNDX(files, kNewsgroupIndexFile, mode)));
  ASSIGN_OR_RETURN(KeyExpression key,
                   InStep(TableStep::kCompEXP, KeyExpression::CompEXP(table, kKeyExpression)));
  if (!HasOurLayout(table)) {
    return StepError(TableStep::kStatusDBF, {TableStatus::kWrongLayout, table.host_path()});
  }
  return NewsgroupTable(std::move(table), std::move(index), std::move(key));
}

NewsgroupTable::NewsgroupTable(Table table, Index index, KeyExpression key)
    : table_(std::move(table)), index_(std::move(index)), key_(std::move(key)) {}

TableResult<NewsgroupRecord> NewsgroupTable::Read(RecordNumber number) const {
  ASSIGN_OR_RETURN(const std::string text, table_.GetRec(number));
  NewsgroupRecord record{.deleted = text.front() == kDeletedFlag};
  size_t field_number = 0;
  for (const NewsgroupField& field : kNewsgroupFields) {
    ASSIGN_OR_RETURN(record.*field.value, table_.GetFld(++field_number, text));
  }
  return record;
}

TableResult<RecordNumber> NewsgroupTable::Seek(std::string_view newsgroup) const {
  return index_.SeekKey(FitLeft(newsgroup, kNewsgroupWidth));
}

TableResult<NewsgroupRow> NewsgroupTable::Find(std::string_view newsgroup) const {
  NewsgroupRow row;
  ASSIGN_OR_RETURN(row.number, Seek(newsgroup));
  ASSIGN_OR_RETURN(row.record, Read(row.number));
  return row;
}

TableResult<NewsgroupRow> NewsgroupTable::FindSpecial(std::string_view newsgroup) const {
  TableResult<NewsgroupRow> row = Find(newsgroup);
  if (row.ok() || !row.error().key_absent()) return row;
  TableError error(row.error().status, table_.host_path());
  error.reason = Concat("No active \"", newsgroup, "\" row; add one with GrpEdit");
  return error;
}

// The index changes first, since only it can tell whether the row is a duplicate, and only its
// changes can be taken back. Writing the row commits them.
StepResult<StoredRow> NewsgroupTable::Store(RecordNumber number, const NewsgroupRecord& record) {
  ASSIGN_OR_RETURN(std::string text, InStep(TableStep::kPutFld, Encode(record)));
  ASSIGN_OR_RETURN(const std::string key, InStep(TableStep::kEvalEXP, key_.EvalEXP(text)));
  if (number == Table::kAppend) {
    // A new row begins as a deleted one, so that no key ever points past the end of the table.
    ASSIGN_OR_RETURN(number, InStep(TableStep::kPutRec, table_.PutRec(number, text)));
  }
  ASSIGN_OR_RETURN(const std::string old_key, InStep(TableStep::kEvalEXP, StoredKey(number)));

  StoredRow stored{.number = number};
  KeyMove move(index_, number);
  if (!record.deleted) {
    ASSIGN_OR_RETURN(stored.active, move.Add(key));
  }
  if (!stored.active || old_key != key) {
    ASSIGN_OR_RETURN(stored.old_key_removed, move.Remove(old_key));
  }
  if (stored.active) text.front() = kActiveFlag;
  RETURN_IF_ERROR(InStep(TableStep::kPutRec, table_.PutRec(number, text)));
  move.Commit();
  return stored;
}

StepResult<> NewsgroupTable::SetConference(RecordNumber number, std::string_view path,
                                           std::string_view name) {
  ASSIGN_OR_RETURN(NewsgroupRecord record, InStep(TableStep::kGetRec, Read(number)));
  record.conf_path = path;
  record.conf_name = name;
  ASSIGN_OR_RETURN(std::string text, InStep(TableStep::kPutFld, Encode(record)));
  if (!record.deleted) text.front() = kActiveFlag;
  RETURN_IF_ERROR(InStep(TableStep::kPutRec, table_.PutRec(number, text)));
  return {};
}

StepResult<> NewsgroupTable::CloseTable(const DateTime& today) {
  return InStep(TableStep::kCloseDBF, table_.CloseDBF(today));
}

StepResult<> NewsgroupTable::CloseIndex() {
  return InStep(TableStep::kCloseNDX, index_.CloseNDX());
}

// The text of a deleted row with these values.
TableResult<std::string> NewsgroupTable::Encode(const NewsgroupRecord& record) const {
  std::string text = FitLeft(Concat(kDeletedFlag), table_.StatusDBF().record_length);
  size_t field_number = 0;
  for (const NewsgroupField& field : kNewsgroupFields) {
    RETURN_IF_ERROR(table_.PutFld(++field_number, FitLeft(record.*field.value, field.width), text));
  }
  return text;
}

TableResult<std::string> NewsgroupTable::StoredKey(RecordNumber number) const {
  ASSIGN_OR_RETURN(const std::string text, table_.GetRec(number));
  return key_.EvalEXP(text);
}

}  // namespace quill
