// Every kind of input file, damaged at random, under all four programs. Under the sanitizers
// this shows that no input crashes or hangs a program, or makes it write outside the board.
#include <random>

#include "export/start_up.h"
#include "grpedit/editor.h"
#include "import/start_up.h"
#include "quillcfg/editor.h"
#include "tests/support/board_test.h"

namespace quill::test {
namespace {

using namespace std::string_view_literals;

class MutationTest : public BoardTest, public ::testing::WithParamInterface<const char*> {
 protected:
  MutationTest() {
    board->AddConference(3, "a.b", {.arc_dir = "C:", .arc_file = "DIR", .arc_flag = "3"});
    for (int i = 4; i < 12; ++i) board->AddConference(i, Concat("group", i));
    board->AddSettings({"PCBMAXBLOCKS=2", "OPTBLKSIZE=200", "KEEPLINES=1",
                        "KEEP=From:", "INPUTLOG=IN.LOG", "EMAILLOG=MAIL.LOG", "LISTDIR=L"});
    board->Write("L/ALL", "a@x\n");
    // This export runs before any message is left, so it cannot have taken the two that follow
    // below.
    fake->Run(out::ExportStartUp);
    board->Receive("rmail ann bob", Article("none", "Mail", NumberedLines(5)));
    // The "decompressor" only renames, so that it is the articles that get damaged.
    board->Receive("rnews",
                   "#! cunbatch\n" + tools::NewsBatch({Article("a.b,group4", "One"),
                                                       Article("a.b", "Two", NumberedLines(5))}));
    board->Leave(kEmail, {.lines = {"\xFF@MSGID  :<a>", "TO: A <a@x>", "CC: b@x", "ROUTE: hub"}});
    board->Leave(kEmail, {.lines = {"\xFF@SUBJECT:s", "LIST: all"}, .reference = 1});
    // The shell's * passes over names that begin with a dot, so .saved is not copied into itself,
    // and it survives the rm at the start of each round.
    Shell("mkdir .saved && cp -a * .saved");
  }

  // Makes one to four random changes, fewer if the bytes run out.
  std::string Mutated(std::string bytes) {
    // A leading "/" in one of the operator's own files would rightly lead off the board.
    const bool from_outside = Contains(GetParam(), "SPOOL") || Contains(GetParam(), "MSGS");
    // The sv suffix keeps the NUL as a piece of one byte; as a plain C string it would be empty.
    const std::array pieces{"\0"sv,   "\n"sv, "\xE3"sv,    "\xFF"sv,
                            "\x7F"sv, " "sv,  "-"sv,       "9e9"sv,
                            "("sv,    ","sv,  R"(\..\)"sv, from_outside ? "/../../"sv : "*"sv};
    for (size_t changes = 1 + Random(4); changes > 0 && !bytes.empty(); --changes) {
      // Half of the places fall within the first 32 bytes, so that the start of a long file is hit
      // often too. The bytes are not empty here, so Random never divides by zero.
      const size_t place =
          Random(Random(2) == 0 ? bytes.size() : std::min<size_t>(bytes.size(), 32));
      const std::string_view piece = pieces.at(Random(pieces.size()));
      switch (Random(8)) {
        case 0: bytes.resize(place); break;
        case 1: bytes.erase(place, Random(20)); break;
        case 2: bytes.insert(place, piece); break;
        case 3: bytes[place] = static_cast<char>(bytes[place] + 1); break;
        // Four of the eight draws end here. The length stays the same except near the end: three
        // bytes put at place 8 of 10 make 11.
        default: bytes.replace(place, piece.size(), piece);
      }
    }
    return bytes;
  }

  FakeMachine& GuardedMachine() {
    NewMachine().files.set_write_guard(
        [root = board->root().string()](std::string_view path) -> Status {
          // The path is folded before it is compared, or "..", after a proper beginning, would
          // pass: with root /tmp/b, /tmp/b/../x becomes /tmp/x and is refused.
          if (std::filesystem::path(path).lexically_normal().string().starts_with(root)) return {};
          ADD_FAILURE() << "Wrote outside the board: " << path;
          return Error{};
        });
    return *fake;
  }

 private:
  size_t Random(size_t limit) { return random_() % limit; }

  // The seed is fixed and each test has its own fixture, so a failing round comes out the same on
  // the next run.
  std::mt19937 random_{7};
};

TEST_P(MutationTest, NoInputDoesHarm) {
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    // Each round damages the file afresh from the snapshot, so damage does not pile up over the
    // rounds.
    Shell("rm -r * && cp -a .saved/* .");
    board->Write(GetParam(), Mutated(board->Read(GetParam())));
    if (Contains(GetParam(), "CNAMES")) Shell("rm QUILL.PTR");
    // This follows the damage, so the setting is whole even when QUILL.INI is the damaged file.
    board->AddSettings({"", R"(COMPRESS=mv "$1.Z")"});

    // The four programs run in turn on the same board, so each later one also meets what the
    // earlier ones made of the damage.
    EXPECT_THAT(GuardedMachine().Run(out::ExportStartUp), ::testing::AnyOf(0, 1, 2, 255));
    EXPECT_THAT(GuardedMachine().Run(in::ImportStartUp), ::testing::AnyOf(0, 255));
    // The editors' exit status is not checked. If one still wants keys after its script, the fake
    // clock runs on and sets `stop`, so it is not left waiting.
    GuardedMachine()
        .Type("dugcpcb\\main\rr3R\ra1\tnew")
        .Press(keys::kF2)
        .Run(grpedit::EditNewsgroups);
    GuardedMachine().Press(keys::kF2).Type("yyyyyyyy").Run(cfg::EditSettings);
  }
}

// The test also goes by these names: those with SPOOL or MSGS may get "/../../" where the others
// get "*", and CNAMES has QUILL.PTR removed.
INSTANTIATE_TEST_SUITE_P(Files, MutationTest,
                         ::testing::Values("SPOOL/HUB/000001.X", "SPOOL/HUB/000001.D",
                                           "SPOOL/HUB/000002.D", "PCB/MSGS/CONF2",
                                           "PCB/MSGS/CONF2.IDX", "PCB/MAIN/CNAMES.@@@", "QUILL.DBF",
                                           "NEWSGRP.NDX", "QUILL.PTR", "QUILL.INI"));

}  // namespace
}  // namespace quill::test
