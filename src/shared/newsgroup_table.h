// The newsgroup table, QUILL.DBF with its index NEWSGRP.NDX: which newsgroup is which conference.
// Active rows have a key, the newsgroup in lower case; deleted rows keep their place and values.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "dbase/index.h"
#include "dbase/key_expression.h"
#include "dbase/table.h"
#include "platform/file_system.h"

namespace quill {

inline constexpr std::string_view kNewsgroupTableFile = "QUILL.DBF";
inline constexpr std::string_view kNewsgroupIndexFile = "NEWSGRP.NDX";

// The two rows that name the junk conference and the e-mail conference.
inline constexpr std::string_view kJunkNewsgroup = "junk";
inline constexpr std::string_view kEmailNewsgroup = "email";

// As read, every value has its field's full width. To be written, it may have any.
struct NewsgroupRecord {
  bool deleted = false;
  std::string conf_num;  // Right-justified.
  std::string newsgroup;
  std::string moderated;
  std::string moderator;
  std::string post_host;
  std::string distrib;
  std::string conf_path;
  std::string conf_name;
  std::string arc_dir;
  std::string arc_file;
  std::string arc_flag;
  std::string arc_prefix;
  std::string block_flag;
};

struct NewsgroupField {
  std::string_view name;
  size_t width;
  std::string NewsgroupRecord::*value;
};

inline constexpr size_t kConfNumWidth = 5;
inline constexpr size_t kNewsgroupWidth = 50;
inline constexpr size_t kModeratorWidth = 50;

inline constexpr std::array<NewsgroupField, 13> kNewsgroupFields{{
    {"CONFNUM", kConfNumWidth, &NewsgroupRecord::conf_num},
    {"NEWSGROUP", kNewsgroupWidth, &NewsgroupRecord::newsgroup},
    {"MODERATED", 1, &NewsgroupRecord::moderated},
    {"MODERATOR", kModeratorWidth, &NewsgroupRecord::moderator},
    {"POSTHOST", 8, &NewsgroupRecord::post_host},
    {"DISTRIB", 20, &NewsgroupRecord::distrib},
    {"CONFPATH", 32, &NewsgroupRecord::conf_path},
    {"CONFNAME", 14, &NewsgroupRecord::conf_name},
    {"ARCDIR", 32, &NewsgroupRecord::arc_dir},
    {"ARCFILE", 32, &NewsgroupRecord::arc_file},
    {"ARCFLAG", 1, &NewsgroupRecord::arc_flag},
    {"ARCPREFIX", 5, &NewsgroupRecord::arc_prefix},
    {"BLOCKFLAG", 1, &NewsgroupRecord::block_flag},
}};

struct NewsgroupRow {
  RecordNumber number = 0;
  NewsgroupRecord record;
};

struct StoredRow {
  RecordNumber number = 0;
  bool active = false;
  bool old_key_removed = false;  // It had a key that it no longer needs, and that is gone.
};

// The table operations that can fail, for programs that tell the operator which one did.
enum class TableStep {
  kOpenDBF,
  kOpenNDX,
  kCompEXP,
  kStatusDBF,
  kGetRec,
  kPutFld,
  kPutRec,
  kEvalEXP,
  kSeekKey,
  kAddkey,
  kDeleteKey,
  kCloseDBF,
  kCloseNDX,
};

struct StepError : TableError {
  StepError(TableStep failed_step, const TableError& error)
      : TableError(error), step(failed_step) {}

  TableStep step;
};

template <class T = Done>
using StepResult = Result<T, StepError>;

class NewsgroupTable {
 public:
  // Makes an empty table and index in the current directory.
  static Status Create(FileSystem& files, const DateTime& today);
  // `mode` is kRead or kUpdate.
  static StepResult<NewsgroupTable> Open(FileSystem& files, OpenMode mode);

  RecordNumber record_count() const { return table_.StatusDBF().record_count; }

  TableResult<NewsgroupRecord> Read(RecordNumber number) const;
  // Looks a name up as it is written: keys are in lower case, so one with a capital finds nothing.
  TableResult<RecordNumber> Seek(std::string_view newsgroup) const;
  TableResult<NewsgroupRow> Find(std::string_view newsgroup) const;
  // For a row that a program cannot do without: the error says which one is missing.
  TableResult<NewsgroupRow> FindSpecial(std::string_view newsgroup) const;

  // Writes a row, or appends it when `number` is Table::kAppend, and brings the index in step.
  // An active row whose newsgroup another active row has is stored as deleted. After a failure
  // the table and the index still agree, and an existing row is as it was.
  StepResult<StoredRow> Store(RecordNumber number, const NewsgroupRecord& record);
  // Changes these two fields of a row, and neither its flag nor the index.
  StepResult<> SetConference(RecordNumber number, std::string_view path, std::string_view name);

  // Nothing else may be called afterwards.
  StepResult<> CloseTable(const DateTime& today);
  StepResult<> CloseIndex();

 private:
  NewsgroupTable(Table table, Index index, KeyExpression key);

  TableResult<std::string> Encode(const NewsgroupRecord& record) const;
  TableResult<std::string> StoredKey(RecordNumber number) const;

  Table table_;
  Index index_;
  KeyExpression key_;
};

}  // namespace quill
