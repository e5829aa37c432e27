// The expression that makes an index key out of a record.
// It is a field's name, alone or inside LCASE$( ) or UCASE$( ), in any case.
#pragma once

#include <string>
#include <string_view>

#include "dbase/table.h"
#include "dbase/table_status.h"

namespace quill {

class KeyExpression {
 public:
  static TableResult<KeyExpression> CompEXP(const Table& table, std::string_view expression);

  // C, N, L or D.
  char type() const { return field_.type; }

  TableResult<std::string> EvalEXP(std::string_view record) const;

 private:
  using Conversion = std::string (*)(std::string_view);

  KeyExpression(TableField field, Conversion convert)
      : field_(std::move(field)), convert_(convert) {}

  TableField field_;
  Conversion convert_;  // Null for the field as it stands.
};

}  // namespace quill
