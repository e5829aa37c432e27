// The board's files. Everything is named in upper case, as DOS would have it,
// and the settings keep the paths that the settings editor proposes.
#include "tools/board.h"

#include <algorithm>
#include <utility>

#include "msgbase/conference_table.h"
#include "msgbase/post.h"
#include "msgbase/writable_base.h"
#include "platform/bytes.h"
#include "platform/process.h"
#include "shared/settings.h"
#include "shared/text.h"
#include "shared/text_file.h"

namespace quill::tools {
namespace {

namespace fs = std::filesystem;

// The same file as the CNAMES setting in Board's constructor, seen from the root.
constexpr std::string_view kCnames = "PCB/MAIN/CNAMES.@@@";
// A fixed time in place of the clock, so that boards come out alike on every run.
constexpr DateTime kFoundingDay{1993, 12, 9, 8, 5, 0};

std::string DosPathOf(int conference) {
  // Conference 3 gives "C:\PCB\MSGS\CONF3". The table row and the conference record both store
  // this form.
  return "C:\\" + TranslateChars(Board::BaseOf(conference), '/', '\\');
}

// The file is a record size followed by records placed by conference number. Conference 3 lies at
// the size's width plus three records, whatever was added before it, so the order of the calls
// does not matter.
void AddConferenceRecord(FileSystem& files, int number, const NewsgroupRecord& row) {
  std::string size(ConferenceTable::kRecordSize.width, '\0');
  ConferenceTable::kRecordSize.SetNumber(size, CnamesEntry::kSize);
  std::string record(CnamesEntry::kSize, '\0');
  CnamesEntry::kName.SetText(record, row.conf_name);
  // Replaces as many characters as it puts in, so the record keeps its length and the rest of the
  // field stays NUL. The path must fit its field.
  record.replace(CnamesEntry::kPath.offset, row.conf_path.size(), row.conf_path);

  File table = OrAbort(files.Open(kCnames, OpenMode::kUpdateOrCreate));
  // Written anew with each record, always with the same value; the first call creates the file.
  OrAbort(table.WriteAt(0, size));
  OrAbort(table.WriteAt(std::ssize(size) + number * std::ssize(record), record));
}

}  // namespace

// files_ is built from root_, which therefore has to stay declared before it.
Board::Board(fs::path root) : root_(std::move(root)), files_(root_.string(), {}) {
  fs::remove_all(root_);
  for (const char* directory : {"SPOOL/HUB", "QLTEMP", "PCB/MAIN", "PCB/MSGS"}) {
    fs::create_directories(root_ / directory);
  }
  Write(kSettingsFile, DosText({"SYSOP=Pat Example", "HOST=mybbs", "DOMAIN=mybbs.example.org",
                                "MAILHOST=hub", "NEWSHOST=hub", "ORGANIZATION=The Inkwell BBS",
                                "TZOFFSET=-0500", "COMPRESS=comp430d -dv", R"(SPOOL=C:\SPOOL)",
                                R"(WORKDIR=C:\QLTEMP)", R"(CNAMES=C:\PCB\MAIN\CNAMES.@@@)"}));
  // The table must exist before AddConference() opens it for update.
  OrAbort(NewsgroupTable::Create(files_, kFoundingDay));
  AddConference(1, kJunkNewsgroup);
  AddConference(2, kEmailNewsgroup);
}

std::string Board::Read(const fs::path& path) const {
  // Opened from "/", so the root has to be an absolute path; both mains see to that.
  return OrAbort(FileSystem("/", {}).ReadFile((root_ / path).string()));
}

// An absolute path replaces the root when joined to it, which lets Compress() pass its full path.
void Board::Write(const fs::path& path, std::string_view bytes) const {
  fs::create_directories((root_ / path).parent_path());
  OrAbort(FileSystem("/", {}).WriteFile((root_ / path).string(), bytes));
}

bool Board::Has(const fs::path& path) const { return fs::exists(root_ / path); }

std::vector<std::string> Board::List(const fs::path& path) const {
  std::vector<std::string> names;
  if (!Has(path)) return names;
  for (const auto& entry : fs::directory_iterator(root_ / path)) {
    names.push_back(entry.path().filename().string());
  }
  // A directory iterator promises no order.
  std::ranges::sort(names);
  return names;
}

void Board::AddSettings(const std::vector<std::string>& lines) const {
  // Appends without looking for an earlier line of the same name, so a setting such as KEEP can be
  // given several times.
  Write(kSettingsFile, Read(kSettingsFile) + DosText(lines));
}

// The number, newsgroup and path are always overwritten; a preset name or moderation flag
// survives, as only empty ones are filled in. Using a number twice appends a second row and
// empties the base.
void Board::AddConference(int number, std::string_view newsgroup, NewsgroupRecord record) {
  record.conf_num = FitRight(Concat(number), kConfNumWidth);
  record.newsgroup = newsgroup;
  record.conf_path = DosPathOf(number);
  if (record.conf_name.empty()) record.conf_name = ProperCase(newsgroup);
  if (record.moderated.empty()) record.moderated = "N";
  OrAbort(OrAbort(NewsgroupTable::Open(files_, OpenMode::kUpdate)).Store(Table::kAppend, record));

  AddConferenceRecord(files_, number, record);
  Write(BaseOf(number), MessageBaseHeader{}.Encode());
  Write(BaseOf(number) + ".IDX", "");
}

std::string Board::BaseOf(int conference) { return Concat("PCB/MSGS/CONF", conference); }

int64_t Board::Leave(int conference, const CallerMessage& message) {
  // These are views into the message's own strings, which must live until the post is composed.
  const Lines lines(message.lines.begin(), message.lines.end());
  std::vector<ComposedMessage> post =
      ComposePost(lines, {message.to, message.from}, {message.status}, kFoundingDay);
  // Unlike our own writer, PC Board puts extended header lines among a caller's.
  std::string text;
  for (const std::string_view line : lines) text += Concat(line, kLineEnd);
  // Puts the caller's lines back exactly as given over the same number of leading characters.
  // Whatever follows them in the composed text stays.
  post.front().text.replace(0, text.size(), text);

  MessageHeader& header = post.front().header;
  header.to = message.to;
  header.subject = message.subject;
  header.reference = message.reference;
  header.date = message.date;
  // This flag marks the message for export, and Show() lists such messages as a caller's.
  header.echo = true;

  WritableBase base = OrAbort(WritableBase::Open(files_, BasePaths(DosPathOf(conference)), false));
  // Does not wait for a lock that another program holds, but aborts.
  if (!OrAbort(base.TryLock())) OrAbort(Status(Error{BaseOf(conference), "Locked"}));
  return OrAbort(base.Append(post, kFoundingDay)).first_number;
}

std::string Board::Receive(std::string_view command, std::string_view data) {
  // The first job gets grade "00001" and the files 000001.D and 000001.X, while the execute file
  // calls its data D.hub00001. The data is written first, so an execute file never stands without
  // it.
  const std::string grade = FitRight(Concat(++jobs_received_), 5, '0');
  const std::string stem = Concat("SPOOL/HUB/0", grade);
  Write(stem + ".D", data);
  Write(stem + ".X", Concat("U uucp ", kSite, "\nF D.", kSite, grade, "\nI D.", kSite, grade,
                            "\nC ", command, '\n'));
  return stem + ".X";
}

std::string Board::ReceiveNews(const std::vector<std::string>& articles) {
  // The marker line stays outside the compressed data.
  return Receive("rnews", "#! cunbatch\n" + Compress(NewsBatch(articles)));
}

std::string Board::Compress(std::string_view bytes, std::string_view compressor) const {
  const fs::path plain = root_ / "PLAIN";
  Write(plain, bytes);
  const ChildOutcome child =
      OrAbort(RunShellCommand(Concat(compressor, R"( >"$1.Z" <)"), plain.string()));
  if (child.exit_status != 0) OrAbort(Status(Error{std::string(compressor), child.output}));
  std::string packed = Read("PLAIN.Z");
  // Both scratch files lie in the board's root and would otherwise become part of the board.
  fs::remove(plain);
  fs::remove(root_ / "PLAIN.Z");
  return packed;
}

std::string NewsBatch(const std::vector<std::string>& articles) {
  std::string batch;
  for (const std::string& article : articles) {
    // The size counts the article's bytes alone, and the next marker follows with no separator:
    // "ab" and a newline go in as "#! rnews 3", a newline, then those three bytes.
    batch += Concat("#! rnews ", article.size(), '\n', article);
  }
  return batch;
}

}  // namespace quill::tools
