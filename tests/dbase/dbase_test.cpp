// The table library, checked against a model in memory and against Perl's XBase,
// an independent reader and writer of the same formats.
#include <algorithm>
#include <map>
#include <numeric>
#include <random>

#include "dbase/index.h"
#include "dbase/key_expression.h"
#include "dbase/table.h"
#include "tests/support/board_test.h"

namespace quill::test {
namespace {

constexpr size_t kKeyLength = 50;
// Pads the key with blanks to its full length, so that the model and the index order keys alike.
// They sort as text: key10 comes before key2.
std::string KeyOf(uint64_t number) { return FitLeft(Concat("key", number), kKeyLength); }

// Folds a result into one number, 0 for success and the error's number otherwise.
template <class T>
int StatusOf(const TableResult<T>& result) {
  return result.ok() ? 0 : result.error().number();
}

class DbaseTest : public BoardTest {
 protected:
  Index NewIndex() {
    OrAbort(Index::Create(fake->files, "T.NDX", "NAME", kKeyLength));
    return OrAbort(Index::OpenNDX(fake->files, "T.NDX", OpenMode::kUpdate));
  }

  // Compares the output of index_dump with the model byte for byte. The map walks its keys in
  // ascending order, so this checks the order of the index as well as its contents.
  void ExpectDumpEqualsModel() {
    std::string expected;
    for (const auto& [key, record] : model) expected += Concat(key, ' ', record, '\n');
    ASSERT_EQ(Shell("index_dump T.NDX any >DUMP").exit_status, 0);
    EXPECT_EQ(board->Read("DUMP"), expected);
  }

  std::map<std::string, RecordNumber> model;
};

TEST_F(DbaseTest, IndexFollowsAModelAsItGrowsShrinksAndEmpties) {
  Index index = NewIndex();
  std::mt19937 random(1);
  RecordNumber next_record = 0;
  // The shares of adds make the index fill, thin out, drain and fill again, over at most 3000
  // keys. The fixed seed repeats the same steps on each run.
  for (const unsigned percent_adds : {90U, 50U, 5U, 70U}) {
    for (int step = 0; step < 6000; ++step) {
      const std::string key = KeyOf(random() % 3000);
      const auto known = model.find(key);
      if (random() % 100 < percent_adds) {
        // A refused duplicate uses up a record number too, and emplace leaves a known key alone,
        // so the model keeps the first record, as the index must.
        ASSERT_EQ(StatusOf(index.Addkey(key, ++next_record)), known == model.end() ? 0 : 124);
        model.emplace(key, next_record);
      } else {
        // No row has had the number next_record + 1 yet, so this delete must be refused, whether
        // the key is there or not.
        ASSERT_EQ(StatusOf(index.DeleteKey(key, next_record + 1)), 122) << "another row's key";
        if (known == model.end()) continue;
        ASSERT_EQ(StatusOf(index.DeleteKey(key, known->second)), 0);
        model.erase(known);
      }
    }
    ExpectDumpEqualsModel();
    for (uint64_t number = 0; number < 3000; ++number) {
      // An absent key gives 122 when a greater key follows and 123 when none does. With key5 alone
      // in the index, key3 gives 122 and key7 gives 123.
      const auto above = model.lower_bound(KeyOf(number));
      const int absent = above == model.end() ? 123 : 122;
      ASSERT_EQ(StatusOf(index.SeekKey(KeyOf(number))), model.contains(KeyOf(number)) ? 0 : absent);
    }
  }
  // The model is emptied at once while the loop walks its old contents, so the dump after it must
  // be empty.
  for (const auto& [key, record] : std::exchange(model, {})) OrAbort(index.DeleteKey(key, record));
  ExpectDumpEqualsModel();
  OrAbort(index.Addkey(KeyOf(1), 7));
  EXPECT_EQ(OrAbort(index.SeekKey(KeyOf(1))), 7);
}

TEST_F(DbaseTest, AFailedWriteLeavesTheIndexAsItWas) {
  Index index = NewIndex();
  for (RecordNumber record = 1; record <= 100; ++record) {
    const std::string before = board->Read("T.NDX");
    // Arms the failure of write 1, then 2 and so on, until the add gets by with fewer writes than
    // that. The next try starts from the bytes the failed one left.
    for (int nth = 1; fake->FailWrite(nth), !index.Addkey(KeyOf(record), record).ok(); ++nth) {
      ASSERT_EQ(board->Read("T.NDX"), before) << "key " << record << ", write " << nth;
    }
    model.emplace(KeyOf(record), record);
  }
  ExpectDumpEqualsModel();
}

TEST_F(DbaseTest, AKillBeforeAnyWriteCostsNoOtherKey) {
  Index index = NewIndex();
  std::vector<RecordNumber> records(250);
  std::iota(records.begin(), records.end(), 1);
  // Before each write the file is just as a kill would leave it.
  fake->files.set_write_guard([this](std::string_view /*path*/) {
    // Opens the file afresh, so it sees what has been written and not what the updating Index
    // holds in memory.
    const Index left = OrAbort(Index::OpenNDX(board->files(), "T.NDX", OpenMode::kRead));
    const auto is_lost = [&left](const auto& entry) { return !left.SeekKey(entry.first).ok(); };
    EXPECT_EQ(std::ranges::count_if(model, is_lost), 0);
    return Status();
  });
  for (const RecordNumber record : records) {
    OrAbort(index.Addkey(KeyOf(record), record));
    // Entered only after the add, and erased below before the delete, so the key being worked on
    // may be there or not at each write.
    model.emplace(KeyOf(record), record);
  }
  std::ranges::shuffle(records, std::mt19937(1));
  for (const RecordNumber record : records) {
    model.erase(KeyOf(record));
    OrAbort(index.DeleteKey(KeyOf(record), record));
  }
}

TEST_F(DbaseTest, SharesATableWithAnotherWriter) {
  board->Write("make.pl", R"(
      $t = XBase->create(name => "t", field_names => [qw(NAME AGE)], field_types => [qw(C N)],
                         field_lengths => [6, 3], field_decimals => [undef, 0]);
      $t->set_record(0, "Ann", 41);
      $t->set_record(1, "Bob", 7);
      $t->delete_record(1);)");
  ASSERT_EQ(Shell("perl -MXBase make.pl").exit_status, 0);
  // Perl made t.dbf, so the open must find the file whatever the case of its name. Perl counts
  // records from 0 and the table from 1, so Bob is record 2 here, with the deletion mark * in
  // front.
  Table table = OrAbort(Table::OpenDBF(fake->files, "T.DBF", OpenMode::kUpdate));
  EXPECT_EQ(OrAbort(table.GetRec(2)), "*Bob     7");
  std::string record = OrAbort(table.GetRec(1));
  EXPECT_EQ(OrAbort(table.GetFld(2, record)), " 41");
  EXPECT_EQ(OrAbort(OrAbort(KeyExpression::CompEXP(table, " lcase$( name ) ")).EvalEXP(record)),
            "ann   ");
  EXPECT_FALSE(KeyExpression::CompEXP(table, "LCASE$(AGE)").ok());
  EXPECT_FALSE(table.PutFld(1, "short", record).ok());
  EXPECT_FALSE(table.GetRec(3).ok());

  // PutFld changes only the string, which still holds Ann's age. The dump leaves out Bob, who is
  // deleted.
  OrAbort(table.PutFld(1, "Cy    ", record));
  EXPECT_EQ(OrAbort(table.PutRec(Table::kAppend, record)), 3);
  EXPECT_EQ(Shell("dbf_dump t.dbf").output, "Ann:41\nCy:41\n") << "before it is closed";
  OrAbort(table.CloseDBF(fake->now));
  EXPECT_THAT(Shell("dbf_dump --info t.dbf").output, HasSubstr("2026/3/7"));
}

TEST_F(DbaseTest, DamageGivesAStatus) {
  using Damage = void (*)(std::string&);
  // Offsets count from 0. An index page is 512 bytes and page 0 is the header, so byte 512 begins
  // page 1, the root; a child number of 1 at 516 makes it point to itself.
  const std::pair<const char*, Damage> cases[] = {
      {"QUILL.DBF", [](std::string& file) { file.resize(20); }},
      {"QUILL.DBF", [](std::string& file) { file.resize(file.size() - 10); }},
      {"QUILL.DBF", [](std::string& file) { file[10] = 9; }},  // The record length.
      {"QUILL.DBF", [](std::string& file) { file[9] = 0; }},   // The header length.
      {"NEWSGRP.NDX", [](std::string& file) { file.resize(600); }},
      {"NEWSGRP.NDX", [](std::string& file) { file[0] = 9; }},     // The root.
      {"NEWSGRP.NDX", [](std::string& file) { file[18] = 0; }},    // The entry size.
      {"NEWSGRP.NDX", [](std::string& file) { file[512] = 99; }},  // The entry count.
      {"NEWSGRP.NDX", [](std::string& file) { file[516] = 1; }},   // The root as its own child.
  };
  for (const auto& [name, damage] : cases) {
    Reset();
    std::string file = board->Read(name);
    damage(file);
    board->Write(name, file);
    const auto table = NewsgroupTable::Open(fake->files, OpenMode::kRead);
    // Some damage may show at the open and some only when a key is looked up, so the status comes
    // from whichever fails.
    const int status = table.ok() ? StatusOf(table->Find("email")) : table.error().number();
    EXPECT_EQ(status, name == kNewsgroupTableFile ? 104 : 105) << name;
  }
}

}  // namespace
}  // namespace quill::test
