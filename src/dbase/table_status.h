// How a table or index operation ends. Callers act on the first three statuses;
// all others are failures that they can only show.
#pragma once

#include <string_view>

#include "platform/result.h"

namespace quill {

enum class TableStatus {
  kKeyNotFound = 122,
  kEndOfIndex = 123,  // Not found, and above every key there is.
  kDuplicateKey = 124,

  kCannotOpen = 101,
  kReadFailed = 102,
  kWriteFailed = 103,
  kDamagedTable = 104,
  kDamagedIndex = 105,
  kBadRecordNumber = 106,
  kBadFieldNumber = 107,
  kBadLength = 108,
  kBadExpression = 109,
  kWrongLayout = 110,
};

// One line that names the status.
std::string_view ErrorMsg(TableStatus status);

// An Error with a table status. It passes for a plain Error wherever the status does not matter.
struct TableError : Error {
  TableError(TableStatus table_status, std::string_view file);
  TableError(TableStatus table_status, const Error& cause);

  int number() const { return static_cast<int>(status); }
  bool key_absent() const {
    return status == TableStatus::kKeyNotFound || status == TableStatus::kEndOfIndex;
  }

  TableStatus status;
};

template <class T = Done>
using TableResult = Result<T, TableError>;

// Gives the failure of a file operation a table status.
template <class T>
TableResult<T> WithStatus(TableStatus status, Result<T> result) {
  if (!result.ok()) return TableError(status, result.error());
  return *std::move(result);
}

}  // namespace quill
