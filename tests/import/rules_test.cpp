// The import program's rules as functions: names, headers, routes and file-list entries.
// No file is needed for any of them.
#include <map>

#include "import/archive.h"
#include "import/execute_file.h"
#include "import/mail.h"
#include "import/routing.h"
#include "shared/text_file.h"
#include "tests/support/board_test.h"

namespace quill::test {
namespace {

using namespace in;

TEST(ExecuteFileTest, DataNameEncodesTheLowerCaseLetters) {
  // The leading digit is a bit pattern with a 1 for each lower-case letter: C04ax gives 00011,
  // which is 3, and xa gives 11000, which is 24 or O when A counts as 10. All five bits set make
  // 31, or V. The site name is dropped only as far as it matches, so hxa loses just its h.
  EXPECT_EQ(SpoolDataName("D.hubC04ax", "hub"), "3C04ax.D");
  EXPECT_EQ(SpoolDataName("D.hubDabcde", "hub"), "VDabcde.D");
  EXPECT_EQ(SpoolDataName("D.hxa", "hub"), "Oxa.D");
  EXPECT_EQ(SpoolDataName("D.hu", "hub"), "0.D");
}

TEST(ExecuteFileTest, TheLastWholeLineOfEachKindCounts) {
  // The last F line has no line end and is ignored, so the one before it counts. Of the two
  // commands the later wins, and its path is dropped.
  const ExecuteFile job =
      OrAbort(ParseExecuteFile("C rnews\nU news  hub \nF D.hubB1\nC /bin/rmail a  b\nF D.other"));
  EXPECT_TRUE(job.is_mail());
  EXPECT_THAT(job.arguments, ElementsAre("a", "b"));
  EXPECT_EQ(job.data_name, "0B1.D");
}

TEST(MailAddressTest, BecomesAUserName) {
  // One host is removed, up to the first exclamation mark, and dots become blanks. The part from
  // the @ on has to go first: otherwise guest@x!y would come out as y.
  EXPECT_EQ(AddressToUserName("hub!first.last@x.y"), "first last");
  EXPECT_EQ(AddressToUserName("a!b!guest"), "b!guest");
  EXPECT_EQ(AddressToUserName("guest@x!y"), "guest");
}

TEST(HeaderTest, FromValues) {
  // Without brackets the last word that looks like an address serves as name and address both.
  // Text with no address at all is still a name.
  const struct {
    const char *text, *name, *address;
  } cases[] = {{"a@b (Ann  Other)", "Ann  Other", "a@b"},
               {R"("Other, Ann" <a@b>)", "Other, Ann", "a@b"},
               {"Ann Other <hub!ann>", "Ann Other", "hub!ann"},
               {"a@b c@d", "c@d", "c@d"},
               {"Just Ann", "Just Ann", ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(ParseFromAddress(c.text).name, c.name);
    EXPECT_EQ(ParseFromAddress(c.text).address, c.address);
  }
}

TEST(HeaderTest, FoldedLinesContinueAndNamesAreExact) {
  // The indented Control line belongs to the subject and cancels nothing. Message-Id is not taken
  // for Message-ID, as case matters, and the line with a single blank ends the header, so the From
  // line after it is body.
  const std::string text =
      "\nNewsgroups: a.b,\n\tc.d\nSubject: one\xE3\n Control: two\nMessage-Id: <x>\n \nFrom: "
      "body\n";
  const ArticleHeader header = ParseArticleHeaders(SplitArticleLines(text, TextKind::kWholeArticle),
                                                   TextKind::kWholeArticle);
  EXPECT_EQ(header.newsgroups, " a.b, c.d");
  EXPECT_EQ(header.subject, "one Control: two");
  EXPECT_EQ(header.message_id, "");
  EXPECT_FALSE(header.from || header.control);
}

TEST(HeaderTest, TheBodyStartsAtTheFirstEmptyLine) {
  // The body includes the empty line that starts it. Without such a line the whole text is body,
  // so nothing is lost. A whole article loses its first, empty line and gets no extra empty line
  // for a final line end; the start of a text does, as its last line may go on in the next piece.
  const struct {
    const char* text;
    TextKind kind;
    Lines body;
  } cases[] = {
      {"A: 1\n\nbody\n", TextKind::kMailStart, {"", "body", ""}},
      {"A: 1\nB: 2\nbody\n", TextKind::kMailStart, {"A: 1", "B: 2", "body", ""}},
      {"\nFIRST\n\nsecond", TextKind::kMailStart, {"", "FIRST", "", "second"}},
      {"\n\nFIRST\n\nsecond\n", TextKind::kWholeArticle, {"", "FIRST", "", "second"}},
      {"\nA: 1\n\n  body\n", TextKind::kWholeArticle, {"", "  body"}},
      {"\nA: 1\n\n", TextKind::kWholeArticle, {""}},
      {"\nA: 1\nbody", TextKind::kWholeArticle, {"", "A: 1", "body"}},
      {"\nA: 1\nB: 2\n", TextKind::kArticleStart, {"", "A: 1", "B: 2", ""}},
      {"a\nb\n\nc", TextKind::kContinuation, {"a", "b", "", "c"}},
  };
  for (const auto& c : cases) {
    const ArticleLines lines = SplitArticleLines(c.text, c.kind);
    EXPECT_EQ(Lines(lines.body().begin(), lines.body().end()), c.body) << c.text;
  }
}

// "+name" is a post, "Zname" an archive, "log" a line in the junk log.
std::string Routed(std::string_view newsgroups, bool oversized) {
  // Keys are in lower case while the record keeps its own spelling, so the table can tell "caps"
  // from "Caps". The transparent comparison lets the finder search with a string_view.
  std::map<std::string, NewsgroupRow, std::less<>> rows;
  const auto add = [&rows](const NewsgroupRecord& record) {
    rows[LowerCase(record.newsgroup)] = {1, record};
  };
  for (const char flag : std::string_view("0123457")) {
    add({.conf_num = "9", .newsgroup = Concat('f', flag), .arc_flag = Concat(flag)});
  }
  add({.conf_num = "9", .newsgroup = "Caps", .arc_flag = "5"});
  add({.conf_num = "9", .newsgroup = "blocked", .block_flag = "y"});
  add({.conf_num = " ", .newsgroup = "unnumbered"});
  // Gives the routing code pointers into the map, which stay valid because no row is added after
  // this point.
  const RowFinder find = [&rows](std::string_view name) {
    const auto row = rows.find(name);
    return row == rows.end() ? nullptr : &row->second;
  };

  const Route route =
      oversized ? RouteOversizedArticle(newsgroups, find) : RouteArticle(newsgroups, find);
  std::string text;
  for (const Delivery& delivery : route.deliveries) {
    if (delivery.archive) text += " Z" + delivery.row->record.newsgroup;
    if (delivery.post) text += " +" + (delivery.to_junk ? "junk" : delivery.row->record.newsgroup);
  }
  return std::string(TrimBlanks(text + (route.log_as_junk ? " log" : "")));
}

TEST(RoutingTest, FollowsTheFlagsAndTheCaseRules) {
  // A single name must match the row's own spelling unless the article is oversized; in a list, F0
  // finds f0. Junk is used only if no name has a numbered row, and never for oversized articles.
  // One article is archived at most once: for f0,f4,f5 the archive goes to f4, and f5 just gets
  // the post. An oversized article stops at the group that archives it.
  const struct {
    const char *newsgroups, *normal, *oversized;
  } cases[] = {
      {" f0", "+f0", "+f0"},
      {"f1", "", "Zf1"},
      {"f2", "+f2", "Zf2"},
      {"f3", "+f3", "Zf3 +f3"},
      {"f4", "Zf4", "Zf4"},
      {"f5", "Zf5 +f5", "Zf5 +f5"},
      {"f7", "+f7", "+f7"},
      {"none", "+junk log", ""},
      {"F0", "+junk log", ""},
      {"caps", "+junk log", "ZCaps +Caps"},
      {"blocked", "", "+blocked"},
      {"unnumbered", "+junk log", ""},
      {"none, F0", "+f0", ""},
      {"none,other", "+junk log", ""},
      {"f0,f0,blocked", "+f0 +f0 +blocked", "+f0 +f0 +blocked"},
      {"f1,none", "", "Zf1"},
      {"f0,f4,f5", "+f0 Zf4 +f5", "+f0 Zf4"},
      {"f7,f5,f2", "Zf7 +f7 +f5 +f2", "+f7 Zf5 +f5"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Routed(c.newsgroups, false), c.normal) << c.newsgroups;
    EXPECT_EQ(Routed(c.newsgroups, true), c.oversized) << c.newsgroups << ", oversized";
  }
}

TEST(FileListTest, EntryWrapsItsNewsgroupAndSubject) {
  // The b word does not fit behind the 40 a, since 40 + 1 + 5 is 46 and a line holds 45. The 50 c
  // have no blank to break at and are cut at 45. Control characters become blanks.
  const std::string subject =
      Concat(std::string(40, 'a'), " bbbbb\032\033b ", std::string(50, 'c'));
  const std::string bar = Blanks(31) + "| ";
  EXPECT_EQ(
      (FileListEntry{"SPACE001.ZIP", 1234, {1994, 1, 5}, std::string(39, 'g'), subject}.Text()),
      DosText({"SPACE001.ZIP     1234  01-05-94  Usenet: " + std::string(38, 'g'), bar + "g",
               bar + std::string(40, 'a'), bar + "bbbbb  b", bar + std::string(45, 'c'),
               bar + "ccccc"}));
  // At 45 characters a line the text would need 23 lines, so 10 is the cap.
  EXPECT_THAT(WrapDescription(std::string(1000, 'x')), SizeIs(10));
}

}  // namespace
}  // namespace quill::test
