// Taking a number from a sequence file.
// The file is overwritten, not emptied first, so a full disk cannot make it forget its number.
#include "shared/sequence_file.h"

#include "platform/bytes.h"
#include "shared/numbers.h"

namespace quill {
namespace {

// Hands out numbers from a small counter file that holds the last one used. Both entry points read
// the start of the file and step on with NumberAfter(). TakeNextNumber() goes on until a number is
// free and then writes it back, while PeekNextNumber() stops after one step.
constexpr size_t kEnoughForOneLine = 64;

int64_t HighestNumber(const SequenceFile& sequence) {
  return ReadInteger(std::string(sequence.digits, '9'));
}

std::string NumberAfter(std::string_view last, const SequenceFile& sequence) {
  const int64_t number = ReadInteger(last);
  // Going by the range also deals with odd contents: with four digits "0041" gives "0042", while
  // "9999", a negative number or one too large gives "0001".
  const bool goes_on = number >= 0 && number < HighestNumber(sequence);
  return FitRight(Concat(goes_on ? number + 1 : 1), sequence.digits, '0');
}

}  // namespace

Result<std::string> TakeNextNumber(FileSystem& files, const SequenceFile& sequence,
                                   const NumberInUse& in_use) {
  ASSIGN_OR_RETURN(File file, files.Open(sequence.path, OpenMode::kUpdateOrCreate));
  ASSIGN_OR_RETURN(const std::string stored, file.ReadUpTo(0, kEnoughForOneLine));

  const int64_t highest = HighestNumber(sequence);
  std::string number = stored;
  // As many tries as there are numbers bring the round back to its start, so each is offered once
  // at most. An error from `in_use` returns before anything is written.
  for (int64_t tries = 0; tries < highest; ++tries) {
    number = NumberAfter(number, sequence);
    ASSIGN_OR_RETURN(const bool taken, in_use ? in_use(number) : false);
    if (taken) continue;

    const std::string line = Concat(number, kCrLf);
    RETURN_IF_ERROR(file.WriteAt(0, line));
    // A longer old text would otherwise leave its tail behind the new line.
    if (stored.size() > line.size()) RETURN_IF_ERROR(file.Truncate(std::ssize(line)));
    return number;
  }
  return Error{file.host_path(), Concat("All ", highest, " numbers are in use")};
}

Result<std::string> PeekNextNumber(FileSystem& files, const SequenceFile& sequence) {
  ASSIGN_OR_RETURN(const bool exists, files.Exists(sequence.path));
  // A missing file is no error here, and is not created: the first number is 1.
  if (!exists) return NumberAfter("", sequence);
  ASSIGN_OR_RETURN(const File file, files.Open(sequence.path, OpenMode::kRead));
  ASSIGN_OR_RETURN(const std::string stored, file.ReadUpTo(0, kEnoughForOneLine));
  return NumberAfter(stored, sequence);
}

}  // namespace quill
