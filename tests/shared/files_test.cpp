// The shared files: settings, text files, queries, sequence files, the e-mail log and the table.
// What they write is compared byte for byte.
#include "shared/email_log.h"
#include "shared/file_queries.h"
#include "shared/sequence_file.h"
#include "shared/settings.h"
#include "shared/text_file.h"
#include "tests/support/board_test.h"

namespace quill::test {
namespace {

using SharedFilesTest = BoardTest;

TEST(SettingsTest, GrammarSynonymsAndLastLineWins) {
  // Blanks around key and value go, and the first = parts them. A line without one, or one that
  // starts with ; or #, sets nothing. CNAME is another name for CNAMES. NOBEEP is on even with the
  // value N, and a later N does not clear DUMBMAILER.
  const Settings s =
      ParseSettings({" host\t= mybbs ", ";HOST=x", " ;HOST=y", "#DOMAIN=x", "HOST",
                     "ORGANIZATION=a=b", "CNAMES=y", "CNAME=x", "MAILOG=z", "DUMBMAILER=y",
                     "DUMBMAILER=N", "OLDINDEX=Y", "OLDINDEX=N", "NOBEEP=N", R"(WORKDIR=C:\T\)",
                     R"(LISTDIR=C:\L)", "SIG2=", "bangdomain=y", "BATCHLIMIT=1e9"});
  EXPECT_EQ(s.host, "mybbs");
  EXPECT_EQ(s.domain, "");
  EXPECT_EQ(s.organization, "a=b");
  EXPECT_EQ(s.cnames, "x");
  EXPECT_EQ(s.email_log, "z");
  EXPECT_TRUE(s.dumb_mailer && !s.old_index && s.no_beep && s.bang_domain);
  EXPECT_EQ(s.batch, R"(C:\T\BATCH)");
  EXPECT_EQ(s.list_dir, R"(C:\L\)");
  // A signature line that is set but empty differs from one that is not set.
  EXPECT_THAT(s.sig, ElementsAre(std::nullopt, "", std::nullopt, std::nullopt));
  EXPECT_EQ(s.batch_limit, 32767);
}

TEST(SettingsTest, UnusableValuesTakeTheirDefaults) {
  // 0.5 is rounded to 0, which is no usable size, and KEYCODE takes a single character.
  const Settings s = ParseSettings({"HOST=h", "KEYCODE=ab", "PCBMAXBLOCKS=-5", "OPTBLKSIZE=0.5",
                                    "SEPERATOR=", "KEEPLINES=-1", "KEEP=x"});
  EXPECT_EQ(s.news_from_host, "h");
  EXPECT_EQ(s.default_dist, "world");
  EXPECT_EQ(s.key_code, '*');
  EXPECT_EQ(s.seperator, '.');
  EXPECT_EQ(s.pcb_max_blocks, 60);
  EXPECT_EQ(s.opt_blk_size, 8192);
  EXPECT_THAT(s.keep, IsEmpty());
}

TEST(SettingsTest, KeepLinesAreNumberedThroughTheFile) {
  // KEEPLINES empties the list and sets its size, while KEEP lines are counted from the top of the
  // file. In the second case a is number 1 and is lost when KEEPLINES follows; b, as number 2,
  // takes the second place.
  EXPECT_THAT(ParseSettings({"KEEPLINES=2", "KEEP=a", "KEEP=b", "KEEP=c"}).keep,
              ElementsAre("a", "b"));
  EXPECT_THAT(ParseSettings({"KEEP=a", "KEEPLINES=2", "KEEP=b"}).keep, ElementsAre("", "b"));
  EXPECT_THAT(ParseSettings({"KEEPLINES=2", "KEEP=a", "KEEPLINES=2"}).keep, ElementsAre("", ""));
}

TEST_F(SharedFilesTest, ReadsLinesWithEitherEnding) {
  // Puts the CR on the last byte of a 4096-byte block and the LF on the first of the next. The
  // pair must still count as one line end.
  const std::string to_block_end(4095, 'x');
  const std::pair<std::string, Strings> cases[] = {
      {"", {}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\n\x1Aignored\r\n", {"a"}},
      {to_block_end + "\r\nb\r\n", {to_block_end, "b"}},
  };
  for (const auto& [text, lines] : cases) {
    board->Write("T", text);
    EXPECT_EQ(OrAbort(ReadTextLines(fake->files, "T")), lines);
    EXPECT_EQ(OrAbort(LineCount(fake->files, "T")), lines.size());
  }
}

TEST_F(SharedFilesTest, QueriesTellFilesFromDirectories) {
  // Each file holds its own path, so its size is the length of that path: 7 for Q/C.XQT.
  for (const char* file : {"Q/b.x", "Q/A.X", "Q/C.XQT", "Q/SUB.X/F", "Q/.hidden/F"}) {
    board->Write(file, file);
  }
  FileSystem& files = board->files();
  EXPECT_THAT(OrAbort(ReadFileNames(files, R"(C:\Q\*.X)")), ElementsAre("A.X", "b.x"));
  EXPECT_THAT(OrAbort(ReadDirNames(files, R"(Q\*.*)")), ElementsAre("SUB.X"));
  EXPECT_EQ(DirCount(files, R"(Z:\*.*)"), 0);
  EXPECT_FALSE(FileExists(files, R"(Q\SUB.X)"));
  EXPECT_EQ(FileSizeOf(files, R"(Q\*.XQT)"), 7);
  EXPECT_EQ(FileSizeOf(NewMachine({{{"QUILL_DRIVE_D", "Q"}}}).files, "D:A.X"), 5);
  EXPECT_EQ(FileSizeOf(files, R"(Q\NONE)"), std::nullopt);
  // The longest path accepted here has 78 characters: 1 + 74 + 3. With one more, nothing is found.
  EXPECT_EQ(FileCount(files, Concat("Q", std::string(74, '\\'), "A.X")), 1);
  EXPECT_EQ(FileCount(files, Concat("Q", std::string(75, '\\'), "A.X")), 0);
}

TEST_F(SharedFilesTest, SequenceNumbersGoRound) {
  // A stored number that is missing, negative or too long for its digits starts again at 1, not at
  // 0. With three digits, 0999 would give 1000, so 001 is stored.
  const struct {
    const char* stored;
    size_t digits;
    std::string next;
  } cases[] = {{"0042\r\n", 4, "0043"}, {"9999\r\n", 4, "0001"},    {"0999\r\n", 3, "001"},
               {"", 4, "0001"},         {"-5 and more", 4, "0001"}, {"12345", 4, "0001"}};
  for (const auto& c : cases) {
    board->Write("SEQ", c.stored);
    EXPECT_EQ(OrAbort(TakeNextNumber(fake->files, {"SEQ", c.digits})), c.next);
    EXPECT_EQ(board->Read("SEQ"), c.next + "\r\n");
  }
  // When every number is said to be taken, the call has to give up, not search for ever.
  EXPECT_FALSE(
      TakeNextNumber(fake->files, {"SEQ", 4}, [](const std::string&) { return true; }).ok());
}

TEST_F(SharedFilesTest, EmailLogKeepsItsColumns) {
  OrAbort(WriteEmailLog(fake->files, "E.LOG", fake->now,
                        {Direction::kMailIn, "anna\r\n", 1234, "12", 345}));
  // Appended without a second heading. Six digits do not fit the column, so % stands for the lost
  // 12, while the conference number just shows its last five digits.
  OrAbort(WriteEmailLog(fake->files, "E.LOG", fake->now,
                        {Direction::kNewsOut, std::string(30, 'x'), 123456, "1234567", 1}));
  const std::string rule(71, '\xC4');
  EXPECT_EQ(board->Read("E.LOG"),
            DosText({rule, "                      Quill EMAIL TRANSFER LOG", rule,
                     "DATE      IN/OUT  USER                        BYTES   Conf#     Msg #  ",
                     rule, "03-07-2026   I    ANNA                       1,234       12       345",
                     "03-07-2026   N    XXXXXXXXXXXXXXXXXXXXXXXXXX%3,456    34567         1"}));
}

TEST_F(SharedFilesTest, TheDeliveredTableHasTheTwoSpecialRows) {
  ASSERT_EQ(Shell("cp '" QUILL_BUILD_DIR "'/share/quill/* .").exit_status, 0);
  EXPECT_EQ(Shell("dbf_dump --fields CONFNUM,NEWSGROUP QUILL.DBF").output,
            "    1:junk\n    2:email\n");
  ExpectIndexMatchesTable();
}

TEST_F(SharedFilesTest, RowsAndKeysStayInStepWhicheverWriteFails) {
  for (int i = 3; i <= 8; ++i) board->AddConference(i, Concat("group", i));  // The root is full.
  const std::string table_before = board->Read(kNewsgroupTableFile);
  const std::string index_before = board->Read(kNewsgroupIndexFile);
  // The append has to make the full root grow, and JUNK is the name of another row in other
  // letters.
  const std::pair<RecordNumber, NewsgroupRecord> changes[] = {
      {Table::kAppend, {.newsgroup = "New"}},
      {3, {.newsgroup = "renamed"}},
      {3, {.newsgroup = "JUNK"}},
      {3, {.deleted = true, .newsgroup = "group3"}}};
  for (const auto& [number, record] : changes) {
    int nth = 0;
    do {
      // The round before may have changed either file, so both start afresh.
      board->Write(kNewsgroupTableFile, table_before);
      board->Write(kNewsgroupIndexFile, index_before);
      NewMachine().FailWrite(++nth);
      const bool stored =
          OrAbort(NewsgroupTable::Open(fake->files, OpenMode::kUpdate)).Store(number, record).ok();
      EXPECT_NE(stored, fake->write_failed);
      // After a failed write, too, the index has to agree with the rows as they stand.
      ExpectIndexMatchesTable();
    } while (fake->write_failed);
  }
}

}  // namespace
}  // namespace quill::test
