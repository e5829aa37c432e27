// The message base writer: its bytes, its texts, its lock and its failures.
// The formats are spelled out here once, so that reader and writer cannot be wrong together.
#include "msgbase/writer.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "shared/text.h"
#include "tests/support/board_test.h"

namespace quill::test {
namespace {

using namespace std::string_literals;

// Post writes to one conference's base through whatever machine fake holds at that moment. A test
// steers the writer by changing header, context and old_index between calls, then reads the result
// back from disk.
class WriterTest : public BoardTest {
 protected:
  Result<Posted, PostFailure> Post(const Lines& lines = {"Text"}) {
    Console console(fake->machine);
    return MessageWriter(fake->machine, console, {.old_index = old_index})
        .PostPcbMessage(lines, header, context);
  }

  // Joins the files with bars so that one comparison covers them together. With old_index off, the
  // third part stays empty.
  std::string BaseFiles() const {
    return Concat(board->Read(base), '|', board->Read(base + ".IDX"), '|',
                  old_index ? board->Read(base + ".NDX") : "");
  }

  const std::string base = Board::BaseOf(kJunk);
  PostHeader header{"all", "Ann Other", "rE: Hello", R"(C:\PCB\MSGS\CONF1)"};
  PostContext context;
  bool old_index = false;
};

TEST(MbfTest, Converts) {
  // The top byte is the exponent and bit 23 the sign. For -60, 0x86 stands for 2^5 and 0xF0 for a
  // minus with mantissa 1.875, and 32 * 1.875 is 60. Further down, a tiny fraction reads as 0, a
  // huge value stops at INT32_MAX, and 2^24 - 1 fills the 24 mantissa bits exactly.
  EXPECT_EQ(ToMbfSingle(1), 0x81000000);
  EXPECT_EQ(ToMbfSingle(-60), 0x86F00000);
  EXPECT_EQ(FromMbfSingle(0x86700000), 60);
  EXPECT_EQ(FromMbfSingle(0x02000000), 0);
  EXPECT_EQ(FromMbfSingle(0xFF7FFFFF), INT32_MAX);
  EXPECT_EQ(FromMbfSingle(ToMbfSingle(16'777'215)), 16'777'215);
}

TEST_F(WriterTest, WritesEveryByteOfAPost) {
  // The header takes 128 bytes: 12 of numbers, then these 116. The six blanks, at offset 16, are
  // the free lock field and must be blank again after the post.
  const std::string rest = "four" + Blanks(6) + std::string(106, 'r');
  board->Write(base,
               "\0\0\x6C\x86\0\0\x6C\x86\0\0\0\x81"s + rest + std::string(256, 'm'));  // 59, 59, 1
  board->Write(base + ".IDX", std::string(64, 'i'));
  board->Write(base + ".NDX", std::string(12, 'n'));
  old_index = true;
  fake->now = {2000, 1, 1, 9, 5, 59};
  context = {.status = '*',
             .full_subject = std::string(60, 's') + "S",
             .full_from = "a@b",
             .message_id = " <id> "};
  EXPECT_EQ(OrAbort(Post()).last_number, 60);

  const std::string names = FitLeft("ALL", 25) + FitLeft("ANN OTHER", 25);
  const auto extended = [](const char* tag, std::string_view value) {
    return Concat("\xFF@", tag, FitLeft(value, 60), "N\xE3");
  };
  // Four extended lines of 72 bytes and five bytes of text make 293, padded to 384. The block
  // count is thus three blocks of 128 and one for the message header: 4. The 61st character of the
  // full subject goes on in SUBJ2.
  EXPECT_EQ(
      board->Read(base),
      Concat("\0\0\x70\x86\0\0\x6C\x86\0\0\0\x82"s, rest, std::string(256, 'm'),
             "*\0\0\x70\x86\0\0\0\0\x04"s, "01-01-0009:05", names.substr(0, 25), "\0\0\0\0"s,
             "00:00 ", names.substr(25), FitLeft("Hello", 25 + 12), "\xE1     \x06 ",
             FitLeft(extended("SUBJECT:", std::string(60, 's')) + extended("SUBJ2  :", "S") +
                         extended("FROM   :", "a@b") + extended("MSGID  :", "<id>") + "Text\xE3",
                     384)));
  EXPECT_EQ(board->Read(base + ".IDX"),
            Concat(std::string(64, 'i'), "\x80\x01\0\0\x3C\0\0\0"s, names, "*\xAD\x8E   "));
  // Slot 60 - 59 = 1, counted from 0, gets the block where the message starts, counted from 1: 384
  // / 128 + 1 = 4, or 0x83000000 as an MBF single.
  EXPECT_EQ(board->Read(base + ".NDX"), "nnnn\0\0\0\x83nnnn"s);
  EXPECT_EQ(fake->Row(5), Blanks(37) + "60");
}

TEST_F(WriterTest, FlagsAndPadding) {
  // With its line end the text is exactly 128 bytes, so no block of padding may follow.
  OrAbort(Post({std::string(127, 'x')}));
  context.message_id = "<id>";
  OrAbort(Post({}));
  const std::vector<Message> messages = Messages(kJunk);
  ASSERT_THAT(messages, SizeIs(2));
  EXPECT_EQ(messages[0].header.block_count, 2);
  EXPECT_EQ(messages[0].header.extended_flags, ' ');
  EXPECT_EQ(messages[1].header.extended_flags, '\0');
}

TEST_F(WriterTest, KeptLinesAndTheSplitNotice) {
  const Lines lines{"Path: x", "Subject: a", "\tb", "X: y", " Subject: folded"};
  // Case matters, so path: finds nothing. Subj and Subject: match the same line, which therefore
  // comes twice, each time with its folded line. The last line belongs to X: and is dropped with
  // it.
  EXPECT_EQ(KeptHeaderText(lines, Strings{"Subj", "Subject:", "path:"}),
            "Subject: a\xE3\tb\xE3Subject: a\xE3\tb\xE3");
  EXPECT_EQ(CountChars(KeptHeaderText(lines, Strings{""}), "\xE3"), 5);

  context = {.part_number = 1, .total_parts = 2, .kept_header_text = "From: a\xE3"};
  header.continued = true;
  OrAbort(Post({"one"}));
  context.part_number = 2;
  header.continued = false;
  OrAbort(Post({"From: body"}));
  EXPECT_EQ(Messages(kJunk).at(0).text,
            "From: a\n\nThis article split by Quill: Part # 1 of 2\n\nFrom: a\n\none\n"
            "(continued next message....)\n");
  EXPECT_EQ(Messages(kJunk).at(1).text,
            "\nThis article split by Quill: Part # 2 of 2\n\nFrom: a\n\nFrom: body\n");
}

TEST_F(WriterTest, NoTextPassesForAnExtendedHeaderLine) {
  context = {.full_subject = "\xFF@ATTACH :a", .kept_header_text = "\xFF@ATTACH :b\xE3"};
  OrAbort(Post({"\xFF@ATTACH :c", "\xFF\xFF@ \xFF"}));
  const Message message = Messages(kJunk).at(0);
  // A blank replaces the \xFF directly before an @; other \xFF bytes stay as they are.
  EXPECT_EQ(message.extended, Concat("\xFF@SUBJECT:", FitLeft(" @ATTACH :a", 60), "N\n"));
  EXPECT_EQ(message.text, " @ATTACH :b\n @ATTACH :c\n\xFF @ \xFF\n");
}

TEST_F(WriterTest, ALongTextGoesOnInFurtherMessages) {
  // The line end brings the text to kLongestText. The count is held in one byte, so 255 blocks,
  // header included, is the most a message can have.
  OrAbort(Post({std::string(kLongestText - 1, 'x')}));
  ASSERT_EQ(Messages(kJunk).at(0).header.block_count, 255);

  context.full_from = "a@b";
  // The numbered lines can be parted at a line end, but the last line is longer than one message
  // and has to be cut inside.
  const std::string text = NumberedLines(600) + std::string(40'000, 'y');
  const Posted posted = OrAbort(Post(SplitFields(text, "\n")));
  const std::vector<Message> messages = Messages(kJunk);
  ASSERT_EQ(posted.last_number, 5);
  constexpr std::string_view kContinued = "\n(continued next message....)\n";
  std::string joined;
  for (size_t i = 1; i < 5; ++i) {
    EXPECT_THAT(messages[i].extended, HasSubstr("a@b"));
    EXPECT_EQ(messages[i].text.ends_with(kContinued), i < 4);
    joined += messages[i].text.substr(0, messages[i].text.find(kContinued));
  }
  EXPECT_EQ(StripChars(joined, "\n"), StripChars(text, "\n"));
}

TEST_F(WriterTest, AFailedWriteLeavesTheBaseAsItWas) {
  old_index = true;
  board->Write(base + ".NDX", std::string(16, '\0'));
  OrAbort(Post());
  const std::string before = BaseFiles();
  int nth = 0;
  // The messages stand in the order of the writes, as nth counts from 1 on a new machine. The base
  // header is written last, and the lock written first has to be undone too.
  for (const char* shown : {"PCB Conf Lock Header Write Error: 28", "Message Rec Write Error: 28",
                            "Index Seek Error: 28", "Close PCBIndex Error: 28 No space",
                            "PCB Conf Header Write Error: 28"}) {
    NewMachine().FailWrite(++nth);
    EXPECT_FALSE(Post().ok());
    EXPECT_THAT(fake->Row(23), HasSubstr(shown));
    EXPECT_THAT(fake->reports, HasSubstr("No space"));
    EXPECT_EQ(BaseFiles(), before) << shown;
  }
}

TEST_F(WriterTest, RefusesABaseItCannotExtendSoundly) {
  // Numbers that contradict each other, files shorter than the 128-byte header, and a last number
  // without room for a next one.
  for (const std::string& bytes :
       {MessageBaseHeader{3, 9, 1}.Encode(), "short"s, std::string(100, 's'),
        MessageBaseHeader{kLargestExactMbf, kLargestExactMbf, 1}.Encode()}) {
    board->Write(base, bytes);
    EXPECT_FALSE(Post().ok());
    EXPECT_EQ(BaseFiles(), bytes + "||");
  }
}

TEST_F(WriterTest, NamesTheFileThatIsMissing) {
  old_index = true;
  EXPECT_EQ(Post().error().reason,
            R"(Error-PC Board Conference Index:C:\PCB\MSGS\CONF1.NDX not found!)");
  header.conference_path = "C:\\NONE\0garbage"s;
  fake->Press(keys::kEsc);
  const PostFailure failure = Post().error();
  EXPECT_EQ(failure.reason, R"(Error-PC Board Conference:C:\NONE. not found!)");
  EXPECT_TRUE(failure.aborted);
}

TEST_F(WriterTest, HonoursTheLockFieldForTenAttempts) {
  board->Write(base, board->Read(base).replace(16, 6, "LOCKED"));
  const std::string before = BaseFiles();
  int waits = 0;
  fake->on_sleep = [&] { ++waits; };
  EXPECT_FALSE(Post().ok());
  // Ten attempts have nine waits between them.
  EXPECT_EQ(waits, 9);
  EXPECT_EQ(BaseFiles(), before);
  ASSERT_NE(fake->FrameShowing("Error-File Hopelessly Locked"), nullptr);
  EXPECT_EQ(fake->FrameShowing("Hopelessly")->at({23, 26}), (Cell{'E', 78}));

  // The holder turns out to be a packer, which puts a new file in place.
  fake->on_sleep = [&] { OrAbort(board->files().ReplaceFile(base, MessageBaseHeader{}.Encode())); };
  // This needs each attempt to open the base by name again: an old handle would go on showing the
  // locked file.
  EXPECT_TRUE(Post().ok());
  EXPECT_THAT(Messages(kJunk), SizeIs(1));
}

// Record locks belong to a process, so the rival has to be a real one. It locks byte 21, the last
// of the lock field, and reports through the pipe, so that the post cannot start before the lock
// is held. Its death on the third wait frees the lock.
TEST_F(WriterTest, WaitsForTheByteRangeLockOfAnotherProcess) {
  std::array<int, 2> ready{};
  ASSERT_EQ(pipe(ready.data()), 0);
  const pid_t node = fork();
  if (node == 0) {
    struct flock lock {
      .l_type = F_WRLCK, .l_whence = SEEK_SET, .l_start = 21, .l_len = 1
    };
    const bool locked = fcntl(open((board->root() / base).c_str(), O_RDWR), F_SETLK, &lock) == 0;
    if (write(ready[1], &locked, 1) == 1) pause();
    _exit(0);
  }
  bool locked = false;
  EXPECT_TRUE(read(ready[0], &locked, 1) == 1 && locked);

  int waits = 0;
  const auto end_node = [node] {
    return kill(node, SIGKILL) == 0 && waitpid(node, nullptr, 0) == node;
  };
  fake->on_sleep = [&] {
    if (++waits == 3) end_node();
  };
  EXPECT_TRUE(Post().ok());
  EXPECT_EQ(waits, 3);
  if (waits < 3) end_node();
}

}  // namespace
}  // namespace quill::test
