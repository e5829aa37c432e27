// Path resolution. A name is tried as written and in upper case before any directory is read,
// and a directory that had to be read is not read again for a second.
#include "platform/path_resolver.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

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

bool Exists(const std::string& host_path) { return access(host_path.c_str(), F_OK) == 0; }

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

EntryKind KindOfEntry(const std::string& directory, const dirent& entry) {
  if (entry.d_type == DT_REG) return EntryKind::kFile;
  if (entry.d_type == DT_DIR) return EntryKind::kDirectory;
  return KindOfHostPath(Concat(directory, '/', entry.d_name));
}

}  // namespace

EntryKind KindOfHostPath(const std::string& host_path) {
  struct stat facts {};
  if (stat(host_path.c_str(), &facts) != 0) return EntryKind::kMissing;
  if (S_ISREG(facts.st_mode)) return EntryKind::kFile;
  return S_ISDIR(facts.st_mode) ? EntryKind::kDirectory : EntryKind::kOther;
}

Status ScanHostDirectory(const std::string& host_path,
                         const std::function<void(std::string_view, EntryKind)>& visit) {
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
  if (path.empty() || Contains(path, '\0')) {
    return Error{std::string(path), "Bad file name", EINVAL};
  }
  if (IsHostPath(path)) {
    // A host directory may really end in a dot, and what we resolved once must resolve again.
    const size_t dot = path.rfind("./");
    std::string root(path.substr(0, dot == std::string_view::npos ? 1 : dot + 2));
    if (root.size() > 1 && !Exists(root)) root = "/";
    return Descend(root, path.substr(root.size()), Anchor::kHost);
  }
  const bool has_drive = HasDrive(path);
  if (!has_drive && !path.starts_with('\\')) {
    return Descend(current_directory_, path, Anchor::kCurrentDirectory);
  }
  ASSIGN_OR_RETURN(std::string root, DriveRoot(has_drive ? ToUpper(path[0]) : 'C', path));
  return Descend(std::move(root), path.substr(has_drive ? 2 : 0), Anchor::kDrive);
}

void PathResolver::NoteCreated(std::string_view host_path) {
  const std::string_view name = NamePart(host_path);
  const auto listing = listings_.find(DirectoryPart(host_path));
  if (listing == listings_.end() || !HasLowerCase(name)) return;
  std::vector<std::string>& names = listing->second.names;
  const auto place = std::ranges::lower_bound(names, name, LessIgnoringCase);
  if (place == names.end() || *place != name) names.emplace(place, name);
}

Result<std::string> PathResolver::DriveRoot(char letter, std::string_view path) const {
  const std::string variable = Concat("QUILL_DRIVE_", letter);
  std::string root = environment_.Get(variable);
  if (root.empty() && letter == 'C') return current_directory_;
  if (!root.empty() && !IsHostPath(root)) root = Concat(current_directory_, '/', root);
  if (KindOfHostPath(root) != EntryKind::kDirectory) {
    return Error{std::string(path), Concat("Drive not ready (see ", variable, ")"), ENXIO};
  }
  return root;
}

std::string PathResolver::Descend(std::string root, std::string_view path, Anchor anchor) {
  const std::vector<std::string_view> names = SplitPath(path, anchor == Anchor::kDrive);
  const auto enter = [](std::string& directory) {
    if (!directory.ends_with('/')) directory += '/';
  };
  std::string host_path = std::move(root);
  for (const std::string_view name : names) {
    enter(host_path);
    host_path += name;
  }

  // As a rule the path exists as written, or all of it but the last name.
  size_t settled = names.size();
  while (settled > 0 && !Exists(host_path)) {
    host_path.resize(TrimRight(host_path, "/").size() - names[--settled].size());
  }
  for (; settled < names.size(); ++settled) {
    enter(host_path);
    host_path += ResolveName(host_path, names[settled], anchor);
  }
  return host_path;
}

std::string PathResolver::ResolveName(const std::string& directory, std::string_view name,
                                      Anchor anchor) {
  if (auto found = FindName(directory, name)) return *std::move(found);
  std::string short_name = ShortName(name);
  if (short_name.size() < name.size()) {
    if (auto found = FindName(directory, short_name)) return *std::move(found);
  }
  if (anchor == Anchor::kDrive) return short_name;
  return anchor == Anchor::kHost ? std::string(name) : UpperCase(name);
}

std::optional<std::string> PathResolver::FindName(const std::string& directory,
                                                  std::string_view name) {
  if (Exists(Concat(directory, name))) return std::string(name);
  if (HasLowerCase(name) && Exists(directory + UpperCase(name))) return UpperCase(name);

  const std::vector<std::string>& names = ListingOf(directory).names;
  for (auto other = std::ranges::lower_bound(names, name, LessIgnoringCase);
       other != names.end() && EqualsIgnoringCase(*other, name); ++other) {
    if (Exists(directory + *other)) return *other;
  }
  return std::nullopt;
}

const PathResolver::Listing& PathResolver::ListingOf(const std::string& directory) {
  const auto now = std::chrono::steady_clock::now();
  if (const auto known = listings_.find(directory);
      known != listings_.end() && now < known->second.expiry) {
    return known->second;
  }
  std::erase_if(listings_, [now](const auto& entry) { return entry.second.expiry <= now; });

  Listing& listing = listings_[directory];
  // A directory that cannot be read holds no name for us; using the path will tell why.
  BestEffort(ScanHostDirectory(directory, [&](std::string_view name, EntryKind /*kind*/) {
    if (HasLowerCase(name)) listing.names.emplace_back(name);
  }));
  std::ranges::sort(listing.names);
  std::ranges::stable_sort(listing.names, LessIgnoringCase);
  listing.expiry = std::chrono::steady_clock::now() + kListingLifetime;
  return listing;
}

}  // namespace quill
