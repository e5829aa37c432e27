// Finds the host file that a DOS path means: drives, case, trailing dots and 8.3 names.
// A name that does not exist yet resolves to the name under which it would be made.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/environment.h"
#include "platform/result.h"

namespace quill {

enum class EntryKind { kMissing, kFile, kDirectory, kOther };

// What a host path leads to, following links. Only a name that does not exist is missing: one that
// cannot be looked at is a failure.
Result<EntryKind> KindOfHostPath(const std::string& host_path);

// Calls `visit` for every entry of a host directory but "." and "..", in no particular order.
Status ScanHostDirectory(
    const std::string& host_path,
    const std::function<void(std::string_view, const Result<EntryKind>&)>& visit);

class PathResolver {
 public:
  // `current_directory` is an absolute host path; `environment` names the drives.
  PathResolver(std::string current_directory, Environment environment);

  // An absolute host path. Fails for an empty path, for a drive that is not ready, and where a
  // directory on the way cannot be looked into.
  Result<std::string> Resolve(std::string_view path);
  // The host path that is spelled like `path`. If that exists, it is what Resolve() would give.
  Result<std::string> AsWritten(std::string_view path) const;

  // To be called for each name that this program makes.
  void NoteCreated(std::string_view host_path);

 private:
  enum class Anchor { kHost, kDrive, kCurrentDirectory };

  // The names of a directory that hold a lower-case letter. All others are found without a scan.
  struct Listing {
    std::vector<std::string> names;  // Sorted without regard to case.
    std::chrono::steady_clock::time_point expiry;
  };

  // A path taken apart.
  struct Way {
    Anchor anchor;
    std::string root;  // A host directory.
    std::vector<std::string_view> names;

    std::string Spelled() const;
  };

  Result<Way> WayOf(std::string_view path) const;
  std::string DriveRoot(std::string_view path) const;
  Result<std::string> ResolveName(const std::string& directory, std::string_view name,
                                  Anchor anchor);
  Result<std::optional<std::string>> FindName(const std::string& directory, std::string_view name);
  Result<const Listing*> ListingOf(const std::string& directory);

  std::string current_directory_;
  Environment environment_;
  std::map<std::string, Listing, std::less<>> listings_;
};

}  // namespace quill
