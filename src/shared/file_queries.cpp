// The file queries, all on one search.
// A pattern without wildcards is answered without reading its directory.
#include "shared/file_queries.h"

#include <cerrno>

#include "platform/bytes.h"
#include "platform/dos_path.h"

namespace quill {
namespace {

constexpr size_t kLongestDosPattern = 78;

// All of a pattern before its last name, a bare drive included.
std::string_view PlaceOf(std::string_view pattern) {
  const std::string_view directory = DirectoryPart(pattern);
  return directory.empty() && HasDrive(pattern) ? pattern.substr(0, 2) : directory;
}

Result<std::vector<std::string>> Search(FileSystem& files, std::string_view pattern,
                                        EntryKind kind) {
  if (pattern.empty() || (!IsHostPath(pattern) && pattern.size() > kLongestDosPattern)) {
    return Error{std::string(pattern), "Bad file name", EINVAL};
  }
  const std::string_view name = pattern.substr(PlaceOf(pattern).size());
  if (ContainsAny(name, kWildcards)) {
    return files.List(Concat(PlaceOf(pattern), '.'), name, kind);
  }
  std::vector<std::string> names;
  ASSIGN_OR_RETURN(const bool found,
                   kind == EntryKind::kFile ? files.FileFound(pattern) : files.DirExists(pattern));
  if (found) {
    ASSIGN_OR_RETURN(const std::string host_path, files.HostPath(pattern));
    names.emplace_back(NamePart(host_path));
  }
  return names;
}

size_t CountOf(const Result<std::vector<std::string>>& names) {
  return names.ok() ? names->size() : 0;
}

}  // namespace

Result<std::vector<std::string>> ReadDirNames(FileSystem& files, std::string_view pattern) {
  ASSIGN_OR_RETURN(auto names, Search(files, pattern, EntryKind::kDirectory));
  std::erase_if(names, [](const std::string& name) { return name.starts_with('.'); });
  return names;
}

Result<std::vector<std::string>> ReadFileNames(FileSystem& files, std::string_view pattern) {
  return Search(files, pattern, EntryKind::kFile);
}

size_t DirCount(FileSystem& files, std::string_view pattern) {
  return CountOf(ReadDirNames(files, pattern));
}

size_t FileCount(FileSystem& files, std::string_view pattern) {
  return CountOf(ReadFileNames(files, pattern));
}

bool FileExists(FileSystem& files, std::string_view pattern) {
  return FileCount(files, pattern) > 0;
}

std::optional<int64_t> FileSizeOf(FileSystem& files, std::string_view pattern) {
  const Result<std::vector<std::string>> names = ReadFileNames(files, pattern);
  if (CountOf(names) == 0) return std::nullopt;
  const Result<File> file = files.Open(Concat(PlaceOf(pattern), names->front()), OpenMode::kRead);
  if (!file.ok()) return std::nullopt;
  const Result<int64_t> size = file->Size();
  return size.ok() ? std::optional(*size) : std::nullopt;
}

}  // namespace quill
