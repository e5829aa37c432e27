// Whole import runs on a board, with real batches, a real decompressor and a real archiver.
// Above all: what becomes of a job's files, whatever happens to its content.
#include <filesystem>

#include "import/start_up.h"
#include "shared/text.h"
#include "shared/text_file.h"
#include "tests/support/board_test.h"
#include "tests/support/tmux.h"

namespace quill::test {
namespace {

using tools::NewsBatch;
constexpr int kNews = 7;
// The text is 48 bytes long: 28 for the From line, 12 for the Subject line, 1 for the empty line
// and 7 for the greeting. MAIL.LOG is expected to show that 48, so a change here changes the log
// test too.
constexpr std::string_view kMail = "From: Ann <ann@far.example>\nSubject: Hi\n\nHello.\n";

// Each test starts with conference 7 carrying a.b, puts jobs in the spool, runs the import and
// looks at what is left. A job is a pair of files, a .D with the data and an .X that says what to
// do with it, so a directory listing of size 2 means one job.
class ImportTest : public BoardTest {
 protected:
  ImportTest() { board->AddConference(kNews, "a.b"); }

  // Hides the base's Reset, so that the loops over cases get a.b back on each new board. The
  // constructor runs once per test and would not do it.
  void Reset() {
    BoardTest::Reset();
    board->AddConference(kNews, "a.b");
  }
  // Runs the program inside the test process on the faked machine, where its screen and reports
  // can be read afterwards. Shell("QuillIn") starts the real executable instead.
  int Import() { return fake->Run(in::ImportStartUp); }
  Strings Spool() const { return board->List("SPOOL/HUB"); }
  Strings Preserved() const { return board->List("SPOOL/PRESERVE/HUB"); }

  // The flag decides what becomes of an article in src: with 4 it is archived only, with 5
  // archived and posted too. The prefix gives names such as SPACE001.ZIP, and ARC/DIR is the list
  // that describes the archives.
  void AddArchivingGroup(std::string_view flag) {
    std::filesystem::create_directory(board->root() / "ARC");
    board->AddConference(8, "src",
                         {.arc_dir = R"(C:\ARC)",
                          .arc_file = R"(C:\ARC\DIR)",
                          .arc_flag = std::string(flag),
                          .arc_prefix = "space"});
  }
};

TEST_F(ImportTest, TheRealProgramImportsSilentlyWithoutATerminal) {
  board->AddConference(8, "c.d");
  board->AddSettings({"KEEPLINES=1", "KEEP=Newsgroups:"});
  // At 70 + 12 = 82 characters this is too long for one From field. The FROM2 line expected below
  // holds the last 22, so the split comes after 60.
  const std::string address = std::string(70, 'x') + "@far.example";
  board->ReceiveNews(
      {Concat("From: ", address, "\nNewsgroups: a.b,\n c.d\nSubject: Re: One\n\n  indented\nend"),
       Article("a.b", "cancel\nControl: cancel <x>"), "Subject: Lost\n\nNo group.\n"});
  // The names on disk are in lower case, while the F line leads to 3C04ax.D, so the job is only
  // found if the search ignores case.
  board->Write("SPOOL/other/x1.x", "U u other\nF D.otherC04ax\nC rnews\n");
  board->Write("SPOOL/other/3c04ax.d", board->Compress(NewsBatch({Article("a.b", "Two")})));
  board->Write("QLTEMP/BATCH.Z", "left over");

  const ChildOutcome run = Shell("QuillIn");
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.output, "");
  EXPECT_THAT(Subjects(kNews), ElementsAre("One", "Two"));
  // The kept header line keeps its fold, an empty line divides it from the body, the indent
  // survives, and the last line gets the line end that the article lacked.
  const Message copy = Messages(8).at(0);
  EXPECT_EQ(copy.text, "Newsgroups: a.b,\n c.d\n\n  indented\nend\n");
  EXPECT_THAT(copy.extended, HasSubstr("FROM2  :xxxxxxxxxx@far.example"));
  EXPECT_THAT(Messages(kJunk).at(0).header.from, StartsWith("<NO FROM GIVEN>"));
  // QLTEMP must be empty too: the BATCH.Z planted above may neither disturb the unpacking nor
  // outlive the run.
  for (const char* directory : {"SPOOL/HUB", "SPOOL/other", "QLTEMP"}) {
    EXPECT_THAT(board->List(directory), IsEmpty());
  }
}

TEST_F(ImportTest, WritesItsLogsAndItsScreen) {
  // The decompressor prints two lines before it unpacks, and COMP.LOG is expected to hold only the
  // second, the last one printed.
  board->AddSettings({"INPUTLOG=IN.LOG", "POSTLOG=POST.LOG", "JUNKLOG=JUNK.LOG",
                      "EMAILLOG=MAIL.LOG", "COMPRESSLOG=COMP.LOG",
                      "COMPRESS=echo first; echo unpacked nicely; gzip -d"});
  board->Receive("rmail pat.example@mybbs", kMail);
  // The control characters are written in octal because such an escape ends after three digits; a
  // hexadecimal one would swallow the "fa" of "far". In the logs they turn into blanks, but screen
  // row 11 keeps the escape character.
  board->ReceiveNews(
      {"Message-ID: <1\032far>\nOrganization: Far\nDate: today\n" + Article("a.b", "One"),
       Article("x.y\033z", "Two")});
  // Old content longer than the new log: the exact comparison below fails if the log is appended
  // to or if a tail of the old text remains.
  board->Write("IN.LOG", std::string(5000, 'x'));
  EXPECT_EQ(Import(), 0);

  const std::string thin(71, '\xC4');
  const std::string thick(71, '\xCD');
  // Jobs are numbered in the order they are received. The mail took 000001, so the news batch is
  // 000002.
  const std::string data = R"(C:\SPOOL\HUB\000002.D)";
  // Message numbers count per conference, which is why both articles have a 1 in the first column,
  // while the second column is the place in the batch. The mail, which has no batch, shows 0
  // there.
  EXPECT_EQ(
      board->Read("IN.LOG"),
      DosText({thick, "                  Quill Input Log - Detail Report", thin,
               " Msg # Batch #               Message-ID                     Conf", thick,
               "     1    0                                                 Email", thin,
               Blanks(12) + data, thin, thin, Blanks(12) + data, "            Article Count: 2 ",
               thin, "     1    1 <1 far>                                         A.B",
               "     1    2                                                 Junk"}));
  // The rows are in the order of conference number, not of posting: the article for a.b came
  // before the one for junk.
  EXPECT_EQ(board->Read("POST.LOG"),
            DosText({thick, "                Quill Summary Import Log for:03-07-2026 14:05:09",
                     thin, "Conf# Conference    Newsgroup                              Messages",
                     thick, "    1 Junk          junk                                      1",
                     "    2 Email         email                                     1",
                     "    7 A.B           a.b                                       1"}));
  EXPECT_EQ(board->Read("JUNK.LOG"), " x.y z\r\n");
  EXPECT_EQ(board->Read("COMP.LOG"),
            DosText({"Newsfile:" + data, "unpacked nicely", std::string(78, '-')}));
  EXPECT_THAT(board->Read("MAIL.LOG"),
              EndsWith("I    PAT EXAMPLE                   48        2         1\r\n"));
  EXPECT_EQ(board->Read("NEWSTIME.LOG"), "Last Usenet News at:14:05:09 03-07-2026\r\n");

  // The screen keeps the state of the last article. "Two" has no Organization or Date line, so
  // rows 13 and 15 still show those of "One". Row 6 counts three messages, one mail and two
  // articles.
  const std::pair<int, const char*> rows[] = {
      {3, "Articles...........:   2  of:        2"},
      {4, "Cumulative Total............:        2"},
      {5, "PC Board Message Number.....:        1"},
      {6, "PCB Messages Generated......:        3"},
      {7, "PCB Conference Number.......:     JUNK"},
      {8, "Total Processing Time.......:    00:00"},
      {11, "Newsgroup: x.y\033z "},
      {12, "From:Ann Other "},
      {13, "Organization:Far "},
      {14, "Subject:Two "},
      {15, "Date: today "},
      {16, R"(Message Base:C:\PCB\MSGS\CONF1 )"},
      {17, R"(Site:C:\SPOOL\HUB )"},
      {18, R"(File:C:\SPOOL\HUB\000002.D )"},
      {20, "Batch #: 2 of 2 "},
      {23, "                            Processing Completed "}};
  for (const auto& [row, text] : rows) {
    EXPECT_THAT(fake->Row(row), StartsWith(Concat('\xB3', text)));
  }
  EXPECT_EQ(fake->screen().cursor, (Position{24, 1}));
}

TEST_F(ImportTest, AnUnsoundBatchIsPostedAsFarAsItGoesAndPreserved) {
  const std::string good = NewsBatch({Article("a.b", "One")});
  // A batch that breaks off still has its readable articles posted, even the one cut five bytes
  // short, but nothing behind the bad spot is read: after the count of -3 the second good batch is
  // ignored. Blank filling, empty lines and a closing \x1A are no damage. Of the decompressor's
  // exit codes 2, which gzip uses for a warning, is accepted; 1 and 137 make the job unsound
  // although the article was posted.
  const struct {
    std::string batch;
    size_t posted;
    bool sound;
    int decompressor_status = 0;
  } cases[] = {
      {good + "\n\n" + good + "\x1A", 2, true},
      {NewsBatch(Strings(1500, Article("a.b", "Many"))), 1500, true},
      {good + Blanks(100'000) + "\r\n", 1, true},
      {good + good.substr(0, good.size() - 5), 2, false},
      {good + "#! rnews 90\n", 1, false},
      {good + "#! rnews -3\n" + good, 1, false},
      {good + Blanks(100'000) + "x", 1, false},
      {std::string(60, 'x') + "\n" + good, 0, false},
      {good, 1, true, 2},
      {good, 1, false, 1},
      {good, 1, false, 137},
  };
  for (const auto& c : cases) {
    // Cut to 300 characters, since some batches run to 100,000 and more.
    SCOPED_TRACE(c.batch.substr(0, 300));
    Reset();
    // The exit sets the status whatever gzip returned. The file name is appended to the setting,
    // as the plain "gzip -d" of other tests shows, and the colon gives it a command to belong to.
    board->AddSettings({Concat(R"(COMPRESS=gzip -d "$1"; exit )", c.decompressor_status, "; :")});
    board->Receive("rnews", board->Compress(c.batch));
    EXPECT_EQ(Import(), 0);
    EXPECT_THAT(Messages(kNews), SizeIs(c.posted));
    EXPECT_THAT(Spool(), IsEmpty());
    // An unsound job moves as a pair, data and execute file; a sound one leaves nothing behind. In
    // both cases the spool is empty, so the same articles cannot be posted by a later run.
    EXPECT_THAT(Preserved(), SizeIs(c.sound ? 0 : 2));
    EXPECT_EQ(fake->reports.empty(), c.sound);
  }
}

TEST_F(ImportTest, AJobThatCannotBeRunStaysAndIsReported) {
  // Gives the case with "../" in its F line a real file to hit. The job must be refused for its
  // name, not because there is nothing at the end of the path.
  board->Write("SECRET.D", kMail);
  // Missing lines, rmail without a recipient, and path or wildcard characters in the data name
  // make an execute file BAD. With CR LF line ends the data file is not found, though the last
  // case reaches it by the same name. Commands are compared with case, so RNEWS is unknown. The
  // last case finds its data, but mail text holds no batch.
  const std::pair<std::string, const char*> cases[] = {
      {"", "BAD"},
      {"F D.hub00001\nC rmail a\n", "BAD"},
      {"U u hub\nF D.hub00001\nC rmail\n", "BAD"},
      {"U u hub\nF D.hub/../../../SECRET\nC rmail a\n", "BAD"},
      {"U u hub\nF D.hub0000?\nC rmail a\n", "BAD"},
      {"U u hub\r\nF D.hub00001\r\nC rmail a\r\n", "Not Found"},
      {"U u hub\nF D.hub00001\nC RNEWS\n", "Unknown command"},
      {"U u hub\nF D.hub00001\nC rnews\n", "No batch unpacked"},
  };
  const std::string execute_file = board->Receive("rmail a", kMail);
  for (const auto& [text, reason] : cases) {
    board->Write(execute_file, text);
    // A new machine on the same board, so the reports hold the reason of this case and not of an
    // earlier one.
    EXPECT_EQ(NewMachine().Run(in::ImportStartUp), 0);
    EXPECT_THAT(fake->reports, HasSubstr(reason));
    EXPECT_THAT(Spool(), SizeIs(2));
  }
  EXPECT_THAT(Messages(kEmail), IsEmpty());
  EXPECT_FALSE(board->Has("NEWSTIME.LOG"));
}

TEST_F(ImportTest, AFailedPostKeepsItsJobOrPreservesItOverwritingNothing) {
  board->AddSettings({"INPUTLOG=IN.LOG"});
  // Without its message base, posts to conference 7 fail while junk still works.
  std::filesystem::remove(board->root() / Board::BaseOf(kNews));
  board->ReceiveNews({Article("a.b", "Waits")});
  // One article of this job gets posted before the other fails. Run again, the job would post
  // "Posted" twice, so it is preserved, whereas the first job has posted nothing and can wait in
  // the spool.
  board->ReceiveNews({Article("x.y", "Posted"), Article("a.b", "Not posted")});
  board->Write("SPOOL/PRESERVE/HUB/000002.D", "older");
  EXPECT_EQ(Import(), 0);
  EXPECT_THAT(Spool(), ElementsAre("000001.D", "000001.X"));
  // Only 000002.D was taken, yet both files get the suffix 1, which keeps the pair recognisable.
  EXPECT_THAT(Preserved(), ElementsAre("000002.D", "000002.D1", "000002.X1"));
  EXPECT_EQ(board->Read("SPOOL/PRESERVE/HUB/000002.D"), "older");
  EXPECT_THAT(board->Read("IN.LOG"), Not(HasSubstr("A.B")));
  EXPECT_THAT(fake->Row(6), HasSubstr(":        1"));

  // The waiting job is tried again and fails again; junk must still hold a single copy.
  EXPECT_EQ(NewMachine().Run(in::ImportStartUp), 0);
  EXPECT_THAT(Subjects(kJunk), ElementsAre("Posted"));
}

TEST_F(ImportTest, NoJobIsDeletedBeforeItsPostsAreFlushed) {
  board->Receive("rmail a", kMail);
  // The post itself succeeds here and only the flush fails. That is enough to keep the job,
  // because a message that has not been flushed may still be lost.
  fake->FailFlushes();
  EXPECT_EQ(Import(), 0);
  EXPECT_THAT(Preserved(), SizeIs(2));
}

TEST_F(ImportTest, AJobThatCannotBePreservedYetIsNotPostedAgain) {
  // A plain file by this name prevents the directory for preserved jobs from being created. The
  // job needs that directory, since "stray" makes its batch unsound after one article was posted.
  board->Write("SPOOL/PRESERVE", "a file in the way");
  board->Receive("rnews", board->Compress(NewsBatch({Article("a.b", "One")}) + "stray"));
  EXPECT_EQ(Import(), 255);
  EXPECT_EQ(NewMachine().Run(in::ImportStartUp), 0);
  // The execute file now ends in .XP, which marks the job as done but not yet moved. Later runs
  // report it and do not run it; once the way is free it is preserved under its old name,
  // 000001.X.
  EXPECT_THAT(fake->reports, HasSubstr("000001.XP"));
  Shell("rm SPOOL/PRESERVE");
  EXPECT_EQ(NewMachine().Run(in::ImportStartUp), 0);
  EXPECT_THAT(Preserved(), ElementsAre("000001.D", "000001.X"));
  EXPECT_THAT(Subjects(kNews), ElementsAre("One"));
}

TEST_F(ImportTest, AnUnwritableLogOrADamagedIndexLosesNothing) {
  // The log's directory does not exist. By the time the log fails articles have been posted, so
  // the job is preserved and the run ends with 255.
  board->AddSettings({R"(JUNKLOG=C:\NOWHERE\JUNK.LOG)"});
  board->ReceiveNews({Article("a.b", "One"), Article("x.y", "Two")});
  EXPECT_EQ(Import(), 255);
  EXPECT_THAT(Preserved(), SizeIs(2));

  Reset();
  // Here the failure comes when the group is looked up, before anything is posted, so the job
  // stays in the spool and the run itself ends with 0.
  board->Write(kNewsgroupIndexFile,
               board->Read(kNewsgroupIndexFile).replace(520, 1, "c"));  // To row 99.
  board->ReceiveNews({Article("a.b", "Oversized", NumberedLines(200))});
  EXPECT_EQ(Import(), 0);
  EXPECT_THAT(Spool(), SizeIs(2));
  EXPECT_THAT(fake->Row(1), HasSubstr("DBF Status: 106"));
}

TEST_F(ImportTest, ARunThatCannotStartSaysWhyAndEndsWith255) {
  // Each damage is a shell command run in the board's directory. The sed replacements have the
  // same length as the original words, so nothing else in the index moves and only the name is
  // missing.
  const std::pair<const char*, const char*> cases[] = {
      {"rm QUILL.INI", "Error:QUILL.INI not found!"},
      {"rm NEWSGRP.NDX", " 101  |File cannot be opened|"},
      {"sed -i s/junk/junc/ NEWSGRP.NDX", "ERROR - NO JUNK CONFERENCE DEFINED - RUN GRPEDIT!"},
      {"sed -i s/email/emaim/ NEWSGRP.NDX", "ERROR - NO EMAIL CONFERENCE DEFINED - RUN GRPEDIT!"},
      {"echo SPOOL=E:SPOOL >>QUILL.INI", "Drive not ready"},
  };
  for (const auto& [damage, shown] : cases) {
    Reset();
    board->Receive("rmail a", kMail);
    Shell(damage);
    EXPECT_EQ(Import(), 255) << damage;
    EXPECT_NE(fake->FrameShowing(shown), nullptr) << shown;
    EXPECT_THAT(fake->reports, Not(IsEmpty()));
    EXPECT_THAT(Spool(), SizeIs(2));
  }
}

TEST_F(ImportTest, PartsAreCutAtLineEndsAndCountedTruly) {
  const std::string header = Article("a.b", FitLeft("S", 3), "");  // 64 bytes.
  ASSERT_EQ(header.size(), 64);
  // NumberedLines gives 64 bytes a line, so header and three lines make 64 + 3 * 64 = 256 bytes,
  // two blocks of 128. One byte more makes the article oversized, though it still fits in one
  // part, "1 of 1"; two bytes more need a second part. The 70,000 z have no line end to cut at and
  // must be divided inside the line.
  const struct {
    std::string body;
    size_t parts;
  } cases[] = {
      {NumberedLines(3), 0},  // Exactly the limit: posted whole.
      {NumberedLines(3) + "x", 1},
      {NumberedLines(3) + "\n", 1},
      {NumberedLines(3) + "xy", 2},
      {NumberedLines(2) + std::string(700, 'y') + "\n" + NumberedLines(5), 3},
      {std::string(70'000, 'z'), 3},
  };
  for (const auto& c : cases) {
    Reset();
    board->AddSettings({"PCBMAXBLOCKS=2", "KEEPLINES=1", "KEEP=Newsgroups:"});
    // The article behind the oversized one shows that reading goes on at the right place in the
    // batch.
    board->ReceiveNews({header + c.body, Article("junk", "Next")});
    EXPECT_EQ(Import(), 0);
    std::string text;
    for (const Message& message : Messages(kNews)) text += message.text;
    // Each part carries the total, so " of 3" must occur three times. For an article posted whole,
    // " of 0" must not occur at all.
    EXPECT_EQ(CountMatches(text, Concat(" of ", c.parts, '\n')), c.parts) << c.body.size();
    EXPECT_EQ(CountMatches(text, "split by"), c.parts);
    EXPECT_THAT(text, Not(EndsWith("....)\n")));
    // No character may be lost or doubled at a cut; the z case is the one that tests it.
    EXPECT_EQ(CountChars(text, "z"), CountChars(c.body, "z"));
    EXPECT_THAT(TrimRight(text, "\n"),
                EndsWith(std::string(LastChars(TrimRight(c.body, "\n"), 2))));
    EXPECT_THAT(Subjects(kJunk), ElementsAre("Next"));
  }
}

TEST_F(ImportTest, AHeaderIsReadPastTheFirstPart) {
  std::string trace;
  // Each round adds 87 bytes, so the From and Subject lines come after 17,400 bytes and fall
  // outside the first part. All three parts must carry them nevertheless, the Control line must
  // still be noticed, and the Subject line in the body must not win.
  for (int i = 0; i < 200; ++i) trace += Concat("Received: ", std::string(70, 'r'), "\n\tby x\n");
  const std::string text = trace + Article("a.b", "Late", "Subject: of the body\n");
  board->ReceiveNews({text, trace + Article("a.b", "cancel\nControl: cancel <x>")});
  board->Receive("rmail a", text);
  EXPECT_EQ(Import(), 0);
  for (const int conference : {kNews, kEmail}) {
    EXPECT_THAT(Subjects(conference), ElementsAre("Late", "Late", "Late"));
    for (const Message& part : Messages(conference)) {
      EXPECT_EQ(TrimBlanks(part.header.from), "ANN OTHER");
    }
  }
}

TEST_F(ImportTest, ARowAddedDuringTheRunIsUsed) {
  board->ReceiveNews({Article("c.d", "Before")});
  board->ReceiveNews({Article("c.d", "After")});
  // The guard serves as a hook into the running import. Once the first job's two files are gone
  // from the spool it adds the conference, once only thanks to the Has test, and it lets each
  // write pass. The second job must then see the new row.
  fake->files.set_write_guard([this](std::string_view /*path*/) {
    if (Spool().size() == 2 && !board->Has(Board::BaseOf(8))) board->AddConference(8, "c.d");
    return Status();
  });
  EXPECT_EQ(Import(), 0);
  EXPECT_THAT(Subjects(kJunk), ElementsAre("Before"));
  EXPECT_THAT(Subjects(8), ElementsAre("After"));
}

TEST_F(ImportTest, EveryRecipientGetsEveryPartOfAMail) {
  board->AddSettings({"EMAILLOG=MAIL.LOG", "KEEPLINES=1", "KEEP=Control:"});
  board->Receive("rmail first.last@mybbs hub!guest",
                 "Control: none\nFrom: a@b\n\n" + NumberedLines(300));
  EXPECT_EQ(Import(), 0);
  const std::vector<Message> messages = Messages(kEmail);
  ASSERT_THAT(messages, SizeIs(6));
  // Messages go by part first and recipient second: message 3 is part 2 for GUEST, as 3 is odd and
  // 3 / 2 + 1 = 2.
  for (size_t i = 0; i < messages.size(); ++i) {
    EXPECT_EQ(TrimBlanks(messages[i].header.to), i % 2 == 0 ? "FIRST LAST" : "GUEST");
    EXPECT_EQ(messages[i].header.status, '*');
    EXPECT_THAT(messages[i].header.subject, StartsWith("<no subject given>"));
    EXPECT_THAT(messages[i].text,
                HasSubstr(Concat("Part # ", i / 2 + 1, " of 3\n\nControl: none\n\n")));
  }
  // The size is the whole mail, 25 bytes of header and 300 * 64 of text. One line stands for the
  // mail, with its last recipient and last message number, 6.
  EXPECT_THAT(
      board->Read("MAIL.LOG"),
      EndsWith(
          "\xC4\r\n03-07-2026   I    GUEST                     19,225        2         6\r\n"));
}

TEST_F(ImportTest, ArchivesWholeAndOversizedArticles) {
  AddArchivingGroup("4");
  // Four digits leave room for only four letters of the prefix in an eight-character name:
  // SPAC0001 instead of SPACE001.
  board->AddSettings({"FOURDIGIT=Y"});
  // Both files have names the run itself may want in QLTEMP; their text must not get into an
  // archive, and they must be gone at the end.
  board->Write("QLTEMP/ARCHIVE.MSG", "left over");
  board->Write("QLTEMP/SPAC0001.TXT", "left over");
  const std::string small = Article("src", "Small", "  a\xE3z\xFF@\n");
  const std::string large =
      Article("src", "Large", std::string(9000, '\n') + std::string(50'000, 'y') + "\n");
  const std::string cross_post = Article("src,x.y", "Large", NumberedLines(300));
  board->ReceiveNews({small, large, cross_post});
  EXPECT_EQ(Import(), 0);

  // The quotes leave the wildcard to unzip. Expanded by the shell, the second archive would be
  // taken for a member to look for in the first.
  EXPECT_EQ(Shell("unzip -tq 'ARC/*.ZIP' && unzip -q 'ARC/*.ZIP' -d OUT").exit_status, 0);
  EXPECT_EQ(board->Read("OUT/SPAC0001.TXT"),
            "\r\nFrom: ann@far.example (Ann Other)\r\nNewsgroups: src\r\nSubject: Small\r\n\r\n  "
            "a\xE3z\xFF@\r\n");
  EXPECT_EQ(StripChars(board->Read("OUT/SPAC0002.TXT"), "\r"), "\n" + large);
  EXPECT_EQ(StripChars(board->Read("OUT/SPAC0003.TXT"), "\r"), "\n" + cross_post);
  EXPECT_THAT(
      board->Read("ARC/DIR"),
      StartsWith(Concat("SPAC0001.ZIP", FitRight(Concat(board->Read("ARC/SPAC0001.ZIP").size()), 9),
                        "  03-07-26  Usenet: src\r\n", Blanks(31), "| Small\r\nSPAC0002.ZIP")));
  EXPECT_THAT(Messages(8), IsEmpty());
  EXPECT_THAT(Spool(), IsEmpty());
  EXPECT_THAT(board->List("QLTEMP"), IsEmpty());
}

TEST_F(ImportTest, AnArchiverThatFailsIsAFailedStep) {
  // The first archiver leaves a file but reports failure, the second reports success but leaves no
  // file. Neither may count as archived, and the first one's file must be removed.
  for (const char* archiver : {"echo >$2; exit 3", "exit 0"}) {
    Reset();
    AddArchivingGroup("4");
    board->Write("bin/PKZIP", Concat("#!/bin/sh\n", archiver, '\n'));
    board->ReceiveNews({Article("src", "One")});
    EXPECT_THAT(Shell("chmod +x bin/PKZIP; PATH=$PWD/bin:$PATH QuillIn").output,
                HasSubstr("not archived"));
    EXPECT_THAT(Spool(), SizeIs(2));
    EXPECT_THAT(board->List("ARC"), IsEmpty());
    EXPECT_EQ(Import(), 0);
    EXPECT_THAT(board->List("ARC"), ElementsAre("DIR", "SPACE001.ZIP")) << "No number is used up";
  }
}

TEST_F(ImportTest, ALockedFileListCostsOnlyTheEntry) {
  AddArchivingGroup("5");
  // Holds a lock on one byte of the list through a second handle, which has to stay open until the
  // import is over. The archive and the post must succeed all the same.
  File list = OrAbort(board->files().Open("ARC/DIR", OpenMode::kUpdateOrCreate));
  ASSERT_TRUE(OrAbort(list.TryLockBytes(500, 1)));
  board->ReceiveNews({Article("src", "One")});
  EXPECT_EQ(Import(), 0);
  EXPECT_THAT(fake->reports, HasSubstr("SPACE001.ZIP: Not entered in the file list"));
  EXPECT_THAT(Subjects(8), ElementsAre("One"));
  EXPECT_THAT(Spool(), IsEmpty());
}

TEST_F(ImportTest, BatchLimitAndTheDirectoriesOfNoSite) {
  board->AddSettings({"BATCHLIMIT=2"});
  for (int i = 0; i < 3; ++i) board->Receive("rmail a", kMail);
  // Copies of the three jobs go into other spool directories. The four mails expected are two from
  // HUB and two from TWO: the limit counts per site, and LOST and PRESERVE are not run.
  Shell("cp -r SPOOL/HUB SPOOL/LOST; cp -r SPOOL/HUB SPOOL/PRESERVE; cp -r SPOOL/HUB SPOOL/TWO");
  board->Write("SPOOL/TWO/0.X", "A bad job, which stays and so does not count");
  board->Write("SPOOL/TWO/00.X", "U u hub\nF D.hub00001\nC rnews\n");
  EXPECT_EQ(Import(), 0);
  EXPECT_THAT(Messages(kEmail), SizeIs(4));
  EXPECT_THAT(Spool(), ElementsAre("000003.D", "000003.X"));
}

TEST_F(ImportTest, TheSwapShellShowsAFailingDecompressor) {
  // The command exits before it unpacks anything, so nothing is posted and the job stays for
  // another run.
  board->AddSettings({"EMSSHELL=y", "COMPRESS=exit 3;"});
  board->ReceiveNews({Article("a.b", "One")});
  EXPECT_EQ(Import(), 0);
  EXPECT_EQ(fake->Row(3), "Program Error: 3");
  EXPECT_THAT(Spool(), SizeIs(2));
}

TEST_F(ImportTest, TheDecompressorLogSaysNothingOfTheJobBefore) {
  board->AddSettings({"COMPRESSLOG=COMP.LOG", "COMPRESS=gzip -d"});
  // Carries the mark of a compressed batch but cannot be unpacked. The entry for the second job
  // must show the standing "UnPacking." and nothing of what gzip said here.
  board->Receive("rnews", "#! cunbatch\nnot compressed");
  board->ReceiveNews({Article("a.b", "One")});
  EXPECT_EQ(Import(), 0);
  EXPECT_THAT(board->Read("COMP.LOG"),
              EndsWith(DosText({"000002.D", "UnPacking.", std::string(78, '-')})));
}

// The decompressor holds the run up until the test has pressed its key.
TEST_F(ImportTest, TheThreeKeysAndTheSignalKeysInARealTerminal) {
  // There are two jobs of two articles. Escape and ALT-X stop before anything is posted, but only
  // ALT-X still writes the logs. ALT-N and the two signal keys let the current batch finish and
  // leave the second job in the spool.
  const struct {
    const char *key, *shown;
    size_t posted;
    bool logs;
  } cases[] = {{"Escape", "ABORT", 0, false},
               {"M-x", "Processing Completed", 0, true},
               {"M-n", "Exit Pending", 2, true},
               {"C-c", "Exit Pending", 2, true},
               {"C-\\", "Exit Pending", 2, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    Reset();
    // Reading the named pipe blocks the decompressor until someone opens it for writing.
    board->AddSettings({"POSTLOG=POST.LOG", "COMPRESS=cat GATE; gzip -d"});
    for (int i = 0; i < 2; ++i) board->ReceiveNews({Article("a.b", "One"), Article("a.b", "Two")});
    Shell("mkfifo GATE");
    const Tmux tmux(board->root(), "QuillIn");
    const Strings rows = tmux.WaitFor("UnPacking.");
    EXPECT_EQ(rows[10],
              "┌───┤<ESC>=Abort Now ALT-X=Graceful Shutdown ALT-N=Exit at end of batch├──────┐");
    EXPECT_THAT(tmux.ColouredRow(1), HasSubstr("\033[93m\033[44mQuill IN"));
    tmux.Send({c.key});
    tmux.WaitFor("UnPacking.");  // By its answer tmux has passed the key on.
    // Opening and closing the pipe gives cat its end of file. The open itself blocks while nobody
    // reads, hence the time limit. It is done once, so a run that went on to the second job would
    // hang.
    Shell("timeout 30 sh -c ': >GATE'");
    EXPECT_EQ(tmux.ExitStatus(), 0);
    EXPECT_THAT(tmux.WaitFor(c.shown)[1], HasSubstr("Quill IN"));
    EXPECT_THAT(Messages(kNews), SizeIs(c.posted));
    EXPECT_THAT(Spool(), SizeIs(c.posted == 0 ? 4 : 2));
    EXPECT_EQ(board->Has("POST.LOG"), c.logs);
  }
}

}  // namespace
}  // namespace quill::test
