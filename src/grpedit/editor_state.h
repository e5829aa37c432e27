// What every command of the newsgroup editor is handed: the table, the screen and the current row.
// A table operation that fails shows the status box and ends the editor.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "grpedit/editor_screen.h"
#include "platform/machine.h"
#include "shared/newsgroup_table.h"
#include "toolkit/console.h"

namespace quill::grpedit {

// Shows the status box for a step of `procedure`, and reports it.
void ShowStatus(Machine& machine, EditorScreen& screen, std::string_view procedure,
                const StepError& error);

struct Editor {
  // These give nothing after a failure, which has then been shown.
  std::optional<NewsgroupRecord> Read(RecordNumber number);
  std::optional<StoredRow> Store(std::string_view procedure, RecordNumber number,
                                 const NewsgroupRecord& record);
  // In record order, until a failure.
  void ForEachActiveRow(const std::function<void(const NewsgroupRow&)>& visit);

  void Fail(std::string_view procedure, const StepError& error);
  // Shows and reports a file or a printer that failed; the editor goes on.
  void Complain(const Error& error);

  Machine& machine;
  Console& console;
  EditorScreen& screen;
  NewsgroupTable table;

  NewsgroupRow current{1};  // Its record is read anew before every command.
  int64_t active_lines_read = 0;
  bool quit = false;
  bool failed = false;
};

}  // namespace quill::grpedit
