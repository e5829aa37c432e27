// The newsgroup editor's screen: the record, the menu, and every prompt and message.
// This is the only part of the program that knows rows, columns and colours.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "shared/newsgroup_table.h"
#include "toolkit/console.h"
#include "toolkit/field_editor.h"
#include "toolkit/form.h"

namespace quill::grpedit {

// What the operator was doing when a row turned out to be a duplicate.
enum class Duplicate { kOnEdit, kOnAdd, kOnUndelete };

// A question gives nothing when a signal asks the program to end.
class EditorScreen {
 public:
  // Draws the fixed parts.
  explicit EditorScreen(Console& console);

  // The record screen.
  void ShowRecNo(RecordNumber number, RecordNumber count);
  void ShowRow(const NewsgroupRow& row, RecordNumber count);
  void ShowMenu();
  std::optional<Key> AskCommand();
  void ShowStatus(const TableError& error, std::string_view procedure);
  // For a failure that the editor outlives.
  void ShowFailure(const Error& error);

  // Adding and editing.
  static Form FormFor(const NewsgroupRecord& record);
  void ShowHelp(std::string_view page);
  void ShowDuplicate(Duplicate occasion);

  // Go-to and search.
  std::optional<std::string> AskRecordNumber();
  void ShowInvalidRecordNumber();
  std::optional<std::string> AskSearchText();
  void ShowSearchProgress(RecordNumber number);
  bool AskContinueScan();

  // The imports. Esc at the first question gives nothing too.
  std::optional<std::string> AskActiveFile();
  void ShowActiveFileNotFound(std::string_view typed);
  std::optional<std::string> AskStartNumber();
  void ShowLinesRead(int64_t count);
  void ShowImported(int64_t conference, std::string_view newsgroup);
  std::optional<std::string> AskCnamesPath();
  void ShowCnamesNotFound(std::string_view path);

  // The report and the intro files.
  std::optional<std::string> AskReportPath();
  void ShowIntroProgress(std::string_view newsgroup);

  void ClearPrompts();

 private:
  std::optional<std::string> AskField(size_t width, const FieldOptions& options);

  Console& console_;
};

}  // namespace quill::grpedit
