// The import program's status screen. It is drawn once and then updated in place.
// This is the only part of the program that knows rows, columns and colours.
#pragma once

#include <cstdint>
#include <string_view>

#include "dbase/table_status.h"
#include "import/article.h"
#include "platform/process.h"
#include "toolkit/console.h"

namespace quill::in {

class ImportScreen {
 public:
  // Draws the fixed parts.
  explicit ImportScreen(Console& console);
  ImportScreen(const ImportScreen&) = delete;
  ImportScreen& operator=(const ImportScreen&) = delete;
  // Leaves the cursor in view, below the status line.
  ~ImportScreen();

  // The spool scan.
  void ShowSite(std::string_view path);
  void ShowJobNumber(size_t number, size_t total);
  void ShowBadJob(std::string_view path);
  void ShowDataNotFound(std::string_view path);

  // Unpacking.
  void ShowBatchFile(std::string_view path);
  void ShowUnpacking();
  void ShowBlocksCopied(int64_t count);
  void ShowChildOutput(std::string_view output);
  void ShowShellFailure(const Result<ChildOutcome>& outcome);
  std::string StatusLine() const;
  void ClearStatusLine();

  // Articles and mail.
  void ShowArticleCount(int64_t count);
  void ShowCumulativeCount(int64_t count);
  void ShowArticleNumber(int64_t number);
  void ShowProcessing(bool oversized);
  void ShowMailTo(std::string_view recipient);
  void ShowHeader(const ArticleHeader& header);
  void ShowTableStatus(const TableError& error);
  void ShowConference(std::string_view conf_num);
  void ShowJunk();
  void ShowMessageBase(std::string_view path);
  void ShowMessagesGenerated(int64_t count);
  void ShowArchiving();

  // The ends of a run.
  void ShowNoJunkRow(const TableError& error);
  void ShowNoEmailRow();
  void ShowFailure(const Error& error);
  void ShowExitPending();
  void ShowAbort();
  void ShowGracefulShutdown();
  void ShowWritingLogs();
  void ShowCompleted();

  void Alert();

 private:
  void ShowInRow(int row, std::string_view label, std::string_view value);

  Console& console_;
};

}  // namespace quill::in
