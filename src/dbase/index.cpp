// The B-tree. An operation reads the path from the root to one leaf, changes the leaf, mends the
// path from the bottom up in memory, and only then writes the pages that differ.
#include "dbase/index.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "dbase/index_pages.h"
#include "platform/undo_log.h"

namespace quill {
namespace {

using ndx::Entry;
using ndx::Header;
using ndx::kPageSize;
using ndx::Page;
using ndx::PageNumber;

// No sound tree comes near this depth; a path that does is going round in a circle.
constexpr size_t kDeepestPath = 64;

int64_t OffsetOf(PageNumber number) { return int64_t{number} * int64_t{kPageSize}; }

TableResult<std::string> ReadPageBytes(const File& file, PageNumber number) {
  return WithStatus(TableStatus::kReadFailed, file.ReadUpTo(OffsetOf(number), kPageSize));
}

TableResult<Header> ReadHeader(const File& file) {
  ASSIGN_OR_RETURN(const std::string bytes, ReadPageBytes(file, 0));
  ASSIGN_OR_RETURN(const int64_t size, WithStatus(TableStatus::kReadFailed, file.Size()));
  std::optional<Header> header = ndx::DecodeHeader(bytes);
  if (!header || OffsetOf(header->page_count) > size) {
    return TableError(TableStatus::kDamagedIndex, file.host_path());
  }
  // New pages must not land on pages that another writer left out of its count.
  header->page_count = static_cast<PageNumber>(size / OffsetOf(1));
  return *std::move(header);
}

TableResult<Page> ReadPage(const File& file, const Header& header, const Entry& pointer) {
  ASSIGN_OR_RETURN(const std::string bytes, ReadPageBytes(file, pointer.child));
  std::optional<Page> page = ndx::DecodePage(pointer.child, bytes, header, pointer.key);
  if (pointer.child == 0 || !page) return TableError(TableStatus::kDamagedIndex, file.host_path());
  return *std::move(page);
}

struct Step {
  Page page;
  std::ptrdiff_t position;  // Of the entry followed, or in the leaf of the key's place.
  bool changed = false;

  auto entry() { return page.entries.begin() + position; }
};

// The way from the root to the place of one key.
struct Path {
  Header header;
  std::vector<Step> steps;

  Step& leaf() { return steps.back(); }
  // The first entry of the leaf that is not below the key, if there is one.
  const Entry* found() {
    return leaf().entry() == leaf().page.entries.end() ? nullptr : &*leaf().entry();
  }
};

TableResult<Path> Descend(const File& file, std::string_view key) {
  Path path;
  ASSIGN_OR_RETURN(path.header, ReadHeader(file));
  if (key.size() != path.header.key_length) {
    return TableError(TableStatus::kBadLength, file.host_path());
  }
  for (Entry pointer{.child = path.header.root}; path.steps.size() < kDeepestPath;) {
    ASSIGN_OR_RETURN(Page page, ReadPage(file, path.header, pointer));
    const auto first = page.entries.begin();
    const auto last = first + static_cast<std::ptrdiff_t>(page.key_count());
    const std::ptrdiff_t position =
        std::ranges::lower_bound(first, last, key, std::less<>(), &Entry::key) - first;
    path.steps.push_back({std::move(page), position});
    if (path.leaf().page.leaf) return path;
    pointer = *path.leaf().entry();
  }
  return TableError(TableStatus::kDamagedIndex, file.host_path());
}

enum class Change { kKeyAdded, kKeyRemoved };

// Brings the tree back into shape after one entry was put into, or taken out of, a path's leaf.
// The format has no list of free pages, so a page that drops out of the tree stays unused.
class Rebalancer {
 public:
  Rebalancer(File& file, Path path, Change change)
      : file_(file), path_(std::move(path)), change_(change), header_(path_.header) {}

  TableResult<> Run() {
    path_.leaf().changed = true;
    for (size_t level = path_.steps.size() - 1; level > 0; --level) {
      if (!path_.steps[level].changed) return Commit();
      RETURN_IF_ERROR(Settle(std::move(path_.steps[level].page), path_.steps[level - 1]));
    }
    if (path_.steps.front().changed) SettleRoot(std::move(path_.steps.front().page));
    return Commit();
  }

 private:
  // Replaces the parent's entry for `page` by none, one or two.
  TableResult<> Settle(Page page, Step& parent) {
    const std::vector<Entry> before = parent.page.entries;
    if (!page.leaf && page.entries.size() == 1 && before.size() > 1) {
      RETURN_IF_ERROR(MergeWithSibling(page, parent));
    }
    const std::vector<Entry> pointers = Place(std::move(page));
    const auto place = parent.page.entries.erase(parent.entry());
    parent.page.entries.insert(place, pointers.begin(), pointers.end());
    parent.changed = parent.page.entries != before;
    return {};
  }

  // An inner page needs two children. The sibling's are taken over, to be split again if need be.
  // The result is a new page, so both old ones serve until one write of the parent retires them.
  TableResult<> MergeWithSibling(Page& page, Step& parent) {
    const bool from_left = parent.position > 0;
    const auto pointer = parent.entry() + (from_left ? -1 : 1);
    ASSIGN_OR_RETURN(const Page sibling, ReadPage(file_, header_, *pointer));
    if (sibling.leaf) return {};  // Another writer's tree, deeper in some places than in others.
    page.entries.insert(from_left ? page.entries.begin() : page.entries.end(),
                        sibling.entries.begin(), sibling.entries.end());
    page.number = header_.page_count++;
    parent.page.entries.erase(pointer);
    if (from_left) --parent.position;
    return {};
  }

  void SettleRoot(Page root) {
    if (root.entries.empty()) {
      pages_.push_back({.number = root.number});
    } else if (!root.leaf && root.entries.size() == 1) {
      header_.root = root.entries.front().child;
    } else if (std::vector<Entry> halves = Place(std::move(root)); halves.size() > 1) {
      header_.root = header_.page_count++;
      pages_.push_back({header_.root, false, std::move(halves)});
    }
  }

  // Queues a page for writing, as two if it is too full, and gives the entries that point to it.
  std::vector<Entry> Place(Page page) {
    if (page.entries.empty()) return {};
    std::vector<Page> pieces;
    pieces.push_back(std::move(page));
    if (pieces.front().key_count() > header_.keys_per_page) {
      std::vector<Entry>& entries = pieces.front().entries;
      const auto middle = entries.begin() + (std::ssize(entries) + 1) / 2;
      Page upper{header_.page_count++, pieces.front().leaf, {middle, entries.end()}};
      entries.erase(middle, entries.end());
      pieces.push_back(std::move(upper));
    }
    std::vector<Entry> pointers;
    for (Page& piece : pieces) {
      pointers.push_back({piece.number, 0, piece.entries.back().key});
      pages_.push_back(std::move(piece));
    }
    return pointers;
  }

  TableResult<> Commit() { return WithStatus(TableStatus::kWriteFailed, WritePages()); }

  // Wherever a kill stops this, every other key can still be found. New pages go first, then the
  // header. Of the old pages, one that was split gives up its upper half only after its parent has
  // the new home of that; a removed key leaves its leaf before a parent stops leading to it.
  Status WritePages() {
    const PageNumber first_new = path_.header.page_count;
    UndoLog log;
    for (const Page& page : pages_) {
      if (page.number >= first_new) RETURN_IF_ERROR(Write(log, page));
    }
    if (header_.page_count != first_new || header_.root != path_.header.root) {
      RETURN_IF_ERROR(log.WriteAt(file_, 0, ndx::EncodeTreeExtent(header_)));
    }
    if (change_ == Change::kKeyAdded) std::ranges::reverse(pages_);
    for (const Page& page : pages_) {
      if (page.number < first_new) RETURN_IF_ERROR(Write(log, page));
    }
    log.Commit();
    return {};
  }

  Status Write(UndoLog& log, const Page& page) {
    return log.WriteAt(file_, OffsetOf(page.number), ndx::EncodePage(page, header_));
  }

  File& file_;
  Path path_;
  Change change_;
  Header header_;
  std::vector<Page> pages_;  // To be written; from the leaf upward.
};

}  // namespace

Status Index::Create(FileSystem& files, std::string_view path, std::string_view expression,
                     size_t key_length) {
  const Header header = ndx::NewHeader(expression, key_length);
  return files.WriteFile(path, ndx::EncodeHeader(header) + ndx::EncodePage(Page{}, header));
}

TableResult<Index> Index::OpenNDX(FileSystem& files, std::string_view path, OpenMode mode) {
  ASSIGN_OR_RETURN(File file, WithStatus(TableStatus::kCannotOpen, files.Open(path, mode)));
  RETURN_IF_ERROR(ReadHeader(file));
  return Index(std::move(file));
}

TableResult<RecordNumber> Index::SeekKey(std::string_view key) const {
  ASSIGN_OR_RETURN(Path path, Descend(file_, key));
  const Entry* const found = path.found();
  if (found == nullptr) return TableError(TableStatus::kEndOfIndex, file_.host_path());
  if (found->key != key) return TableError(TableStatus::kKeyNotFound, file_.host_path());
  return found->record;
}

TableResult<> Index::Addkey(std::string_view key, RecordNumber record) {
  ASSIGN_OR_RETURN(Path path, Descend(file_, key));
  if (const Entry* const found = path.found(); found != nullptr && found->key == key) {
    return TableError(TableStatus::kDuplicateKey, file_.host_path());
  }
  path.leaf().page.entries.insert(path.leaf().entry(), {0, record, std::string(key)});
  changed_ = true;
  return Rebalancer(file_, std::move(path), Change::kKeyAdded).Run();
}

TableResult<> Index::DeleteKey(std::string_view key, RecordNumber record) {
  ASSIGN_OR_RETURN(Path path, Descend(file_, key));
  const Entry* const found = path.found();
  if (found == nullptr || found->key != key || found->record != record) {
    return TableError(TableStatus::kKeyNotFound, file_.host_path());
  }
  path.leaf().page.entries.erase(path.leaf().entry());
  changed_ = true;
  return Rebalancer(file_, std::move(path), Change::kKeyRemoved).Run();
}

TableResult<> Index::CloseNDX() {
  if (changed_) RETURN_IF_ERROR(WithStatus(TableStatus::kWriteFailed, file_.Sync()));
  return WithStatus(TableStatus::kWriteFailed, file_.Close());
}

}  // namespace quill
