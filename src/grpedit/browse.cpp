// Moving about the table.
// A move that would leave the table sounds a low tone and stays where it is.
#include "grpedit/browse.h"

#include "platform/bytes.h"
#include "shared/numbers.h"

namespace quill::grpedit {
namespace {

bool MoveTo(Editor& editor, double number) {
  if (number < 1 || number > editor.table.record_count()) {
    editor.console.Tone(100, 1);
    return false;
  }
  editor.current.number = static_cast<RecordNumber>(RoundToInteger(number));
  return true;
}

// The flag byte and the fields' padding are searched too: "*" finds the deleted rows.
std::string SearchedText(const NewsgroupRecord& record) {
  std::string text(1, record.deleted ? kDeletedFlag : kActiveFlag);
  for (const NewsgroupField& field : kNewsgroupFields) text += record.*field.value;
  return UpperCase(text);
}

}  // namespace

void NextDBF(Editor& editor) { MoveTo(editor, editor.current.number + 1); }

void PrevDBF(Editor& editor) { MoveTo(editor, editor.current.number - 1); }

void GotoDBF(Editor& editor) {
  const std::optional<std::string> answer = editor.screen.AskRecordNumber();
  if (answer && !MoveTo(editor, ReadNumber(*answer))) editor.screen.ShowInvalidRecordNumber();
}

void SearchDBF(Editor& editor) {
  const std::optional<std::string> answer = editor.screen.AskSearchText();
  if (!answer) return;
  const std::string wanted = UpperCase(*answer);
  for (RecordNumber number = 1; number <= editor.table.record_count(); ++number) {
    editor.screen.ShowSearchProgress(number);
    const TableResult<NewsgroupRecord> record = editor.table.Read(number);
    if (!record.ok() || !Contains(SearchedText(*record), wanted)) continue;
    editor.current = {number, *record};
    editor.screen.ShowRow(editor.current, editor.table.record_count());
    if (!editor.screen.AskContinueScan()) return;
  }
}

}  // namespace quill::grpedit
