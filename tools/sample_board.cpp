// The demo's helper. "sample_board make DIR" lays out a small board with news and mail waiting in
// both directions; "sample_board show DIR" lists the messages in the bases of such a board.
#include <cstdio>
#include <filesystem>

#include "msgbase/reader.h"
#include "platform/bytes.h"
#include "platform/process.h"
#include "tools/board.h"

namespace quill::tools {
namespace {

// Board's constructor creates this one; the other three come from LayOutConferences(), which must
// run before anything is left in them.
constexpr int kEmail = 2;
constexpr int kLanguage = 3;
constexpr int kModerated = 4;
constexpr int kSources = 5;

std::string Article(int serial, std::string_view newsgroups, std::string_view subject,
                    std::string_view body) {
  // The empty line before the body ends the header. Each serial must be new, since it is all that
  // tells the Message-IDs apart.
  return Concat(
      "Path: hub!far!ann\nFrom: ann@far.example.net (Ann Other)\nNewsgroups: ", newsgroups,
      "\nSubject: ", subject, "\nMessage-ID: <", serial,
      "@far.example.net>\nDate: 8 Dec 93 21:14:00 GMT\nOrganization: Far Away Software\n\n", body);
}

void LayOutConferences(Board& board) {
  board.AddSettings({"POSTLOG=POST.LOG", "INPUTLOG=INPUT.LOG", "JUNKLOG=JUNK.LOG",
                     "EMAILLOG=EMAIL.LOG", "SIG1=The Inkwell BBS, Springfield", "KEEPLINES=2",
                     "KEEP=From:", "KEEP=Newsgroups:"});
  board.AddConference(kLanguage, "comp.lang.c", {.conf_name = "C Language"});
  // The preset flag and name survive AddConference(), which fills in only empty ones.
  board.AddConference(
      kModerated, "comp.std.c",
      {.moderated = "Y", .moderator = "comp-std-c@example.org", .conf_name = "C Standard"});
  board.AddConference(kSources, "alt.sources",
                      {.conf_name = "Sources",
                       .arc_dir = R"(C:\PCB\FILES)",
                       .arc_file = R"(C:\PCB\FILES\DIR)",
                       .arc_flag = "5",
                       .arc_prefix = "SRC"});
  // The directory that arc_dir names above; Board's constructor does not make it.
  std::filesystem::create_directory(board.root() / "PCB/FILES");
}

void ReceiveNewsAndMail(Board& board) {
  // The first article is posted to two conferences at once, and the third to a group for which the
  // board has none.
  board.ReceiveNews({
      Article(1, "comp.lang.c,comp.std.c", "Is a[i] = i++ defined?",
              "Two compilers, two answers.\n"),
      Article(2, "alt.sources", "hello.c, a friendly greeting",
              "int main(void) {\n    puts(\"hello\");\n}\n"),
      Article(3, "rec.gardens", "Tomatoes in December", "This board does not carry my group.\n"),
  });
  // Takes serial 4, after the three articles. The recipient is CallerMessage's default caller, ZED
  // ARBOR, with a dot for the space.
  board.Receive("rmail zed.arbor",
                "From: Ann Other <ann@far.example.net>\nSubject: Lunch on Friday?\n"
                "Message-ID: <4@far.example.net>\n\nI will bring the listings.\n");
}

void LeaveCallersMessages(Board& board) {
  board.Leave(kLanguage,
              {.subject = "Pointers to pointers", .lines = {"Who can explain char **argv?"}});
  board.Leave(kModerated,
              {.from = "SYSOP", .subject = "Trigraphs", .lines = {"Does anyone use them?"}});
  board.Leave(kEmail, {.to = "ann@far.example.net",
                       .subject = "Modem trouble",
                       .lines = {"It works again."},
                       .status = kPrivateStatus});
  // This recipient has no "@" and thus no network address, unlike the one before.
  board.Leave(kEmail, {.to = "ANN", .subject = "Forgot the address", .status = kPrivateStatus});
}

// The order is the point. The conferences must exist before the first export notes where they
// stand, and the callers' messages must come after it to count as new. QuillOut runs with the
// board as its current directory, since the programs look for their files there.
void Make(const std::filesystem::path& root, std::string_view quill_out) {
  Board board(root);
  LayOutConferences(board);
  // The first export run only notes where each conference stands.
  OrAbort(RunChild({"env", "-C", root.string(), std::string(quill_out)}));
  LeaveCallersMessages(board);
  // Only placed in the spool: no import runs here, so news and mail are still waiting when Make()
  // ends.
  ReceiveNewsAndMail(board);
}

void Show(const std::filesystem::path& root) {
  FileSystem files(root.string(), {});
  const NewsgroupTable table = OrAbort(NewsgroupTable::Open(files, OpenMode::kRead));
  // Rows count from 1, so the last one equals record_count().
  for (RecordNumber row = 1; row <= table.record_count(); ++row) {
    const NewsgroupRecord record = OrAbort(table.Read(row));
    std::puts(Concat(record.conf_num, ' ', TrimBlanks(record.newsgroup)).c_str());
    // The row's DOS path leads to the base, just as Leave() reaches it.
    const MessageReader base = OrAbort(MessageReader::Open(files, BasePaths(record.conf_path)));
    // Goes through every number up to the highest; a failing Find() ends the program through
    // OrAbort().
    for (int64_t number = 1; number <= base.header().highest; ++number) {
      const MessageHeader header = OrAbort(base.Find(number)).header;
      // The echo flag that Leave() sets tells a caller's message from the others. Names are cut to
      // 11 and 20 characters to keep lines short.
      std::puts(Concat("        #", number, header.echo ? " caller " : " Quill  ",
                       header.from.substr(0, 11), " to ", header.to.substr(0, 20),
                       TrimBlanks(header.subject))
                    .c_str());
    }
  }
}

}  // namespace
}  // namespace quill::tools

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  if (arguments.size() == 2 && arguments[0] == "make") {
    // Made absolute because Board opens its files from "/". The program's path is joined at
    // compile time, so QUILL_BUILD_DIR must be a string literal.
    quill::tools::Make(std::filesystem::absolute(arguments[1]), QUILL_BUILD_DIR "/bin/QuillOut");
  } else if (arguments.size() == 2 && arguments[0] == "show") {
    quill::tools::Show(std::filesystem::absolute(arguments[1]));
  } else {
    std::fputs("usage: sample_board make|show DIRECTORY\n", stderr);
    return 2;
  }
}
