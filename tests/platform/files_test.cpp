// DOS paths on the host's file system, replacing files, undoing writes and running children.
// All of it runs against real files.
#include <filesystem>

#include "platform/code_page.h"
#include "platform/dos_path.h"
#include "platform/undo_log.h"
#include "tests/support/board_test.h"

namespace quill::test {
namespace {

namespace fs = std::filesystem;
using FilesTest = BoardTest;

TEST_F(FilesTest, ResolvesDosPaths) {
  Shell(
      "mkdir -p d/Mixed my.bbs.; cd d; touch Mixed/lower.txt Mixed/both Mixed/BOTH longname.tex "
      "A.X");
  const std::string root = board->root().string();
  FileSystem files(root, {{{"QUILL_DRIVE_D", root + "/d"}}});
  // Under a drive letter, a name is cut to 8.3 and found in any case, and a new name comes out in
  // upper case, as BRAND-NE.TEX. A path without a drive letter is not cut. Going up with .. stops
  // at the root of the drive.
  const std::pair<std::string, std::string> cases[] = {
      {R"(d:\MIXED\LOWER.TXT)", "/d/Mixed/lower.txt"},
      {R"(D:/mixed\both)", "/d/Mixed/both"},  // The exact spelling first.
      {R"(D:\Mixed\BOTH.)", "/d/Mixed/BOTH"},
      {R"(D:\longnamesake.text)", "/d/longname.tex"},
      {root + "/d/longnamesake.text", "/d/longnamesake.text"},  // A host path is never cut.
      {R"(D:\A.X.D)", "/d/A.X.D"},  // Not cut to the name of another file.
      {R"(D:\..\..\Mixed\..\a.x)", "/d/A.X"},
      {R"(D:\brand-new-name.text)", "/d/BRAND-NE.TEX"},
      {root + "/my.bbs./new", "/my.bbs./new"},
      {R"(\intro)", "/INTRO"},
      {"brand-new-name.text", "/BRAND-NEW-NAME.TEXT"},
      {root + R"(/D\MIXED/brand-new-name.text)", "/d/Mixed/brand-new-name.text"},
  };
  for (const auto& [path, host_path] : cases) {
    EXPECT_EQ(OrAbort(files.HostPath(path)), root + host_path) << path;
  }
  EXPECT_FALSE(files.IsDriveReady(R"(E:\X)"));
  EXPECT_FALSE(files.HostPath("").ok());
  // The explicit length keeps the NUL and the B in the string, so the path has to be refused, not
  // cut short.
  EXPECT_FALSE(files.HostPath(std::string("A\0B", 3)).ok());
}

TEST_F(FilesTest, FindsANameItHasJustMadeInAnyCase) {
  const std::string root = board->root().string();
  // Looking first matters: a directory listing remembered from this call would hide the file made
  // next.
  EXPECT_FALSE(OrAbort(fake->files.FileFound("NEW.TXT")));
  OrAbort(fake->files.WriteFile(root + "/New.txt", "x"));
  EXPECT_TRUE(OrAbort(fake->files.FileFound("NEW.TXT")));
}

TEST(DosPathTest, MatchesNameAndExtensionApart) {
  EXPECT_TRUE(MatchesPattern("0a12.x", "*.X"));
  EXPECT_TRUE(MatchesPattern("HUB", "*.*"));
  EXPECT_TRUE(MatchesPattern("AB.C", "A??.?"));
  EXPECT_FALSE(MatchesPattern("0001.XQT", "*.X"));
  EXPECT_FALSE(MatchesPattern("A.B", "*"));
}

TEST_F(FilesTest, APrinterIsNeverCreated) {
  const std::string device = (board->root() / "lp").string();
  FileSystem& files = NewMachine({{{"QUILL_LPT2", device}}}).files;
  EXPECT_FALSE(files.WriteFile("LPT2", "x").ok());
  EXPECT_FALSE(board->Has("lp"));
  board->Write("lp", "");
  OrAbort(files.WriteFile("lpt2:", "page"));
  EXPECT_EQ(board->Read("lp"), "page");
}

TEST_F(FilesTest, ReplacingIsAllOrNothingAndKeepsPermissions) {
  board->Write("etc/Static", "old");
  board->Write("etc/QUILL.$$$", "not this file's draft");
  const fs::perms permissions = fs::perms::owner_read | fs::perms::owner_write;
  fs::permissions(board->root() / "etc/Static", permissions);
  // Fails the first write, then the second, and so on until a round has no write left to fail. In
  // each round the file is whole, old or new, and success is reported exactly when nothing failed.
  for (int nth = 1;; ++nth) {
    NewMachine().FailWrite(nth);
    const bool replaced = fake->files.ReplaceFile(R"(ETC\STATIC.)", "new").ok();
    EXPECT_EQ(board->Read("etc/Static"), replaced ? "new" : "old");
    EXPECT_THAT(board->List("etc"), ElementsAre("QUILL.$$$", "Static"));
    ASSERT_NE(replaced, fake->write_failed);
    if (replaced) break;
  }
  EXPECT_EQ(fs::status(board->root() / "etc/Static").permissions(), permissions);
}

TEST_F(FilesTest, UndoLogRestoresBytesAndSize) {
  board->Write("F", "0123456789");
  File file = OrAbort(fake->files.Open("F", OpenMode::kUpdate));
  {
    UndoLog log;
    OrAbort(log.WriteAt(file, 8, "abcd"));
    // Overlaps the first write at byte 8. Undone oldest first, that byte would end as the a saved
    // here; newest first, it ends as 8. The third write takes the size to 23, which has to go back
    // to 10.
    OrAbort(log.WriteAt(file, 6, "xyz"));
    OrAbort(log.WriteAt(file, 20, "far"));
  }
  EXPECT_EQ(board->Read("F"), "0123456789");
}

TEST(ProcessTest, AFileNameIsNeverReadByTheShell) {
  // cat ends at once because the child's input is empty, and the name reaches printf as one
  // argument.
  const ChildOutcome child = OrAbort(RunShellCommand("cat; printf '[%s]'", "a b; exit 3 $(id)"));
  EXPECT_EQ(child.output, "[a b; exit 3 $(id)]");
  EXPECT_EQ(child.exit_status, 0);
  // A child killed by signal 9 counts as 128 + 9.
  EXPECT_EQ(OrAbort(RunShellCommand("kill -9 $$; :", "")).exit_status, 137);
  EXPECT_FALSE(RunChild({"no-such-program-here"}).ok());
}

TEST(CodePageTest, NoCellIsShownAsAControlCode) {
  for (int code = 0; code < 256; ++code) {
    const char32_t glyph = ToUnicode(static_cast<char>(code));
    // Leaves out 0x7F and the range 0x80 to 0xA0, which has the second set of control codes and
    // the no-break space.
    EXPECT_TRUE((glyph >= 0x20 && glyph < 0x7F) || glyph > 0xA0) << code;
    EXPECT_FALSE(IsControl(ToAscii(static_cast<char>(code)))) << code;
  }
  EXPECT_EQ(FromUnicode(U'é'), '\x82');
}

}  // namespace
}  // namespace quill::test
