// The edit and add forms, and the deleted flag.
// Keeping the index in step is the table's own business.
#include "grpedit/change_rows.h"

#include <array>
#include <utility>

#include "grpedit/browse.h"
#include "grpedit/help_file.h"
#include "platform/bytes.h"

namespace quill::grpedit {
namespace {

constexpr std::array kFormExitKeys{keys::kF1, keys::kF2, keys::kPageDown, keys::kPageUp,
                                   keys::kEsc};

// A help file that is missing or short is no failure: what it lacks stays blank.
std::string ReadHelpPage(FileSystem& files, size_t field_number) {
  const Result<File> file = files.Open(kHelpFile, OpenMode::kRead);
  if (!file.ok()) return {};
  const auto page =
      file->ReadUpTo(static_cast<int64_t>(field_number * kHelpPageSize), kHelpPageSize);
  return page.ok() ? *page : std::string();
}

// `record` with what the operator changed, as an active row.
NewsgroupRecord Saved(NewsgroupRecord record, const Form& form) {
  for (size_t i = 0; i < kNewsgroupFields.size(); ++i) {
    std::string& value = record.*kNewsgroupFields.at(i).value;
    if (TrimRight(value) != form.fields[i].value) value = form.fields[i].value;
  }
  record.deleted = false;
  record.conf_num = FitRight(TrimBlanks(record.conf_num), kConfNumWidth);
  record.moderated = UpperCase(record.moderated);
  return record;
}

// A new row is likely to be archived and blocked like the one before it.
NewsgroupRecord NewRowAfter(const NewsgroupRecord& before) {
  return {.arc_dir = before.arc_dir,
          .arc_file = before.arc_file,
          .arc_flag = before.arc_flag,
          .arc_prefix = before.arc_prefix,
          .block_flag = before.block_flag};
}

void NormaliseModeration(NewsgroupRecord& record) {
  if (IsBlank(record.moderated) || record.moderated == "N") record.moderator.clear();
  if (record.moderated != "Y") record.moderated = "N";
}

// True to save. Leaving with PgDn or PgUp also steps to the row in that direction.
bool FillInNewRow(Editor& editor, Form& form) {
  for (RecordNumber& number = editor.current.number;;) {
    const std::optional<Key> key = RunForm(editor.console, form, kFormExitKeys);
    if (!key || key == keys::kEsc || key == keys::kF2) return key == keys::kF2;
    if (key == keys::kPageDown && number < editor.table.record_count()) {
      ++number;
      return false;
    }
    if (key == keys::kPageUp && number > 1) {
      --number;
      return false;
    }
  }
}

void SoundNothingToDo(Editor& editor) {
  editor.console.Tone(200, 1);
  editor.console.Tone(200, 1);
}

}  // namespace

void EditDBF(Editor& editor) {
  Form form = EditorScreen::FormFor(editor.current.record);
  for (;;) {
    const std::optional<Key> key = RunForm(editor.console, form, kFormExitKeys);
    if (!key || key == keys::kEsc) return;
    if (key == keys::kF2) break;
    if (key == keys::kF1) {
      editor.screen.ShowHelp(ReadHelpPage(editor.machine.files, form.current + 1));
    }
  }
  const std::optional<StoredRow> stored =
      editor.Store("EditDBF", editor.current.number, Saved(editor.current.record, form));
  if (stored && !stored->active) editor.screen.ShowDuplicate(Duplicate::kOnEdit);
}

void AddDBF(Editor& editor) {
  for (NewsgroupRecord record = editor.current.record;;) {
    record = NewRowAfter(record);
    Form form = EditorScreen::FormFor(record);
    if (!FillInNewRow(editor, form)) return;
    record = Saved(std::move(record), form);
    NormaliseModeration(record);

    const std::optional<StoredRow> stored = editor.Store("AddDBF", Table::kAppend, record);
    if (!stored) return;
    editor.screen.ShowRecNo(stored->number, editor.table.record_count());
    if (!stored->active) editor.screen.ShowDuplicate(Duplicate::kOnAdd);
  }
}

void DelDBF(Editor& editor) {
  if (std::exchange(editor.current.record.deleted, true)) {
    SoundNothingToDo(editor);
  } else if (const auto stored =
                 editor.Store("DelDBF", editor.current.number, editor.current.record);
             stored && !stored->old_key_removed) {
    // An active row without a key: the operator should know that the index was out of step.
    editor.Fail("DelDBF",
                {TableStep::kDeleteKey, {TableStatus::kKeyNotFound, kNewsgroupIndexFile}});
  }
  if (!editor.failed) NextDBF(editor);
}

void UndeleteDBF(Editor& editor) {
  if (!std::exchange(editor.current.record.deleted, false)) {
    SoundNothingToDo(editor);
    return;
  }
  const auto stored = editor.Store("UndeleteDBF", editor.current.number, editor.current.record);
  if (stored && !stored->active) editor.screen.ShowDuplicate(Duplicate::kOnUndelete);
}

}  // namespace quill::grpedit
