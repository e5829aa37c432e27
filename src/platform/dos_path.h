// DOS paths as text: separators, 8.3 names and wildcards.
// Nothing here looks at a disk; PathResolver does that.
#pragma once

#include <string>
#include <string_view>

namespace quill {

inline constexpr std::string_view kPathSeparators = "\\/";
inline constexpr std::string_view kWildcards = "*?";

// A path that names a place on the host directly, without a drive.
constexpr bool IsHostPath(std::string_view path) { return path.starts_with('/'); }
bool HasDrive(std::string_view path);

// Everything up to and including the last separator; empty when there is none.
std::string_view DirectoryPart(std::string_view path);
std::string_view NamePart(std::string_view path);
// `directory`, with "\" appended unless it ends in a separator.
std::string WithSeparator(std::string_view directory);
std::string JoinPath(std::string_view directory, std::string_view name);

// The path that a fixed-width field holds: it ends at the first NUL, and padding does not count.
std::string_view PathInField(std::string_view field);

// Whether `name` can only ever mean one entry of the directory that it is looked up in.
bool IsPlainName(std::string_view name);

// What DOS would store for `name`: upper case, cut to 8.3. A name that DOS could not take at all
// (two dots, a leading dot) is not cut, so that it never stands for some other file.
std::string ShortName(std::string_view name);

// DOS wildcard matching: name and extension are compared apart, without regard to case.
bool MatchesPattern(std::string_view name, std::string_view pattern);

}  // namespace quill
