// The pages of a dBASE III index (.NDX) as values, and their 512 bytes on disk.
// Index builds the tree out of these; nothing else needs them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quill::ndx {

using PageNumber = uint32_t;
inline constexpr size_t kPageSize = 512;

// What page 0 says.
struct Header {
  PageNumber root = 0;
  PageNumber page_count = 0;
  size_t key_length = 0;
  size_t keys_per_page = 0;
  size_t entry_size = 0;
  bool unique = false;
  std::string expression;
};

// In a leaf, a key and its record. In an inner page, a child and the highest key under it.
struct Entry {
  PageNumber child = 0;
  uint32_t record = 0;
  std::string key;

  friend bool operator==(const Entry&, const Entry&) = default;
};

// On disk the last child of an inner page has no key. Here it is an entry like the others, with
// the key that the parent holds for the whole page, so that both kinds split and merge alike.
struct Page {
  PageNumber number = 0;
  bool leaf = true;
  std::vector<Entry> entries;

  size_t key_count() const { return leaf ? entries.size() : entries.size() - 1; }
};

// The header of an index whose only other page is an empty root.
Header NewHeader(std::string_view expression, size_t key_length);
std::string EncodeHeader(const Header& header);
// The first bytes of page 0, which are all that changes as the tree does.
std::string EncodeTreeExtent(const Header& header);
std::optional<Header> DecodeHeader(std::string_view bytes);

std::string EncodePage(const Page& page, const Header& header);
// `highest_key` is the parent's key for this page.
std::optional<Page> DecodePage(PageNumber number, std::string_view bytes, const Header& header,
                               std::string_view highest_key);

}  // namespace quill::ndx
