// The text, number and date routines.
// Each is a function from values to values, so each is a table of cases.
#include "shared/dates.h"
#include "shared/numbers.h"
#include "shared/text.h"
#include "tests/support/board_test.h"

namespace quill::test {
namespace {

TEST(TextTest, CountsAndFinds) {
  EXPECT_EQ(CountMatches("aaaaa", "aa"), 2);
  EXPECT_EQ(CountMatches("abc a-c", "a?c"), 2);
  EXPECT_EQ(CountMatches("x", ""), 0);
  // The comma is listed twice and so counts twice: 1 + 1 + 1.
  EXPECT_EQ(CountChars("a,b;c", ",,;"), 3);
  EXPECT_EQ(FindLast("a b c", " "), 3);
  // The limit bounds where a match may start: the one at 3 lies beyond 2, so the one at 1 is
  // taken.
  EXPECT_EQ(FindLast("a b c", " ?", 2), 1);
  EXPECT_EQ(FindLast("a b c", " ", 0), std::nullopt);
}

TEST(TextTest, Splits) {
  // A separator at the end makes one more empty field here, but not in SplitWords, which also
  // drops blanks before a word and keeps those after it.
  EXPECT_THAT(SplitFields("a,, b,", ","), ElementsAre("a", "", " b", ""));
  EXPECT_THAT(SplitWords(" a ,,\tb,", ","), ElementsAre("a ", "", "b"));
  EXPECT_THAT(SplitWordsQuoted(R"("A <B>" <c@d> (E (F) G) [open)", " <>"),
              ElementsAre("A <B>", "", "c@d", "E (F) G", "open"));
}

TEST(TextTest, ProperCase) { EXPECT_EQ(ProperCase("MARY-ANN o'x 2b"), "Mary-Ann O'X 2B"); }

TEST(TextTest, ValidFileName) {
  for (const char* path : {R"(C:\LISTS\FRIENDS.)", "C:FILE", R"(A.B\C.D)", R"(\A)", "\x82"}) {
    EXPECT_TRUE(ValidFileName(path)) << path;
  }
  for (const char* path :
       {"", R"(C:\A\\B)", R"(..\X)", "C:", R"(C:\A\)", "1:FILE", "A.B.C", "A B", "A/B", "C:.A"}) {
    EXPECT_FALSE(ValidFileName(path)) << path;
  }
  EXPECT_FALSE(ValidFileName(std::string(65, 'A')));
}

TEST(NumbersTest, ReadsAsFarAsTheNumberGoes) {
  // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Reading stops at the first
  // character that does not fit, D marks an exponent as E does, and huge values stop at 10^15.
  const std::pair<const char*, int64_t> cases[] = {
      {"  12ab", 12}, {"2.5", 2}, {"3.5", 4},  {"-7", -7}, {"1D2", 100},
      {"1e", 1},      {"abc", 0}, {"0x1F", 0}, {"inf", 0}, {"9e999", 1'000'000'000'000'000}};
  for (const auto& [text, number] : cases) EXPECT_EQ(ReadInteger(text), number) << text;
}

TEST(NumbersTest, FormatUsing) {
  // A number too wide for its mask gets a % and loses digits in front, so 12345 in #### is %345.
  // Rounding can add a digit, as 999.5 shows. A malformed mask gives an empty field.
  const struct {
    const char *number, *mask, *field;
  } cases[] = {
      {" 1000", "#####,", " 1,000"},
      {" 123456", "#####,", "%3,456"},
      {"-5", "#####,", "    -5"},
      {" 0", "#####,", "     0"},
      {" 12345", "####", "%345"},
      {" 12.345", "##.##", "12.35"},
      {" .5", "#.##", "0.50"},
      {" .5", ".##", ".50"},
      {" 999.5", "#,###", "1,000"},
      {"-2.5", "#", "%"},
      {" 123", "+##", "%23"},
      {" 5", "**$##.##", "***$5.00"},
      {" 5", "$$###", "   $5"},
      {" 1.234568E+07", "##,###,###", "  12345680"},
      {" 5E-02", "#.##", "0.05"},
      {" 1", "#,,#", ""},
      {" 1", "##-", ""},
      {" 1", "$$$", ""},
      {" 1", "+", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatUsing(c.number, c.mask), c.field) << c.mask;
}

TEST(DatesTest, Times) {
  // The sign is dropped, and 3661 is one hour, one minute and one second.
  EXPECT_EQ(SecondsToTime(-3661), "01:01:01");
  EXPECT_EQ(SecondsToTime(360'000), "100:00:00");
  EXPECT_EQ(TimeToSeconds("23:59:59"), 86399);
}

TEST(DatesTest, DayNumbers) {
  // Day 1 is 01-01-1980 and earlier days count down through 0, so an unusable date needs a value
  // of its own. 01-01-1976 lies 1461 days earlier, one leap day included: 1 - 1461 = -1460.
  const std::pair<const char*, int> cases[] = {{"01-01-1980", 1},
                                               {"12-31-1979", 0},
                                               {"010180", 1},
                                               {"03-01-1980", 61},
                                               {"03/01/81", 426},
                                               {"01-01-2000", 7306},
                                               {"01-01-1976", -1460},
                                               {"13-01-1993", kInvalidDay},
                                               {"12-25-2066", kInvalidDay},
                                               {"12-25-93 ", kInvalidDay},
                                               {"", kInvalidDay}};
  for (const auto& [date, day] : cases) EXPECT_EQ(DateToDays(date), day) << date;
  EXPECT_EQ(DayName(DayOfWeek(DateToDays("12-25-1993"))), "Sat");
  // In C++ the remainder of a negative number is not positive, so days before 1980 need an
  // adjustment to land on the right weekday.
  EXPECT_EQ(DayName(DayOfWeek(-2)), "Sat");
  EXPECT_EQ(DayName(8), "");
  EXPECT_EQ(MonthAbbrev(0), "");
}

}  // namespace
}  // namespace quill::test
