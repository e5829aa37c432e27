// The newsgroup editor, driven by scripted keys and once in a real terminal.
// After every run an independent reader must find a key for exactly the active rows.
#include <filesystem>

#include "grpedit/editor.h"
#include "shared/text.h"
#include "shared/text_file.h"
#include "tests/support/board_test.h"
#include "tests/support/tmux.h"

namespace quill::test {
namespace {

using namespace keys;

class GrpEditTest : public BoardTest {
 protected:
  GrpEditTest() { board->AddConference(3, "a.b", {.arc_flag = "5", .arc_prefix = "AB"}); }

  void Edit(int status = 0) {
    // The q ends the run, and stop would mean that the scripted keys ran out first. Tests that
    // leave by Esc or by a signal call Run themselves.
    EXPECT_EQ(fake->Type("q").Run(grpedit::EditNewsgroups), status);
    EXPECT_FALSE(fake->stop) << "The editor was left waiting for a key";
    ExpectIndexMatchesTable();
  }
  // The active rows.
  std::string Dump(std::string_view fields) const {
    // dbf_dump skips deleted rows. Blanks are taken out, so that padding does not matter.
    return StripChars(Shell(Concat("dbf_dump --fields ", fields, " QUILL.DBF")).output, " ");
  }
  std::string RecordNumberShown() const { return std::string(Slice(fake->Row(6), 49)); }
};

TEST_F(GrpEditTest, StepsGoesToAndSearches) {
  // There are three rows, and tones counts the bells for a step or number refused. 2.6 is rounded
  // to 3; 4 is past the end, so the row stays as it was.
  const struct {
    const char* keys;
    char row;
    int tones = 0;
  } cases[] = {{"p", '1', 1},          {"n+\r", '3', 1},    {"NN-x", '2'},
               {"#2.6\r", '3'},        {"n#4\r", '2', 1},   {"#abc\r", '1', 1},
               {"sMSGS\\c\ryxn", '2'}, {"sconf\ryyy", '3'}, {"nsnothing\r", '2'}};
  for (const auto& c : cases) {
    NewMachine().Type(c.keys);
    Edit();
    EXPECT_EQ(RecordNumberShown(), Concat("Active Record     ", c.row, " of     3")) << c.keys;
    EXPECT_EQ(fake->bells, c.tones) << c.keys;
  }
}

TEST_F(GrpEditTest, TypingPastTheEndOfAPromptIsNoCommand) {
  for (const char* prompt : {"f", "r3", "s"}) {
    NewMachine().Type(prompt).Type(std::string(50, 'd')).Press(kEnter).Press(kEsc);
    EXPECT_EQ(fake->Run(grpedit::EditNewsgroups), 0);
    EXPECT_EQ(Dump("CONFNUM"), "1\n2\n3\n") << prompt;
  }
}

TEST_F(GrpEditTest, ShowsRecordNumbersAbove9999Whole) {
  std::string active;
  for (int i = 4; i <= 10'005; ++i) active += Concat("g.", i, " 1 1 y\n");
  board->Write("ACTIVE", active);
  EXPECT_EQ(fake->Type("factive\r\r#10004\rq").Run(grpedit::EditNewsgroups), 0);
  EXPECT_EQ(RecordNumberShown(), "Active Record  10004 of 10005");
}

TEST_F(GrpEditTest, AddsRowsThatInheritTheArchiveFields) {
  // F1 opens the help in the middle of the entry, which must keep what was typed. An x under
  // Moderated is stored as N with its moderator kept; the row that skips that field loses its
  // moderator.
  fake->Type("nna7\tNew.Group\tx\tkept@x").Press(kF1).Press(kF2);
  fake->Type("8\tother\t\tdropped@x")
      .Press(kF2)
      .Type("9\tA.B")
      .Press(kF2)
      .Type("unsaved")
      .Press(kPageUp);
  Edit();
  EXPECT_THAT(Dump("CONFNUM,NEWSGROUP,MODERATED,MODERATOR,CONFPATH,ARCFLAG,ARCPREFIX"),
              EndsWith("CONF3:5:AB\n7:New.Group:N:kept@x::5:AB\n8:other:N:::5:AB\n"));
  // The refused duplicate is in the table, but marked as deleted, so it counts among the 6 rows.
  // PgUp dropped the entry typed after it.
  EXPECT_THAT(board->Read("QUILL.DBF"), HasSubstr("*    9A.B "));
  EXPECT_NE(fake->FrameShowing("duplicate newsgroup.  Delete old entry first!"), nullptr);
  EXPECT_EQ(RecordNumberShown(), "Active Record     2 of     6");
}

TEST_F(GrpEditTest, EditsDeletesAndUndeletes) {
  fake->Type("nne45\tA\ty").Press(kF2).Type("e\tnever").Press(kEsc).Type("dd");
  Edit();
  EXPECT_EQ(RecordNumberShown(), "Deleted Record    3 of     3");

  NewMachine().Type("e\ta.b ").Press(kF2).Type("s*\rnu");  // Row 1 takes the name.
  Edit();
  EXPECT_NE(fake->FrameShowing("Edit this entry first!"), nullptr);

  // Row 3 cannot come back while row 1 has its name. Once row 1 is deleted it can, as the last
  // dump shows.
  NewMachine().Type("nne").Press(kF2).Type("ppdnu");
  Edit();
  EXPECT_NE(fake->FrameShowing("with deleted status.  Delete dupe newsgroup"), nullptr);
  EXPECT_EQ(Dump("CONFNUM,NEWSGROUP,MODERATED"), "2:email:N\n45:A.b:Y\n");
}

TEST_F(GrpEditTest, HelpComesFromTheFieldsPage) {
  fake->Type("e").Press(kF1).Type(" ").Press(kEsc);
  Edit();
  EXPECT_FALSE(board->Has("GRPED.HLP"));

  Shell("cp '" QUILL_BUILD_DIR "/share/quill/GRPED.HLP' .");
  // Up from the first field goes round to the last, so three steps reach the third from the end,
  // Archive Flag.
  NewMachine().Type("e").Press(kUp, 3).Press(kF1).Type(" ").Press(kEsc);
  Edit();
  const Frame* const help = fake->FrameShowing(" Quill GrpEdit Help ");
  ASSERT_NE(help, nullptr);
  // The literal is split since A is a hex digit and would be read as part of \xBA. O is none, so
  // the next one needs no split.
  EXPECT_THAT(RowText(*help, 6), HasSubstr("\xBA"
                                           "Archive Flag:"));
  EXPECT_THAT(RowText(*help, 17), HasSubstr("\xBAOversized:"));
  EXPECT_EQ(help->at({22, 54}), (Cell{'\xBC', 27}));
}

TEST_F(GrpEditTest, ImportsAnActiveFile) {
  const std::string long_name = "x." + std::string(30, 'y');
  // Left out are names already there, whatever their case, junk2, a group with the flag n and the
  // empty line. The typed 1x00 counts as 100, the first number given out; the second import adds
  // nothing.
  board->Write("active",
               Concat("comp.lang.c 9 1 y\nA.B 1 1 y\njunk2 1 1 y\nno.post 1 1 n\n\n",
                      " comp.std.c\t1\t1\tm \r\ncomp.lang.c 1 1 m\n", long_name, " 1 1 m\n"));
  fake->Type("fact*\ractive\r1x00\r").Type("factive\r\r").Type("f").Press(kEsc);
  Edit();
  EXPECT_NE(fake->FrameShowing("Sorry, I can't find that file."), nullptr);
  EXPECT_THAT(
      Dump("CONFNUM,NEWSGROUP,MODERATED,MODERATOR"),
      EndsWith(Concat(
          "3:a.b:N:\n100:comp.lang.c:N:\n101:comp.std.c:Y:comp-std-c@moderators.isc.org\n102:",
          long_name, ":Y:\n")));
}

TEST_F(GrpEditTest, ImportsConferenceNamesAtTheFilesRecordSize) {
  // The first two bytes give the record size, low byte first: 0x58 + 2 * 256 = 600. Records count
  // conferences from 0, so Name0 belongs to no row, and row 3, past the end, keeps its fields.
  std::string cnames = Concat('\x58', '\x02');  // 600 bytes a record.
  for (int i = 0; i < 3; ++i) {
    cnames += FitLeft(Concat(FitLeft(Concat("Name", i), 27), "D:\\M", i), 600);
  }
  board->Write("PCB/cnames.@@@", cnames);
  fake->Type("c\r").Type("cc:\\pcb\r");
  Edit();
  EXPECT_NE(fake->FrameShowing(R"(ERROR - File Not Found:\CNAMES.@@@)"), nullptr);
  EXPECT_EQ(Dump("CONFNAME,CONFPATH"), "Name1:D:\\M1\nName2:D:\\M2\nA.B:C:\\PCB\\MSGS\\CONF3\n");

  // After the 2 bytes of the size only 98 are left, less than one record.
  board->Write("PCB/cnames.@@@", cnames.substr(0, 100));
  NewMachine().Type("cc:\\pcb\r");
  Edit();
  EXPECT_THAT(fake->reports, HasSubstr("holds no conference record"));
}

TEST_F(GrpEditTest, ImportingConferenceNamesMindsNoStaleIndex) {
  Shell("sed -i s/junk/a.b\\ / QUILL.DBF");  // Row 1 now has the name whose key leads to row 3.
  const std::string index = board->Read("NEWSGRP.NDX");
  // Run is called directly because the check in Edit would fail on the index, which is stale on
  // purpose.
  EXPECT_EQ(fake->Type("cpcb\\main\rq").Run(grpedit::EditNewsgroups), 0);
  EXPECT_EQ(Dump("CONFNUM"), "1\n2\n3\n");
  EXPECT_EQ(board->Read("NEWSGRP.NDX"), index);
}

TEST_F(GrpEditTest, ReportsInPagesOf52Rows) {
  // With row 1 deleted, rows 2 to 53 fill the first page of 52 and row 54 stands alone on the
  // second.
  for (int i = 4; i <= 54; ++i) {
    board->AddConference(i, Concat(i, std::string(i == 54 ? 38 : 29, 'g')));
  }
  // A hard link is the index under another name, so comparing paths would not show that a report
  // written there would replace it.
  Shell("ln NEWSGRP.NDX LINK");
  NewMachine({{{"QUILL_LPT1", (board->root() / "no-printer").string()}}})
      .Type(Concat("drx1r3quill.dbf\rr3pcb\\..\\quill.dbf\rr3link\rr3", board->root().string(),
                   std::string(40, '/'), "list.txt\r"));
  Edit();
  EXPECT_NE(fake->FrameShowing("ERROR - "), nullptr);

  const std::string title = "Quill Conference/Newsgroup Crossreference Report";
  const std::string rule(79, '=');
  const std::string columns =
      DosText({rule, "Conf  Newsgroup                     Moderated?    Path", rule});
  const std::string report = board->Read("LIST.TXT");
  EXPECT_THAT(report,
              StartsWith(Concat("\r\n", Blanks(16), title, "\r\n", Blanks(20),
                                "Generated:14:05:09 03-07-2026\r\n", columns, "    2  email",
                                Blanks(26), 'N', Blanks(13), "C:\\PCB\\MSGS\\CONF2\r\n")));
  EXPECT_THAT(report,
              EndsWith(Concat("gN", Blanks(13), "C:\\PCB\\MSGS\\CONF53\r\n\f\r\n\r\n", Blanks(24),
                              title, "\r\n", columns, "   54  54", std::string(38, 'g'), " N",
                              Blanks(13), "C:\\PCB\\MSGS\\CONF54\r\n\f\r\n")));
}

TEST_F(GrpEditTest, WritesIntroFilesPastOneThatFails) {
  fake->Type("a4\tbad\t\t\t\t\tE:\\X\\Y")
      .Press(kF2)
      .Type("5\tnopath")
      .Press(kF2)
      .Press(kEsc)
      .Type("g");
  Edit();
  // 77 and two corners make 79 columns. In the middle row 5 + 17 + 3 + 52 is 77 as well, as the @X
  // codes take no room. The first three rows share this directory, and the last one written stays.
  const std::string edge(77, '\xCD');
  EXPECT_EQ(board->Read("PCB/MSGS/INTRO"),
            DosText({"@X0D\xC9" + edge + "\xBB",
                     "@X0D\xBA     @X0EUsenet Newsgroup:@X0Fa.b@X0D" + Blanks(52) + "\xBA",
                     "@X0D\xC8" + edge + "\xBC"}));
  EXPECT_THAT(board->Read("INTRO"), HasSubstr("nopath"));
  EXPECT_NE(fake->FrameShowing("Drive not ready"), nullptr);
}

TEST_F(GrpEditTest, NeitherIntroNorReportReplacesABase) {
  Shell("sed -i s/CONF3/intro/ QUILL.DBF; mv PCB/MSGS/CONF3 PCB/MSGS/INTRO");
  fake->Type("gr3pcb\\msgs\\intro\r");
  Edit();
  EXPECT_EQ(board->Read("PCB/MSGS/INTRO"), MessageBaseHeader{}.Encode());
  // Three rows share the directory, so g is refused three times, and the report once.
  EXPECT_EQ(CountMatches(fake->reports, "INTRO: This is a message base"), 4);
}

TEST_F(GrpEditTest, AFailedTableStepShowsTheStatusBoxAndEndsWith255) {
  board->Write("ACTIVE", "x.y 1 1 y\n");
  // Deleting a row writes the index first and the record second. When write 2 fails the key must
  // be put back, or the check in Edit would find an active row without a key. Enter closes the
  // status box.
  const struct {
    const char* keys;
    int failing_write;
    const char* procedure;
  } cases[] = {{"d", 1, "Procedure:DelDBF & DeleteKEY"},
               {"d", 2, "Procedure:DelDBF & PutRec"},
               {"factive\r\r", 3, "Procedure:ImportActive & Addkey"},
               {"cpcb\\main\r", 1, "Procedure:ImportCNames & PutRec"},
               {"dpuq", 5, "Procedure:EndOfAll & CloseDBF"}};
  for (const auto& c : cases) {
    NewMachine().Type(c.keys).Press(kEnter).FailWrite(c.failing_write);
    Edit(255);
    EXPECT_NE(fake->FrameShowing(c.procedure), nullptr) << c.procedure;
    EXPECT_THAT(fake->reports, HasSubstr("No space"));
  }
  std::filesystem::remove(board->root() / "NEWSGRP.NDX");
  EXPECT_EQ(NewMachine().Press(kEnter).Run(grpedit::EditNewsgroups), 255);
  EXPECT_NE(fake->FrameShowing("Procedure:OpenNDX"), nullptr);
}

TEST_F(GrpEditTest, ASignalSavesNothing) {
  const std::string before = board->Read("QUILL.DBF");
  // The keys run out in the middle of an entry or a prompt, which the fake answers as a signal
  // would.
  for (const char* keys : {"e\tchanged", "a1\tnew", "r3REPORT"}) {
    EXPECT_EQ(NewMachine().Type(keys).Run(grpedit::EditNewsgroups), 0);
  }
  EXPECT_EQ(board->Read("QUILL.DBF"), before);
  EXPECT_FALSE(board->Has("REPORT"));
}

TEST_F(GrpEditTest, InARealTerminal) {
  EXPECT_EQ(Shell("GrpEdit").output, "GrpEdit: This program needs a terminal\n");
  const Tmux tmux(board->root(), "GrpEdit");
  const Strings rows = tmux.WaitFor("Previous Record");
  EXPECT_EQ(rows[2], Concat("│", Blanks(27), "Quill Grp Edit - 1.00", Blanks(29), "│"));
  EXPECT_EQ(rows[6],
            "PC Board Conference Number:     1                Active Record     1 of     3");
  EXPECT_EQ(rows[22],
            " [R]eport      [S]earch        [U]ndelete                         [#] Goto Rec#");
  EXPECT_THAT(tmux.ColouredRow(20), HasSubstr("[\033[96mA\033[97m]dd"));

  // NPage, KP+ and PPage lead to record 2, BTab and Up to the archive prefix. BSpace takes back
  // the x, IC turns on inserting, so Z goes before é, and F12 and the Meta keys must type nothing.
  tmux.Send({"NPage", "KP+", "PPage", "e", "BTab", "Up", "é", "x", "BSpace", "Home", "IC", "Z",
             "F12", "M-BSpace", "M-.", "M-é", "M-Left", "F2"});
  tmux.WaitFor("Archive Prefix            : Zé\n");
  tmux.Resize(40, 10);
  tmux.Resize(80, 24);
  tmux.WaitFor("[PgUp] Previous Record");
  tmux.Send({"Escape"});
  EXPECT_EQ(tmux.ExitStatus(), 0);
  EXPECT_THAT(tmux.WaitFor("Previous Record")[7], HasSubstr("email"));
  // é is stored as the byte 0x82 of the DOS code page.
  EXPECT_THAT(board->Read("QUILL.DBF"), HasSubstr(" Z\x82    "));
}

}  // namespace
}  // namespace quill::test
