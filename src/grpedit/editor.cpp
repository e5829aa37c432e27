// The command loop: show the current row, wait for a key, run its command.
// The row is read from the table every time, so the screen never shows what was not stored.
#include "grpedit/editor.h"

#include <algorithm>
#include <array>
#include <utility>

#include "grpedit/browse.h"
#include "grpedit/change_rows.h"
#include "grpedit/editor_state.h"
#include "grpedit/imports.h"
#include "grpedit/outputs.h"
#include "platform/bytes.h"

namespace quill::grpedit {
namespace {

void Quit(Editor& editor) { editor.quit = true; }

struct Command {
  Key key;  // A letter in upper case.
  void (*run)(Editor&);
};

constexpr auto kCommands = std::to_array<Command>({
    {{'N'}, NextDBF},   {{'+'}, NextDBF},      {keys::kEnter, NextDBF},  {keys::kPageDown, NextDBF},
    {{'P'}, PrevDBF},   {{'-'}, PrevDBF},      {keys::kPageUp, PrevDBF}, {{'A'}, AddDBF},
    {{'E'}, EditDBF},   {{'D'}, DelDBF},       {{'U'}, UndeleteDBF},     {{'#'}, GotoDBF},
    {{'S'}, SearchDBF}, {{'F'}, ImportActive}, {{'C'}, ImportCNames},    {{'R'}, ReportDBF},
    {{'G'}, IntroDBF},  {{'Q'}, Quit},         {keys::kEsc, Quit},
});

void MenuDBF(Editor& editor) {
  editor.screen.ShowMenu();
  Key key = editor.screen.AskCommand().value_or(keys::kEsc);
  key.character = ToUpper(key.character);
  const auto* const command = std::ranges::find(kCommands, key, &Command::key);
  if (command != kCommands.end()) command->run(editor);
}

void ShowDBF(Editor& editor) {
  std::optional<NewsgroupRecord> record = editor.Read(editor.current.number);
  if (!record) return;
  editor.current.record = *std::move(record);
  editor.screen.ShowRow(editor.current, editor.table.record_count());
  MenuDBF(editor);
}

void EndOfAll(Editor& editor) {
  if (const StepResult<> closed = editor.table.CloseTable(editor.machine.clock.Now());
      !closed.ok()) {
    editor.Fail("EndOfAll", closed.error());
  }
  if (const StepResult<> closed = editor.table.CloseIndex(); !closed.ok()) {
    editor.Fail("EndOfAll", closed.error());
  }
}

}  // namespace

Result<int> EditNewsgroups(Machine& machine) {
  Console console(machine);
  RETURN_IF_ERROR(console.RequireTerminal());
  // Two editors would each append their rows over the other's.
  ASSIGN_OR_RETURN(const Descriptor claim, machine.files.Claim(Role::kTableEditor));
  EditorScreen screen(console);
  StepResult<NewsgroupTable> table = NewsgroupTable::Open(machine.files, OpenMode::kUpdate);
  if (!table.ok()) {
    ShowStatus(machine, screen, "", table.error());
    return kExitFailure;
  }
  Editor editor{machine, console, screen, *std::move(table)};
  while (!editor.quit && !editor.failed) ShowDBF(editor);
  EndOfAll(editor);
  return editor.failed ? kExitFailure : 0;
}

}  // namespace quill::grpedit
