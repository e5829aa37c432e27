// Compiling a key expression comes down to finding its field and its change of case.
// Only a character field has a case to change.
#include "dbase/key_expression.h"

#include <algorithm>

#include "platform/bytes.h"

namespace quill {

// Resolves an expression against a table's fields once, keeping a copy of the field and a pointer
// to the conversion. EvalEXP then cuts the key out of raw record bytes without needing the table.
// Names are compared in upper case, and blanks around the name or function are ignored.
TableResult<KeyExpression> KeyExpression::CompEXP(const Table& table, std::string_view expression) {
  const TableError invalid(TableStatus::kBadExpression, table.host_path());
  std::string_view name = TrimBlanks(expression);
  Conversion convert = nullptr;
  if (const size_t open = name.find('('); open != std::string_view::npos && name.ends_with(')')) {
    const std::string function = UpperCase(TrimBlanks(name.substr(0, open)));
    if (function != "LCASE$" && function != "UCASE$") return invalid;
    convert = function == "LCASE$" ? LowerCase : UpperCase;
    // For "UCASE$(NAME)" the parenthesis is at 6 and the size is 12, so 12 - 6 - 2 = 4 characters
    // remain.
    name = TrimBlanks(name.substr(open + 1, name.size() - open - 2));
  }
  const std::vector<TableField>& fields = table.StatusDBF().fields;
  const auto field = std::ranges::find(fields, UpperCase(name), &TableField::name);
  if (field == fields.end() || (convert != nullptr && field->type != 'C')) return invalid;
  return KeyExpression(*field, convert);
}

TableResult<std::string> KeyExpression::EvalEXP(std::string_view record) const {
  if (record.size() < field_.place.offset + field_.place.width) {
    return TableError(TableStatus::kBadLength, field_.name);
  }
  const std::string_view value = field_.place.Text(record);
  return convert_ != nullptr ? convert_(value) : std::string(value);
}

}  // namespace quill
