// The fixture of most tests: a fresh board in a temporary directory, a fake machine on it,
// and ways to run the real programs there and to read back what they wrote.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "msgbase/records.h"
#include "platform/bytes.h"
#include "platform/process.h"
#include "tests/support/fake_machine.h"
#include "tools/board.h"

namespace quill::test {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;
using ::testing::StartsWith;
using tools::Board;
using tools::OrAbort;
using Strings = std::vector<std::string>;

inline constexpr int kJunk = 1;
inline constexpr int kEmail = 2;

struct Message {
  MessageHeader header;
  std::string extended;  // Its extended header lines. In both texts a line end reads as LF.
  std::string text;      // The rest, without the padding.
};

std::string Article(std::string_view newsgroups, std::string_view subject,
                    std::string_view body = "The body of the article.\n");
// That many lines of 64 bytes each, all different.
std::string NumberedLines(int count);
std::string ProgramPath(std::string_view name);

class BoardTest : public ::testing::Test {
 protected:
  BoardTest();
  ~BoardTest() override;

  // Starts over with a new board, for the next case of a table.
  void Reset();
  // A new fake machine on the same board, for the next run.
  FakeMachine& NewMachine(const Environment& environment = {});

  // Runs a shell command in the board's directory, with the four programs on its PATH.
  ChildOutcome Shell(std::string_view command) const;
  // Runs a program while `path` has these permissions, which then bind even root.
  ChildOutcome RunWithMode(std::string_view mode, std::string_view path,
                           std::string_view program) const;

  // Fails the test unless the header, the index and the messages all agree.
  std::vector<Message> Messages(int conference) const;
  Strings Subjects(int conference) const;
  // Fails the test unless a reader that is not ours finds a key for exactly the active rows.
  void ExpectIndexMatchesTable() const;

  std::unique_ptr<Board> board;
  std::unique_ptr<FakeMachine> fake;
};

}  // namespace quill::test
