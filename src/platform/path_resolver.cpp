// Path resolution. A name is tried as written and in upper case before any directory is read,
// and a directory that had to be read is not read again for a second.
#include "platform/path_resolver.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <utility>

#include "platform/bytes.h"
#include "platform/dos_path.h"
#include "platform/file.h"

namespace quill {
namespace {

// Long enough to make scans of a crowded spool a small part of the work, and short enough that an
// operator who has just put a file in place finds it.
constexpr std::chrono::seconds kListingLifetime{1};

bool MeansMissing(int code) { return code == ENOENT || code == ENOTDIR || code == ENAMETOOLONG; }

Result<bool> Exists(const std::string& host_path) {
  ASSIGN_OR_RETURN(const EntryKind kind, KindOfHostPath(host_path));
  return kind != EntryKind::kMissing;
}

std::string DriveVariable(std::string_view path) {
  return Concat("QUILL_DRIVE_", HasDrive(path) ? ToUpper(path[0]) : 'C');
}

Error DriveNotReady(std::string_view path) {
  return {std::string(path), Concat("Drive not ready (see ", DriveVariable(path), ")"), ENXIO};
}

void Enter(std::string& directory) {
  if (!directory.ends_with('/')) directory += '/';
}

bool HasLowerCase(std::string_view name) { return std::ranges::any_of(name, IsLower); }

bool LessIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::lexicographical_compare(a, b, {}, ToUpper, ToUpper);
}

std::vector<std::string_view> SplitPath(std::string_view path, bool confined) {
  std::vector<std::string_view> names;
  while (!path.empty()) {
    const std::string_view name = path.substr(0, path.find_first_of(kPathSeparators));
    path = Slice(path, name.size() + 1);
    if (name != "..") {
      if (const auto bare = TrimRight(name, "."); !bare.empty()) names.push_back(bare);
    } else if (!confined) {
      names.push_back(name);
    } else if (!names.empty()) {
      names.pop_back();
    }
  }
  return names;
}

Result<EntryKind> KindOfEntry(const std::string& directory, const dirent& entry) {
  if (entry.d_type == DT_REG) return EntryKind::kFile;
  if (entry.d_type == DT_DIR) return EntryKind::kDirectory;
  return KindOfHostPath(Concat(directory, '/', entry.d_name));
}

}  // namespace

Result<EntryKind> KindOfHostPath(const std::string& host_path) {
  struct stat facts {};
  if (stat(host_path.c_str(), &facts) != 0) {
    if (MeansMissing(errno)) return EntryKind::kMissing;
    return SystemError(host_path, errno);
  }
  if (S_ISREG(facts.st_mode)) return EntryKind::kFile;
  return S_ISDIR(facts.st_mode) ? EntryKind::kDirectory : EntryKind::kOther;
}

Status ScanHostDirectory(
    const std::string& host_path,
    const std::function<void(std::string_view, const Result<EntryKind>&)>& visit) {
  const std::unique_ptr<DIR, int (*)(DIR*)> directory(opendir(host_path.c_str()), closedir);
  if (!directory) return SystemError(host_path, errno);
  for (;;) {
    errno = 0;
    const dirent* const entry = readdir(directory.get());
    if (entry == nullptr) return errno == 0 ? Status() : SystemError(host_path, errno);
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") visit(name, KindOfEntry(host_path, *entry));
  }
}

PathResolver::PathResolver(std::string current_directory, Environment environment)
    : current_directory_(std::move(current_directory)), environment_(std::move(environment)) {}

Result<std::string> PathResolver::Resolve(std::string_view path) {
  ASSIGN_OR_RETURN(const Way way, WayOf(path));
  std::string host_path = way.Spelled();

  // As a rule the path exists as written, or all of it but the last name.
  size_t settled = way.names.size();
  for (; settled > 0; --settled) {
    ASSIGN_OR_RETURN(const bool exists, Exists(host_path));
    if (exists) break;
    host_path.resize(TrimRight(host_path, "/").size() - way.names[settled - 1].size());
  }
  if (settled == 0 && way.anchor == Anchor::kDrive) {
    ASSIGN_OR_RETURN(const EntryKind root, KindOfHostPath(way.root));
    if (root != EntryKind::kDirectory) return DriveNotReady(path);
  }
  for (; settled < way.names.size(); ++settled) {
    Enter(host_path);
    ASSIGN_OR_RETURN(const std::string name,
                     ResolveName(host_path, way.names[settled], way.anchor));
    host_path += name;
  }
  return host_path;
}

Result<std::string> PathResolver::AsWritten(std::string_view path) const {
  ASSIGN_OR_RETURN(const Way way, WayOf(path));
  return way.Spelled();
}

void PathResolver::NoteCreated(std::string_view host_path) {
  const std::string_view name = NamePart(host_path);
  const auto listing = listings_.find(DirectoryPart(host_path));
  if (listing == listings_.end() || !HasLowerCase(name)) return;
  std::vector<std::string>& names = listing->second.names;
  const auto place = std::ranges::lower_bound(names, name, LessIgnoringCase);
  if (place == names.end() || *place != name) names.emplace(place, name);
}

std::string PathResolver::Way::Spelled() const {
  std::string host_path = root;
  for (const std::string_view name : names) {
    Enter(host_path);
    host_path += name;
  }
  return host_path;
}

Result<PathResolver::Way> PathResolver::WayOf(std::string_view path) const {
  if (path.empty() || Contains(path, '\0')) {
    return Error{std::string(path), "Bad file name", EINVAL};
  }
  if (IsHostPath(path)) {
    // A host directory may really end in a dot, and what we resolved once must resolve again.
    const size_t dot = path.rfind("./");
    std::string root(path.substr(0, dot == std::string_view::npos ? 1 : dot + 2));
    ASSIGN_OR_RETURN(const bool exists, root.size() == 1 ? true : Exists(root));
    if (!exists) root = "/";
    return Way{Anchor::kHost, root, SplitPath(path.substr(root.size()), false)};
  }
  if (!HasDrive(path) && !path.starts_with('\\')) {
    return Way{Anchor::kCurrentDirectory, current_directory_, SplitPath(path, false)};
  }
  std::string root = DriveRoot(path);
  if (root.empty()) return DriveNotReady(path);
  return Way{Anchor::kDrive, std::move(root), SplitPath(path.substr(HasDrive(path) ? 2 : 0), true)};
}

// Empty for a drive that is not set.
std::string PathResolver::DriveRoot(std::string_view path) const {
  const std::string variable = DriveVariable(path);
  const std::string root = environment_.Get(variable);
  if (root.empty()) return variable.ends_with('C') ? current_directory_ : "";
  return IsHostPath(root) ? root : Concat(current_directory_, '/', root);
}

Result<std::string> PathResolver::ResolveName(const std::string& directory, std::string_view name,
                                              Anchor anchor) {
  ASSIGN_OR_RETURN(std::optional<std::string> found, FindName(directory, name));
  // No DOS program ever cut a host path, so there the cut could only be some other file.
  if (anchor == Anchor::kHost) return found.value_or(std::string(name));

  const std::string short_name = ShortName(name);
  if (!found && short_name.size() < name.size()) {
    ASSIGN_OR_RETURN(found, FindName(directory, short_name));
  }
  return found.value_or(anchor == Anchor::kDrive ? short_name : UpperCase(name));
}

Result<std::optional<std::string>> PathResolver::FindName(const std::string& directory,
                                                          std::string_view name) {
  ASSIGN_OR_RETURN(bool exists, Exists(Concat(directory, name)));
  if (exists) return std::string(name);
  if (HasLowerCase(name)) {
    ASSIGN_OR_RETURN(exists, Exists(directory + UpperCase(name)));
    if (exists) return UpperCase(name);
  }
  ASSIGN_OR_RETURN(const Listing* const listing, ListingOf(directory));
  for (auto other = std::ranges::lower_bound(listing->names, name, LessIgnoringCase);
       other != listing->names.end() && EqualsIgnoringCase(*other, name); ++other) {
    ASSIGN_OR_RETURN(exists, Exists(directory + *other));
    if (exists) return *other;
  }
  return std::nullopt;
}

Result<const PathResolver::Listing*> PathResolver::ListingOf(const std::string& directory) {
  const auto now = std::chrono::steady_clock::now();
  if (const auto known = listings_.find(directory);
      known != listings_.end() && now < known->second.expiry) {
    return &known->second;
  }
  std::erase_if(listings_, [now](const auto& entry) { return entry.second.expiry <= now; });

  Listing listing;
  const Status scanned = ScanHostDirectory(directory, [&](std::string_view name, const auto&) {
    if (HasLowerCase(name)) listing.names.emplace_back(name);
  });
  if (!scanned.ok() && !MeansMissing(scanned.error().code)) return scanned.error();
  std::ranges::sort(listing.names);
  std::ranges::stable_sort(listing.names, LessIgnoringCase);
  listing.expiry = std::chrono::steady_clock::now() + kListingLifetime;
  return &(listings_[directory] = std::move(listing));
}

}  // namespace quill
