// The layout of the import logs.
// Nothing is buffered, so a log holds all that happened however the run ends.
#include "import/import_logs.h"

#include "platform/bytes.h"
#include "shared/dates.h"
#include "shared/text.h"
#include "shared/text_file.h"
#include "toolkit/screen.h"

namespace quill::in {
namespace {

// Lays out the lines of each log and writes them by one of three routes. The input log is held
// open from StartInputLog on, and the calls that write to it do nothing while it is not open. The
// junk, decompressor and news time logs are appended to by path at each call. The summary is only
// counted in memory by CountForSummary, and WriteSummaryLog turns the counts into text in one go,
// so it has to come after the last post.
constexpr std::string_view kNewsTimeLog = "NEWSTIME.LOG";

std::string SingleRule() { return std::string(71, kSingleLine); }
std::string DoubleRule() { return std::string(71, kDoubleLine); }

// Much of it comes from outside, and must neither end the log nor drive the reader's screen.
std::string LogText(const std::vector<std::string>& lines) {
  // The line end is added after the blanking, so a CR LF inside a Message-ID cannot begin a log
  // line of its own.
  std::string text;
  for (const std::string& line : lines) text.append(BlankOutControls(line)).append(kCrLf);
  return text;
}

// The columns take 5 + 1 + 13 + 1 + 38 = 58 places, and WriteSummaryLog adds the count in 5 more.
// They must agree with its heading, where Conference begins in column 7 and Newsgroup in column
// 21.
std::string SummaryRowText(const NewsgroupRecord& record) {
  return Concat(FitRight(TrimBlanks(record.conf_num), 5), ' ',
                FitLeft(TrimBlanks(record.conf_name), 13), ' ',
                FitLeft(TrimBlanks(record.newsgroup), 38));
}

}  // namespace

Status ImportLogs::StartInputLog() {
  // With no path, input_log_ stays empty, and that alone turns the later input log calls into
  // no-ops.
  if (settings_.input_log.empty()) return {};
  ASSIGN_OR_RETURN(input_log_, machine_.files.Open(settings_.input_log, OpenMode::kOverwrite));
  return ToInputLog({DoubleRule(), Blanks(18) + "Quill Input Log - Detail Report", SingleRule(),
                     Concat(FitLeft(" Msg # Batch #", 29), FitLeft("Message-ID", 31), "Conf"),
                     DoubleRule()});
}

Status ImportLogs::WriteBatchHeading(std::string_view data_path) {
  return ToInputLog({SingleRule(), Concat(Blanks(12), data_path), SingleRule()});
}

Status ImportLogs::WriteArticleCount(std::string_view data_path, int64_t count) {
  return ToInputLog({SingleRule(), Concat(Blanks(12), data_path),
                     Concat(Blanks(12), "Article Count: ", count, ' '), SingleRule()});
}

Status ImportLogs::WriteInputLogLine(const NewsgroupRow& row, int64_t message_number,
                                     int64_t article_number, std::string_view message_id) {
  const std::string post =
      Concat(FitRight(Concat(message_number), 6), Blanks(4), article_number, ' ', message_id);
  // The 60 columns match the heading of StartInputLog, where 29 + 31 columns come before "Conf".
  return ToInputLog({Concat(FitLeft(post, 60), TrimBlanks(row.record.conf_name))});
}

Status ImportLogs::WriteJunkLine(std::string_view newsgroups) {
  return Append(settings_.junk_log, {std::string(newsgroups)});
}

Status ImportLogs::WriteDecompressorLines(std::string_view data_path, std::string_view message) {
  return Append(settings_.compress_log, {Concat("Newsfile:", data_path),
                                         std::string(TrimBlanks(message)), std::string(78, '-')});
}

void ImportLogs::CountForSummary(const NewsgroupRow& row) {
  if (settings_.post_log.empty()) return;
  RowPostCount& posts = post_counts_[row.number];
  // The row's text is made at its first post only; later posts just raise the count.
  if (posts.count++ == 0) posts.row_text = SummaryRowText(row.record);
}

Status ImportLogs::WriteSummaryLog() {
  if (settings_.post_log.empty()) return {};
  // The clock is read once, so the date and the time belong to the same moment.
  const DateTime now = machine_.clock.Now();
  std::string text = DosText(
      {DoubleRule(),
       Concat(Blanks(16), "Quill Summary Import Log for:", DateText(now), ' ', TimeText(now)),
       SingleRule(), Concat("Conf# Conference    Newsgroup ", Blanks(29), "Messages"),
       DoubleRule()});
  // Rows come in the order of their record numbers, and a row without a post has no entry. A run
  // that posted nothing leaves just the heading.
  for (const auto& [number, posts] : post_counts_) {
    text += Concat(posts.row_text, FitRight(Concat(posts.count), 5), kCrLf);
  }
  return machine_.files.WriteFile(settings_.post_log, text);
}

// The file name is a constant, so unlike the other logs this one has no setting that leaves it
// off.
Status ImportLogs::WriteNewsTime() {
  const DateTime now = machine_.clock.Now();
  return Append(kNewsTimeLog, {Concat("Last Usenet News at:", TimeText(now), ' ', DateText(now))});
}

Status ImportLogs::ToInputLog(const std::vector<std::string>& lines) {
  return input_log_ ? input_log_->Write(LogText(lines)) : Status();
}

Status ImportLogs::Append(std::string_view path, const std::vector<std::string>& lines) {
  return path.empty() ? Status()
                      : machine_.files.WriteFile(path, LogText(lines), OpenMode::kAppend);
}

}  // namespace quill::in
