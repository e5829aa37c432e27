// Table access for the commands, and the procedure line of the status box.
// That line names the command and the step of it that failed.
#include "grpedit/editor_state.h"

#include <algorithm>
#include <array>

#include "platform/bytes.h"

namespace quill::grpedit {
namespace {

// Stands between the commands and the table, turning a failed table call into a status box and a
// flag that ends the editor. Read and Store hand back a value, or go through Fail and hand back
// nothing, so a caller that gets nothing has no message left to show. Fail sets `failed`, which
// the command loop and ForEachActiveRow test before going on; Complain reports an error and lets
// the editor continue.
struct StepName {
  TableStep step;
  std::string_view name;
  std::string_view procedure;  // Where one procedure spells the step in its own way.
};

// The first match wins, so entries tied to a procedure must stand before the general one for the
// same step. kPutRec reads "PutREC" under EditDBF but "PutRec" under UndeleteDBF.
constexpr auto kStepNames = std::to_array<StepName>({
    {TableStep::kPutRec, "PutREC", "EditDBF"},
    {TableStep::kPutRec, "PutREC", "AddDBF"},
    {TableStep::kDeleteKey, "DeleteKEY", "DelDBF"},
    {TableStep::kEvalEXP, "EvalExp", "UndeleteDBF"},
    {TableStep::kOpenDBF, "OpenDBF"},
    {TableStep::kOpenNDX, "OpenNDX"},
    {TableStep::kCompEXP, "CompEXP"},
    {TableStep::kStatusDBF, "StatusDBF"},
    {TableStep::kGetRec, "GetRec"},
    {TableStep::kPutFld, "PutFld"},
    {TableStep::kPutRec, "PutRec"},
    {TableStep::kEvalEXP, "EvalEXP"},
    {TableStep::kSeekKey, "SeekKey"},
    {TableStep::kAddkey, "Addkey"},
    {TableStep::kDeleteKey, "DeleteKey"},
    {TableStep::kCloseDBF, "CloseDBF"},
    {TableStep::kCloseNDX, "CloseNDX"},
});

std::string ProcedureText(std::string_view procedure, TableStep step) {
  const auto* const entry = std::ranges::find_if(kStepNames, [&](const StepName& candidate) {
    return candidate.step == step &&
           (candidate.procedure.empty() || candidate.procedure == procedure);
  });
  // DelDBF failing at kDeleteKey gives "Procedure:DelDBF & DeleteKEY"; with no procedure, a failed
  // read gives "Procedure:GetRec".
  return Concat("Procedure:", procedure, procedure.empty() ? "" : " & ",
                entry == kStepNames.end() ? "" : entry->name);
}

}  // namespace

// Not a member of Editor, because a table that fails to open must be reported before there is an
// Editor.
void ShowStatus(Machine& machine, EditorScreen& screen, std::string_view procedure,
                const StepError& error) {
  machine.report(error);
  screen.ShowStatus(error, ProcedureText(procedure, error.step));
}

std::optional<NewsgroupRecord> Editor::Read(RecordNumber number) {
  TableResult<NewsgroupRecord> record = table.Read(number);
  if (record.ok()) return *std::move(record);
  // The table's read error carries no step, so it is added here. Searching calls table.Read
  // directly instead, which lets it pass over an unreadable row without ending the editor.
  Fail("", {TableStep::kGetRec, record.error()});
  return std::nullopt;
}

std::optional<StoredRow> Editor::Store(std::string_view procedure, RecordNumber number,
                                       const NewsgroupRecord& record) {
  const StepResult<StoredRow> stored = table.Store(number, record);
  // Success does not mean the row is active: a duplicate is stored as deleted, so callers look at
  // `active` as well.
  if (stored.ok()) return *stored;
  Fail(procedure, stored.error());
  return std::nullopt;
}

void Editor::ForEachActiveRow(const std::function<void(const NewsgroupRow&)>& visit) {
  // The count is asked for again on each pass, so rows appended by `visit` are reached too. A
  // failure in Read or in `visit` ends the walk.
  for (RecordNumber number = 1; number <= table.record_count() && !failed; ++number) {
    std::optional<NewsgroupRecord> record = Read(number);
    // The row is a temporary that lasts only for this call, so a visitor must copy what it wants
    // to keep.
    if (record && !record->deleted) visit({number, *std::move(record)});
  }
}

void Editor::Fail(std::string_view procedure, const StepError& error) {
  ShowStatus(machine, screen, procedure, error);
  // Nothing is unwound: the running command has to return by itself, and the table and index are
  // still closed afterwards.
  failed = true;
}

void Editor::Complain(const Error& error) {
  machine.report(error);
  screen.ShowFailure(error);
}

}  // namespace quill::grpedit
