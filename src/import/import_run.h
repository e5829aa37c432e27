// The state of one import run and of the job in progress, which every step is handed.
// A step gives an error only for an unexpected failure; all others go into the job's outcome.
#pragma once

#include <cstdint>
#include <optional>

#include "import/article.h"
#include "import/import_logs.h"
#include "import/import_screen.h"
#include "import/parts.h"
#include "import/row_cache.h"
#include "msgbase/writer.h"
#include "platform/machine.h"
#include "shared/newsgroup_table.h"
#include "shared/settings.h"
#include "toolkit/console.h"

namespace quill::in {

enum class Ending {
  kNone,
  kAfterJob,  // Alt-N or a signal.
  kGraceful,  // Alt-X: at once, with the end-of-run logs.
  kAbort,     // Esc: at once, without them.
};

struct ImportRun {
  ImportRun(Machine& its_machine, Console& its_console, ImportScreen& its_screen,
            Settings its_settings);

  bool broken_off() const { return ending == Ending::kGraceful || ending == Ending::kAbort; }
  // The most bytes of an article that one message takes.
  int64_t part_size() const;

  Machine& machine;
  FileSystem& files;
  Console& console;
  ImportScreen& screen;
  const Settings settings;
  ImportLogs logs;
  MessageWriter writer;

  // Set when the run is prepared.
  std::optional<NewsgroupTable> table;
  NewsgroupRow junk_row;
  NewsgroupRow email_row;

  RowCache rows;
  Ending ending = Ending::kNone;
  int64_t articles_indexed = 0;
  int64_t messages_generated = 0;
};

struct JobOutcome {
  bool written = false;  // Some post or archive was.
  bool failed = false;   // Some step did.
  bool damaged = false;  // The batch is unsound.

  bool complete() const { return !failed && !damaged; }
};

// Reads one key, if there is one, and notes how it or a signal wants the run to end.
void PollImportKeys(ImportRun& run);

// Shows and reports a failure that the run outlives.
void Complain(ImportRun& run, const Error& error);
// The same for a step of a job; the job goes on, but can no longer be complete.
void FailStep(ImportRun& run, JobOutcome& outcome, const Error& error);

// An article or a mail on its way into the bases, one part at a time.
struct Incoming {
  Incoming(const ArticleHeader& article, const ArticleLines& first_lines, const Settings& settings);

  int64_t article_number = 0;  // In its batch; 0 for a mail.
  PostHeader header;
  PostContext context;
};

// Posts one part into the conference of `row`, and counts and logs what was written.
// Gives the number of the last message written, or nothing when the post failed.
Result<std::optional<int64_t>> PostArticle(ImportRun& run, JobOutcome& outcome, Incoming& incoming,
                                           const Part& part, const ArticleLines& lines,
                                           const NewsgroupRow& row);

}  // namespace quill::in
