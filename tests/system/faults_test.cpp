// The real programs under fire: a fault at every change they make to the disk, in turn,
// a file size limit, and several of them posting into one base at once.
#include <algorithm>

#include "tests/support/board_test.h"

namespace quill::test {
namespace {

constexpr int kNews = 3;
constexpr int kSources = 4;

struct Fault {
  const char* name;
  bool fails;           // The program sees an error, and must say so.
  bool may_repeat;      // A message of the job or conference in progress.
  bool may_leave_mess;  // A lock field, or the files of a job that never got its command file.
};

class FaultTest : public BoardTest, public ::testing::WithParamInterface<Fault> {
 protected:
  // Runs `program` once for each point at which the fault can strike, always on the same board.
  void AtEveryPoint(std::string_view program,
                    const std::function<void(const ChildOutcome&)>& check) {
    Shell("mkdir .saved && cp -a * .saved");
    int point = 0;
    for (bool struck = true; struck && !HasFailure();) {
      SCOPED_TRACE(++point);
      const ChildOutcome run =
          Shell(Concat("rm -r * && cp -a .saved/* . && ", Afflicted(program, point)));
      struck = Contains(run.output, GetParam().name == kSizeLimit ? "Quill" : "<fault>");
      EXPECT_THAT(run.exit_status,
                  ::testing::AnyOf(0, 1, 2, 255, GetParam().may_leave_mess ? 137 : 0))
          << run.output;
      check(run);
    }
    EXPECT_GT(point, 5);
  }

  // As the operator's guide tells a sysop to.
  void ExpectUnlockedOrUnlock(int conference) {
    std::string base = board->Read(Board::BaseOf(conference));
    if (kLockField.Text(base) != kLocked) return;
    EXPECT_TRUE(GetParam().may_leave_mess);
    kLockField.SetText(base, "");
    board->Write(Board::BaseOf(conference), base);
  }

  static void ExpectAll(Strings found, const Strings& wanted, bool may_repeat) {
    std::ranges::sort(found);
    if (may_repeat) found.erase(std::unique(found.begin(), found.end()), found.end());
    EXPECT_EQ(found, wanted);
  }

  static constexpr std::string_view kSizeLimit = "limit";

 private:
  static std::string Afflicted(std::string_view program, int point) {
    if (GetParam().name == kSizeLimit) return Concat("prlimit --fsize=", point * 50, ' ', program);
    return Concat("ASAN_OPTIONS=verify_asan_link_order=0 LD_PRELOAD='" QUILL_FAULT_INJECTOR
                  "' QUILL_FAULT='",
                  point, ' ', GetParam().name, "' ", program);
  }
};

TEST_P(FaultTest, ImportLosesNothing) {
  board->AddConference(kNews, "a.b");
  board->AddConference(kSources, "src", {.arc_dir = "C:", .arc_file = "DIR", .arc_flag = "5"});
  board->AddSettings({"INPUTLOG=IN.LOG", "EMAILLOG=MAIL.LOG"});
  board->ReceiveNews({Article("a.b,src", "1"), Article("a.b", "2")});
  board->Receive("rmail ann bob", "Subject: 3\n\nText\n");

  AtEveryPoint("QuillIn", [this](const ChildOutcome& run) {
    for (const int conference : {kEmail, kNews, kSources}) ExpectUnlockedOrUnlock(conference);
    const bool unfinished = !board->List("SPOOL/HUB").empty() || board->Has("SPOOL/PRESERVE");
    if (GetParam().fails && unfinished) {
      EXPECT_THAT(run.output, HasSubstr("QuillIn: "));
    }
    Shell("QuillIn");
    // What is in PRESERVE is fed in again, which is the operator's asking for a repeat.
    const bool preserved = !board->List("SPOOL/PRESERVE/HUB").empty();
    EXPECT_TRUE(GetParam().fails || !preserved);
    EXPECT_EQ(Shell("mv SPOOL/PRESERVE/HUB/* SPOOL/HUB 2>/dev/null; QuillIn").output, "");

    const bool may_repeat = preserved || GetParam().may_leave_mess;
    ExpectAll(Subjects(kNews), {"1", "2"}, may_repeat);
    ExpectAll(Subjects(kSources), {"1"}, may_repeat);
    Strings recipients;
    for (const Message& mail : Messages(kEmail)) {
      recipients.emplace_back(TrimBlanks(mail.header.to));
    }
    ExpectAll(recipients, {"ANN", "BOB"}, may_repeat);
    EXPECT_THAT(Shell("unzip -p '*.ZIP'").output, HasSubstr("The body of the article."));
  });
}

TEST_P(FaultTest, ExportLosesNothing) {
  board->AddConference(kNews, "a.b");
  board->AddSettings({"MSGLOG=MSG.LOG", "SIG1=The end"});
  Shell("QuillOut");
  for (const char* subject : {"1", "2"}) board->Leave(kNews, {.subject = subject});
  board->Leave(kEmail, {.to = "a@x", .subject = "3", .lines = {"CC: b@x"}});
  board->Leave(kEmail, {.to = "NOBODY", .subject = "4"});

  AtEveryPoint("QuillOut", [this](const ChildOutcome& run) {
    ExpectUnlockedOrUnlock(kEmail);
    const ChildOutcome again = Shell("QuillOut");
    EXPECT_EQ(again.output, "");
    if (GetParam().fails && again.exit_status != 0) {
      EXPECT_THAT(run.output, HasSubstr("QuillOut: "));
    }

    Strings sent;
    for (const std::string& name : board->List("SPOOL/HUB")) {
      if (!name.ends_with(".CMD")) continue;
      const std::string stem = "SPOOL/HUB/" + name.substr(0, 4);
      const std::string data = board->Read(stem + ".DAT");
      EXPECT_THAT(data, EndsWith("The end\n"));
      sent.push_back(
          Concat(data[data.find("Subject: ") + 9], LastChars(board->Read(stem + ".XQT"), 4)));
    }
    if (!GetParam().may_leave_mess) {
      EXPECT_THAT(board->List("SPOOL/HUB"), SizeIs(3 * sent.size()));
    }
    ExpectAll(sent, {"1ews\n", "2ews\n", "3a@x\n", "3b@x\n"}, GetParam().may_repeat);
    ExpectAll(Subjects(kEmail), {"3", "4", "UNDELIVERABLE MAIL"}, GetParam().may_repeat);
  });
}

// An "error" may hit the very write of the pointer, and a size limit the pointer's place.
INSTANTIATE_TEST_SUITE_P(Faults, FaultTest,
                         ::testing::Values(Fault{"full", true, false, false},
                                           Fault{"error", true, true, false},
                                           Fault{"limit", true, true, false},
                                           Fault{"term", false, false, false},
                                           Fault{"kill", false, true, true}),
                         [](const auto& fault) { return fault.param.name; });

using ConcurrencyTest = BoardTest;

TEST_F(ConcurrencyTest, ASecondRunOfOneProgramTouchesNothing) {
  board->Receive("rmail ann", "Subject: Waits\n\nText\n");
  {
    const Descriptor import_run = OrAbort(board->files().Claim(Role::kImport));
    EXPECT_THAT(Shell("QuillIn; echo $?").output, EndsWith("already running here\n255\n"));
    EXPECT_EQ(Shell("QuillOut").exit_status, 0);
  }
  const Descriptor export_run = OrAbort(board->files().Claim(Role::kExport));
  EXPECT_EQ(Shell("QuillOut").exit_status, 255);
  EXPECT_THAT(Messages(kEmail), IsEmpty());
  EXPECT_EQ(Shell("QuillIn").exit_status, 0);
}

TEST_F(ConcurrencyTest, SeveralImportsShareOneBase) {
  board->AddConference(kNews, "a.b");
  Strings wanted;
  for (int node = 0; node < 4; ++node) {
    Strings articles;
    for (int i = 0; i < 500; ++i) {
      articles.push_back(Article("a.b", wanted.emplace_back(Concat(node, '-', i))));
    }
    board->ReceiveNews(articles);
    // Each has a spool and a work directory of its own, and they share drive C:.
    Shell(Concat("n=NODE", node,
                 "; mkdir -p $n/S $n/W; cp -r SPOOL/HUB $n/S; rm SPOOL/HUB/*; cp QUILL.* *.NDX $n;",
                 R"(printf 'SPOOL=S\nWORKDIR=W\n' >>$n/QUILL.INI)"));
  }
  EXPECT_EQ(
      Shell("export QUILL_DRIVE_C=$PWD; for n in NODE?; do (cd $n; QuillIn) & done; wait").output,
      "");
  Strings found = Subjects(kNews);
  std::ranges::sort(found);
  std::ranges::sort(wanted);
  EXPECT_EQ(found, wanted);
}

}  // namespace
}  // namespace quill::test
