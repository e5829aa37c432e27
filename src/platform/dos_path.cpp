// Taking DOS paths apart, putting them together and matching them.
// Both "\" and "/" separate; only "\" is ever added.
#include "platform/dos_path.h"

#include <algorithm>

#include "platform/bytes.h"

namespace quill {
namespace {

// Splits paths at their last separator and names at their last dot, and builds or compares them
// again as text. ShortName and MatchesPattern both rest on SplitName, so they agree on where an
// extension starts.
constexpr size_t kStemLength = 8;
constexpr size_t kExtensionLength = 3;

struct NameParts {
  std::string_view stem;
  std::string_view extension;
};

// "A.B.C" splits into "A.B" and "C". "README" and "README." both have an empty extension, so the
// pattern "*." matches either.
NameParts SplitName(std::string_view name) {
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

bool PartMatches(std::string_view part, std::string_view pattern) {
  for (size_t i = 0; i < pattern.size(); ++i) {
    // The rest of the pattern after a star is not looked at, so "A*B" matches "AXYZ".
    if (pattern[i] == '*') return true;
    if (pattern[i] == '?') continue;
    if (i >= part.size() || ToUpper(part[i]) != ToUpper(pattern[i])) return false;
  }
  return part.size() <= pattern.size();
}

}  // namespace

bool HasDrive(std::string_view path) {
  return path.size() >= 2 && IsLetter(path[0]) && path[1] == ':';
}

std::string_view DirectoryPart(std::string_view path) {
  const size_t last = path.find_last_of(kPathSeparators);
  return path.substr(0, last == std::string_view::npos ? 0 : last + 1);
}

std::string_view NamePart(std::string_view path) { return path.substr(DirectoryPart(path).size()); }

std::string WithSeparator(std::string_view directory) {
  // An empty directory gets a separator too, so JoinPath("", "X") gives "\X".
  const bool ended = !directory.empty() && Contains(kPathSeparators, directory.back());
  return Concat(directory, ended ? "" : "\\");
}

std::string JoinPath(std::string_view directory, std::string_view name) {
  return WithSeparator(directory).append(name);
}

std::string_view PathInField(std::string_view field) { return TrimBlanks(UpToNul(field)); }

bool IsPlainName(std::string_view name) {
  // Trimming the dots rules out "." and "..", which mean directories, along with the empty name.
  return !TrimRight(name, ".").empty() && !ContainsAny(name, kPathSeparators) &&
         !ContainsAny(name, kWildcards) && !Contains(name, ':');
}

std::string ShortName(std::string_view name) {
  if (name.starts_with('.') || std::ranges::count(name, '.') > 1) return UpperCase(name);
  const auto [stem, extension] = SplitName(name);
  // "longfilename.text" becomes "LONGFILE.TEX", and "name." loses its dot.
  return UpperCase(Concat(stem.substr(0, kStemLength), extension.empty() ? "" : ".",
                          extension.substr(0, kExtensionLength)));
}

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  const NameParts actual = SplitName(name);
  const NameParts wanted = SplitName(pattern);
  return PartMatches(actual.stem, wanted.stem) && PartMatches(actual.extension, wanted.extension);
}

}  // namespace quill
