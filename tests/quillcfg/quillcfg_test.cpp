// The settings editor, driven by scripted keys, and once in a real terminal as a new user would.
// What it must not do is lose a line that the operator wrote.

#include "quillcfg/editor.h"
#include "quillcfg/help_pages.h"
#include "quillcfg/settings_form.h"
#include "shared/text_file.h"
#include "tests/support/board_test.h"
#include "tests/support/tmux.h"

namespace quill::test {
namespace {

using namespace keys;

class QuillCfgTest : public BoardTest {
 protected:
  // Saves, and answers No to every question.
  int Save() { return fake->Press(kF2).Press(kEsc, 8).Run(cfg::EditSettings); }
};

TEST(HelpPagesTest, EveryFieldHasAPageThatFitsTheWindow) {
  for (size_t i = 0; i < cfg::kFieldCount; ++i) {
    const Lines page = cfg::HelpPage(i);
    EXPECT_THAT(UpperCase(page.at(0)), StartsWith("PARAMETER: "));
    EXPECT_LE(page.size(), 15) << page[0];
    for (const std::string_view line : page) EXPECT_LE(line.size(), 40) << line;
  }
}

TEST_F(QuillCfgTest, MergesTheFormIntoTheFile) {
  const std::string organization(100, 'o');
  const std::string old_text = DosText(
      {"; HOST=comment", "host = abc", "CNAMES=a", "CNAME=b", "KEEPLINES=3", "KEEP=X-Mine:", "",
       "KEEP=From:", "pcbmaxblocks = 99", "ORGANIZATION=" + organization, "DOMAIN=gone",
       "bangdomain=y", "BATCHLIMIT=x", "NOSTRIP=Yes"});
  board->Write("QUILL.INI", old_text);
  // The keys put X over the first letter of HOST, delete the four letters of DOMAIN and tick Path:
  // in the header window. Three fields up from DOMAIN leads past the first field and round to the
  // last, SIG4.
  fake->Type("\tX\t").Press(kDelete, 4).Press(kF3).Type(" \r").Press(kUp, 3).Type("last line");
  EXPECT_EQ(Save(), 0);
  EXPECT_EQ(board->Read("OLDQUILL.INI"), old_text);
  // Lines keep their places, and settings that had none are added behind them. The later CNAME=b
  // wins and goes into both lines, the emptied DOMAIN loses its line, and pcbmaxblocks stays as it
  // was written. The KEEP lines are taken out and written anew at the end, the form's own headers
  // before X-Mine:, with their number recounted: 3.
  EXPECT_EQ(board->Read("QUILL.INI"), DosText({"; HOST=comment",
                                               "HOST=Xbc",
                                               "CNAMES=b",
                                               "CNAMES=b",
                                               "",
                                               "pcbmaxblocks = 99",
                                               "ORGANIZATION=" + organization,
                                               "BANGDOMAIN=Y",
                                               "BATCHLIMIT=0",
                                               "NOSTRIP=N",
                                               "SYSOP=Your Name",
                                               "MAILHOST=emailsite",
                                               "NEWSHOST=newssite",
                                               "COMPRESS=comp430d -dv",
                                               "DEFAULTDIST=world",
                                               R"(SPOOL=C:\SPOOL)",
                                               R"(WORKDIR=C:\QLTEMP)",
                                               "SUBDOMAIN=N",
                                               "FOURDIGIT=Y",
                                               "TZOFFSET=-0500",
                                               "SEPERATOR=.",
                                               "SIG4=last line",
                                               "KEEPLINES= 3",
                                               "KEEP=Path:",
                                               "KEEP=From:",
                                               "KEEP=X-Mine:"}));
  // Answering No leaves the directory and STATIC unmade, and no draft remains after a save that
  // worked.
  EXPECT_FALSE(board->Has("QUILL") || board->Has("STATIC") || board->Has("QUILL.NEW"));
}

TEST_F(QuillCfgTest, EscOrASignalWritesNothing) {
  const Strings before = board->List(".");
  EXPECT_EQ(NewMachine().Type("x").Press(kEsc).Run(cfg::EditSettings), 0);
  EXPECT_EQ(NewMachine().Press(kF3).Press(kEsc).Press(kF2).Run(cfg::EditSettings), 0);
  // No key ends this run: the script runs out while the help page is open.
  EXPECT_EQ(NewMachine().Press(kTab, 20).Press(kF1).Run(cfg::EditSettings), 0);
  ASSERT_NE(fake->FrameShowing("Parameter: BATCHLIMIT"), nullptr);
  EXPECT_EQ(fake->FrameShowing("Parameter: BATCHLIMIT")->at({6, 37}), (Cell{'P', 30}));
  EXPECT_EQ(board->List("."), before);
}

TEST_F(QuillCfgTest, KeepsTheTransportsFileInStep) {
  const std::string old_text =
      "# spool : x\nUU.DRIVER:Native\n waffle : y\nuucpname:old\nuu.public : C:\\PCB\nplain\n";
  // The comment, the indented key and the line without a colon are kept as they are, so waffle is
  // added at the end although an indented waffle stands above. The host's name replaces the old
  // uucpname. Line ends become CR LF throughout.
  const std::string merged =
      DosText({"# spool : x", "uu.driver : native", " waffle : y", "uucpname : mybbs",
               R"(uu.public : C:\PCB)", "plain", R"(waffle : C:\QUILL)", R"(spool : C:\SPOOL)"});
  board->Write("W/static", old_text);
  NewMachine({{{"WAFFLE", R"(C:\W\STATIC)"}}});
  EXPECT_EQ(Save(), 0);
  EXPECT_EQ(board->Read("W/static"), merged);

  // A path on a drive that is not there must not make the save fail.
  NewMachine({{{"WAFFLE", R"(E:\NOT\THERE\YET)"}}});
  EXPECT_EQ(Save(), 0);

  board->Write("STATIC", old_text);
  NewMachine();
  EXPECT_EQ(Save(), 0);
  EXPECT_EQ(board->Read("STATIC"), merged);
  EXPECT_FALSE(board->Has("NEWSTAT.$$$"));
}

TEST_F(QuillCfgTest, SavesThroughLinksAgainAndAgainButNeverOverAReadOnlyStatic) {
  Shell("mkdir REAL; : >STATIC; chmod 440 QUILL.INI; chmod 660 STATIC");
  Shell("mv QUILL.INI STATIC REAL; ln -s REAL/* .; chown 4321:4321 REAL/*");  // If we are root.
  // Read back, not assumed, because chown to another user works for root alone.
  const std::string owners = Shell("stat -c %u:%g REAL/*").output;
  // The second round has to replace the OLDQUILL.INI that the first one left. The first letter of
  // the host goes from m to x to y.
  for (const char* name : {"x", "y"}) {
    NewMachine().Type("\t").Type(name);
    EXPECT_EQ(Save(), 0);
  }
  EXPECT_THAT(board->Read("REAL/QUILL.INI"), HasSubstr("HOST=yybbs"));
  EXPECT_THAT(board->Read("REAL/STATIC"), HasSubstr("uucpname : yybbs"));
  EXPECT_EQ(Shell("stat -c %a REAL/* OLDQUILL.INI").output, "440\n660\n640\n");
  EXPECT_EQ(Shell("stat -c %u:%g REAL/*").output, owners);

  Shell("chmod 440 STATIC");
  NewMachine().Type("\tz");
  // Mode bits do not stop root from writing, so the editor cannot rely on a failing open to refuse
  // here. The new text is kept in NEWSTAT.$$$.
  EXPECT_EQ(Save(), 255);
  EXPECT_THAT(board->Read("REAL/STATIC"), HasSubstr("uucpname : yybbs"));
  EXPECT_THAT(board->Read("NEWSTAT.$$$"), HasSubstr("uucpname : zybbs"));
}

TEST_F(QuillCfgTest, ADirectoryThatCannotBeMadeEndsTheEditor) {
  board->AddSettings({R"(WORKDIR=C:\NO\SUCH)"});
  EXPECT_EQ(fake->Press(kF2).Type("y\r").Run(cfg::EditSettings), 255);
  EXPECT_NE(fake->FrameShowing(R"(Directory C:\NO\SUCH does not exist.  Create it?)"), nullptr);
  EXPECT_NE(fake->FrameShowing("Error - Directory not created"), nullptr);
  EXPECT_TRUE(board->Has("OLDQUILL.INI"));
}

TEST_F(QuillCfgTest, WhicheverWriteFailsBothFilesAreWhole) {
  std::string reports;
  int nth = 0;
  // Each round starts from a fresh board and fails one write later, until none fails.
  do {
    Reset();
    board->Write("STATIC", "old\r\n");
    const std::string before = board->Read("QUILL.INI");
    fake->FailWrite(++nth);
    const int status = Save();
    EXPECT_EQ(status, fake->write_failed ? 255 : 0);
    EXPECT_THAT(board->Read("QUILL.INI"),
                ::testing::AnyOf(before, EndsWith("KEEP=Newsgroups:\r\n")));
    // STATIC is new only in the round without a failure, so no write that can fail may come after
    // its replacement.
    EXPECT_EQ(board->Read("STATIC") == "old\r\n", fake->write_failed);
    if (fake->FrameShowing("Unable to create:") != nullptr) {
      EXPECT_THAT(board->Read("NEWSTAT.$$$"), EndsWith("SPOOL\r\n"));
      reports += "box\n";
    }
    // Collected over the rounds, because the test does not fix which write leads to which message.
    reports += fake->reports;
  } while (fake->write_failed);
  EXPECT_THAT(reports, HasSubstr("QUILL.NEW: Holds the new settings"));
  EXPECT_THAT(reports, HasSubstr("box\n"));
}

TEST_F(QuillCfgTest, ANewUsersFirstSaveSuitsTheOtherPrograms) {
  // The * does not match names that begin with a dot, so the message bases survive the cleaning
  // and can be put back below.
  Shell("mv PCB .PCB; rm -r *");
  const Tmux tmux(board->root(), "QuillCfg");
  const Strings rows = tmux.WaitFor("Your Tagline");
  EXPECT_EQ(rows[1], Blanks(23) + "QuillCfg for Quill - Version 1.00");
  EXPECT_EQ(rows[3],
            "────┤F1 - Help├────┤F2 - Save├────┤F3 - News Headers├─┤ESC - Quit w/o Saving├─");
  EXPECT_EQ(rows[10],
            R"(   Quill Dir:C:\QUILL                  Cnames File :C:\PCB\MAIN\CNAMES.@@@)");
  tmux.Send({"F3"});
  EXPECT_THAT(tmux.WaitFor("Lines:")[7], HasSubstr("║ √ Subject:"));
  EXPECT_THAT(tmux.ColouredRow(3), StartsWith("\033[93m\033[41m─"));
  tmux.Send({"Enter", "F2", "yyyyy"});
  tmux.WaitFor("Create STATIC in current directory?");
  tmux.Send({"Enter"});
  EXPECT_EQ(tmux.ExitStatus(), 0);
  EXPECT_EQ(board->Read("STATIC"),
            DosText({"uucpname : bbsname", "uu.driver : fossil", R"(waffle : C:\QUILL)"}));
  EXPECT_FALSE(board->Has("OLDQUILL.INI"));

  // The hard links make EMAIL and CONF2 one file, so a message added in place under either name is
  // in both. JUNK is a separate copy.
  Shell("mv .PCB PCB; mkdir SPOOL/HUB; cp '" QUILL_BUILD_DIR
        "'/share/quill/* .; cd PCB/MSGS;"
        "cp CONF1 JUNK; cp CONF1.IDX JUNK.IDX; ln CONF2 EMAIL; ln CONF2.IDX EMAIL.IDX");
  board->ReceiveNews({Article("a.b", "First")});
  EXPECT_EQ(Shell("QuillIn && QuillOut && grep -c First PCB/MSGS/JUNK").output, "1\n");
  board->Leave(kEmail, {.to = "a@x"});
  EXPECT_EQ(Shell("QuillOut").exit_status, 2);
  // The host emailsite is cut to eight letters for its directory.
  EXPECT_THAT(board->List("SPOOL/EMAILSIT"), SizeIs(3));
}

}  // namespace
}  // namespace quill::test
