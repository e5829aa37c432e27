// The layout of the report, which is plain text for a printer,
// and of the INTRO file that PC Board shows a caller who joins a conference.
#include "grpedit/outputs.h"

#include <set>
#include <utility>

#include "platform/bytes.h"
#include "platform/dos_path.h"
#include "shared/dates.h"
#include "shared/text_file.h"

namespace quill::grpedit {
namespace {

constexpr std::string_view kTitle = "Quill Conference/Newsgroup Crossreference Report";
constexpr std::string_view kFormFeed = "\f";
// Both page headers take six lines, so a full page is 58 lines; another header line needs one row
// less here to keep that length.
constexpr size_t kRowsPerPage = 52;

std::string ColumnHeader() {
  const std::string rule(79, '=');
  return DosText(
      {rule, Concat("Conf  Newsgroup", Blanks(21), "Moderated?", Blanks(4), "Path"), rule});
}

std::string FirstPageHeader(const DateTime& now) {
  return DosText({"", Concat(Blanks(16), kTitle),
                  Concat(Blanks(20), "Generated:", TimeText(now), ' ', DateText(now))}) +
         ColumnHeader();
}

std::string PageBreak() {
  return DosText({Concat(kFormFeed), "", Concat(Blanks(24), kTitle)}) + ColumnHeader();
}

std::string RowLine(const NewsgroupRecord& record) {
  constexpr size_t kColumnWidth = 31;
  const size_t length = TrimRight(record.newsgroup, " ").size();
  // A 20-character name gets 11 blanks. A name longer than the column gets one and pushes the rest
  // of its row right; the test comes first because the subtraction is unsigned and would wrap.
  return Concat(record.conf_num, "  ", TrimBlanks(record.newsgroup),
                Blanks(length <= kColumnWidth ? kColumnWidth - length : 1), record.moderated,
                Blanks(13), PathInField(record.conf_path), kCrLf);
}

bool NamesTheTable(FileSystem& files, std::string_view path) {
  return files.IsSameFile(path, kNewsgroupTableFile) || files.IsSameFile(path, kNewsgroupIndexFile);
}

// The identities of the message files. A deleted row's base still holds its messages.
std::set<std::string> BasesOfAllRows(Editor& editor) {
  std::set<std::string> bases;
  // Goes by record number, since ForEachActiveRow would leave the deleted rows out.
  for (RecordNumber number = 1; number <= editor.table.record_count(); ++number) {
    const std::optional<NewsgroupRecord> record = editor.Read(number);
    if (!record) break;
    Result<std::string> base = editor.machine.files.IdentityOf(PathInField(record->conf_path));
    if (base.ok()) bases.insert(*std::move(base));
  }
  return bases;
}

// "@X" and two hexadecimal digits is PC Board's code for a colour.
std::string IntroText(const NewsgroupRecord& record) {
  // Each line of the box is 79 columns wide: 77 and two corners, or 5 blanks, the 17-character
  // label and 55 columns for the name between two sides. Colour codes take up no column. The name
  // must not exceed 55 characters, or the unsigned count of blanks wraps.
  const std::string edge(77, kDoubleLine);
  const std::string_view newsgroup = TrimRight(record.newsgroup, " ");
  return DosText({Concat("@X0D\xC9", edge, '\xBB'),
                  Concat("@X0D\xBA     @X0EUsenet Newsgroup:@X0F", newsgroup, "@X0D",
                         Blanks(55 - newsgroup.size()), '\xBA'),
                  Concat("@X0D\xC8", edge, '\xBC')});
}

Status WriteUnlessBase(FileSystem& files, const std::string& path, std::string_view text,
                       const std::set<std::string>& bases) {
  // Compares the file itself and not its path, so a base is recognised under another spelling too.
  // Where no identity can be had, the write goes ahead and its own status tells the outcome.
  const Result<std::string> identity = files.IdentityOf(path);
  if (identity.ok() && bases.contains(*identity)) {
    return Error{path, "This is a message base, and is left alone"};
  }
  return files.WriteFile(path, text);
}

}  // namespace

void ReportDBF(Editor& editor) {
  const std::optional<std::string> path = editor.screen.AskReportPath();
  if (!path) return;
  // Checked before any row is read, for the data file and its index alike.
  if (NamesTheTable(editor.machine.files, *path)) {
    editor.Complain({*path, "The report cannot take the newsgroup table's place"});
    return;
  }
  std::string report = FirstPageHeader(editor.machine.clock.Now());
  size_t rows = 0;
  editor.ForEachActiveRow([&](const NewsgroupRow& row) {
    // Tested before a row is added, so the breaks come ahead of rows 53 and 105, and a table of
    // exactly 52 rows gets no empty second page.
    if (rows > 0 && rows % kRowsPerPage == 0) report += PageBreak();
    report += RowLine(row.record);
    ++rows;
  });
  // The rows gathered up to a failure are only part of the table, so nothing is written.
  if (editor.failed) return;
  editor.console.Repaint();
  const Status written = WriteUnlessBase(editor.machine.files, *path,
                                         Concat(report, kFormFeed, kCrLf), BasesOfAllRows(editor));
  if (!written.ok()) editor.Complain(written.error());
}

void IntroDBF(Editor& editor) {
  editor.screen.ClearPrompts();
  // Collected once, before the first write, so that every INTRO path is checked against the bases
  // of all rows and not just its own.
  const std::set<std::string> bases = BasesOfAllRows(editor);
  std::optional<Error> last_failure;
  editor.ForEachActiveRow([&](const NewsgroupRow& row) {
    editor.screen.ShowIntroProgress(row.record.newsgroup);
    const std::string path = JoinPath(DirectoryPart(PathInField(row.record.conf_path)), "INTRO");
    const Status written =
        WriteUnlessBase(editor.machine.files, path, IntroText(row.record), bases);
    if (written.ok()) return;
    last_failure = written.error();
    // Each failure is reported here and the walk goes on to the next row; only the last one is
    // kept for the screen.
    editor.machine.report(written.error());
  });
  // Shown once: a drive that is away would otherwise hold the operator for every row.
  if (last_failure) editor.screen.ShowFailure(*last_failure);
}

}  // namespace quill::grpedit
