// The board fixture. Whatever reads a base back through it also checks that base,
// so no test can pass on one that is damaged.
#include "tests/support/board_test.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "msgbase/reader.h"
#include "shared/text.h"

namespace quill::test {
namespace {

std::filesystem::path NewDirectory() {
  std::string name = ::testing::TempDir() + "quillXXXXXX";
  // mkdtemp replaces the six X's in place, so the name is complete only after this call.
  if (mkdtemp(name.data()) == nullptr) std::abort();
  return name;
}

// Trailing blanks go first, then the line ends become LF, and the text is cut where the extended
// header lines stop.
Message ToMessage(const MessageHeader& header, std::string_view stored_text) {
  constexpr size_t kExtendedLineSize = 72;
  const std::string text = TranslateChars(TrimRight(stored_text, " "), kLineEnd, '\n');
  // Each extended line takes exactly 72 bytes, so the loop can step from one to the next without
  // looking for line ends. Two of them give start = 144, and none leaves `extended` empty.
  size_t start = 0;
  while (Slice(text, start).starts_with(extended_header::kIntroducer)) start += kExtendedLineSize;
  return {header, text.substr(0, start), std::string(Slice(text, start))};
}

}  // namespace

std::string Article(std::string_view newsgroups, std::string_view subject, std::string_view body) {
  return Concat("From: ann@far.example (Ann Other)\nNewsgroups: ", newsgroups,
                "\nSubject: ", subject, "\n\n", body);
}

std::string NumberedLines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += Concat(FitRight(Concat(i), 63, '.'), '\n');
  return text;
}

// With an empty name this gives the directory itself, which is what Shell puts on the PATH.
std::string ProgramPath(std::string_view name) { return Concat(QUILL_BUILD_DIR "/bin/", name); }

BoardTest::BoardTest() : board(std::make_unique<Board>(NewDirectory())) { NewMachine(); }

BoardTest::~BoardTest() { std::filesystem::remove_all(board->root()); }

void BoardTest::Reset() {
  // The old Board lives until the assignment, so its root can still be read while the new one is
  // built in the same directory.
  board = std::make_unique<Board>(board->root());
  NewMachine();
}

// The machine before is destroyed, so references to it from earlier calls dangle. Its script,
// clock, frames and reports go with it, but the files on disk stay.
FakeMachine& BoardTest::NewMachine(const Environment& environment) {
  fake = std::make_unique<FakeMachine>(board->root(), environment);
  return *fake;
}

ChildOutcome BoardTest::Shell(std::string_view command) const {
  // The board's root and the program directory travel as $1 and $2 ("sh" is $0), so neither needs
  // quoting. An inherited QUILL_DRIVE_C is dropped, and a command that needs one exports it
  // itself.
  return OrAbort(RunChild(
      {"/bin/sh", "-c", Concat(R"(cd "$1" && PATH="$2:$PATH" && unset QUILL_DRIVE_C && )", command),
       "sh", board->root().string(), ProgramPath("")}));
}

ChildOutcome BoardTest::RunWithMode(std::string_view mode, std::string_view path,
                                    std::string_view program) const {
  // Root passes over permission bits by its capabilities, so the program is started with none it
  // could regain. The prefix covers only the first command in `program`.
  const std::string_view bound =
      geteuid() == 0 ? "setpriv --bounding-set=-all --inh-caps=-all " : "";
  Shell(Concat("chmod ", mode, ' ', path));
  ChildOutcome outcome = Shell(Concat(bound, program));
  // The owner gets access back whatever `mode` was, or later steps and the final removal could
  // fail on `path`.
  Shell(Concat("chmod u+rwX ", path));
  return outcome;
}

std::vector<Message> BoardTest::Messages(int conference) const {
  const std::string path = Board::BaseOf(conference);
  const MessageReader base = OrAbort(MessageReader::Open(board->files(), BasePaths(path)));
  const std::string index = board->Read(path + ".IDX");
  std::vector<Message> messages;
  // A base whose lowest and highest are both 0 has no message 0 to look for, hence the second
  // condition.
  for (int64_t number = base.header().lowest; number <= base.header().highest && number > 0;
       ++number) {
    const StoredMessage stored = OrAbort(base.Find(number));
    if (stored.state != StoredMessage::State::kPresent) {
      ADD_FAILURE() << "Message " << number << " of " << path << " is missing or damaged";
      break;
    }
    EXPECT_EQ(stored.header.number, number);
    // Each pass adds a message or leaves the loop, so the size is also the index position: with
    // lowest 5, message 7 must stand in the third record.
    EXPECT_EQ(IndexRecord::Decode(Slice(index, messages.size() * IndexRecord::kSize)).number,
              number);
    messages.push_back(ToMessage(stored.header, OrAbort(base.ReadText(stored))));
  }
  EXPECT_EQ(base.header().active, std::ssize(messages));
  return messages;
}

Strings BoardTest::Subjects(int conference) const {
  Strings subjects;
  for (const Message& message : Messages(conference)) {
    subjects.emplace_back(TrimBlanks(message.header.subject));
  }
  return subjects;
}

void BoardTest::ExpectIndexMatchesTable() const {
  const NewsgroupTable table = OrAbort(NewsgroupTable::Open(board->files(), OpenMode::kRead));
  Strings keys;
  for (RecordNumber number = 1; number <= table.record_count(); ++number) {
    const NewsgroupRecord record = OrAbort(table.Read(number));
    if (!record.deleted) keys.push_back(Concat(LowerCase(record.newsgroup), ' ', number, '\n'));
  }
  // Whole lines are sorted, and a blank sorts before a dot, so "a.b 3" comes before "a.b.c 1".
  std::ranges::sort(keys);
  std::string expected;
  for (const std::string& key : keys) expected += key;
  // A failed dump returns here, before the file is compared.
  ASSERT_EQ(Shell("index_dump NEWSGRP.NDX any >DUMP").exit_status, 0);
  EXPECT_EQ(board->Read("DUMP"), expected);
}

}  // namespace quill::test
