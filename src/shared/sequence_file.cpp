// Taking a number from a sequence file.
// The file is overwritten, not emptied first, so a full disk cannot make it forget its number.
#include "shared/sequence_file.h"

#include "platform/bytes.h"
#include "shared/numbers.h"

namespace quill {

Result<std::string> TakeNextNumber(FileSystem& files, const SequenceFile& sequence,
                                   const std::function<bool(const std::string&)>& in_use) {
  constexpr size_t kEnoughForOneLine = 64;
  ASSIGN_OR_RETURN(File file, files.Open(sequence.path, OpenMode::kUpdateOrCreate));
  ASSIGN_OR_RETURN(const std::string stored, file.ReadUpTo(0, kEnoughForOneLine));

  const int64_t highest = ReadInteger(std::string(sequence.digits, '9'));
  int64_t number = ReadInteger(stored);
  if (number < 0 || number > highest) number = 0;
  for (int64_t tries = 0; tries < highest; ++tries) {
    number = number % highest + 1;
    std::string text = FitRight(Concat(number), sequence.digits, '0');
    if (in_use && in_use(text)) continue;

    const std::string line = Concat(text, kCrLf);
    RETURN_IF_ERROR(file.WriteAt(0, line));
    if (stored.size() > line.size()) RETURN_IF_ERROR(file.Truncate(std::ssize(line)));
    return text;
  }
  return Error{file.host_path(), Concat("All ", highest, " numbers are in use")};
}

}  // namespace quill
