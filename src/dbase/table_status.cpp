// The texts of the table statuses.
// They are what an operator reads in the status box and on standard error.
#include "dbase/table_status.h"

#include "platform/bytes.h"

namespace quill {

// Maps each status to a fixed text and builds errors around it. Both TableError constructors take
// their reason from ErrorMsg and keep the status beside it, so callers can test the status without
// comparing texts. The returned views refer to string literals and stay valid for the whole run.
std::string_view ErrorMsg(TableStatus status) {
  switch (status) {
    case TableStatus::kKeyNotFound: return "Key not found";
    case TableStatus::kEndOfIndex: return "End of index";
    case TableStatus::kDuplicateKey: return "Duplicate key";
    case TableStatus::kCannotOpen: return "File cannot be opened";
    case TableStatus::kReadFailed: return "File cannot be read";
    case TableStatus::kWriteFailed: return "File cannot be written";
    case TableStatus::kDamagedTable: return "Table is damaged or is not a dBASE III table";
    case TableStatus::kDamagedIndex: return "Index is damaged or is not a dBASE III text index";
    case TableStatus::kBadRecordNumber: return "No such record";
    case TableStatus::kBadFieldNumber: return "No such field";
    case TableStatus::kBadLength: return "Value has the wrong length";
    case TableStatus::kBadExpression: return "Invalid key expression";
    case TableStatus::kWrongLayout: return "Table does not have the expected fields";
  }
  return "Unknown status";
}

TableError::TableError(TableStatus table_status, std::string_view file)
    : Error{std::string(file), std::string(ErrorMsg(table_status))}, status(table_status) {}

// Keeps the cause's subject and code and puts the status text before its reason: kWriteFailed with
// the reason "disk full" reads "File cannot be written: disk full".
TableError::TableError(TableStatus table_status, const Error& cause)
    : Error{cause.subject, Concat(ErrorMsg(table_status), ": ", cause.reason), cause.code},
      status(table_status) {}

}  // namespace quill
