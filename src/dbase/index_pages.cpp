// The byte layout of .NDX pages.
// Decoding accepts only counts and sizes that fit a page, whatever the file claims.
#include "dbase/index_pages.h"

#include <algorithm>

#include "platform/bytes.h"

namespace quill::ndx {
namespace {

// Turns Header and Page values into 512-byte page images and back. EncodePage and DecodePage both
// take entry positions from FieldsOfEntry, so each finds what the other wrote. Those positions
// depend on the header's key length and entry size, so a Header has to be made or decoded before
// any page can be handled. The decoders answer unacceptable bytes with an empty optional, which
// the caller must check.
constexpr Field kRoot{0, 4};
constexpr Field kPageCount{4, 4};
constexpr Field kKeyLength{12, 2};
constexpr Field kKeysPerPage{14, 2};
constexpr Field kKeyType{16, 2};
constexpr Field kEntrySize{18, 2};
constexpr Field kUnique{23, 1};
// Covers offsets 24 to 510, so the last byte of the page stays zero even after the longest
// expression.
constexpr Field kExpression{24, kPageSize - 25};
constexpr uint32_t kTextKey = 0;

constexpr Field kEntryCount{0, 4};
constexpr size_t kChildSize = 4;
constexpr size_t kKeyOffset = 8;

struct EntryFields {
  Field child, record, key;
};

// With 10-byte keys and 20-byte entries, entry 1 starts at 4 + 20 = 24: child at 24, record at 28,
// key at 32. The index may equal the key count, which gives the place of an inner page's last
// child.
EntryFields FieldsOfEntry(size_t index, const Header& header) {
  const size_t offset = kEntryCount.width + index * header.entry_size;
  return {{offset, kChildSize}, {offset + kChildSize, 4}, {offset + kKeyOffset, header.key_length}};
}

// As many as leave room for the child that follows the last key of an inner page.
size_t KeysThatFit(size_t entry_size) {
  return (kPageSize - kEntryCount.width - kChildSize) / entry_size;
}

}  // namespace

Header NewHeader(std::string_view expression, size_t key_length) {
  // Rounds up to a multiple of four: a 10-byte key needs 18 bytes and gets 20.
  const size_t entry_size = (key_length + kKeyOffset + 3) / 4 * 4;
  return {.root = 1,
          .page_count = 2,
          .key_length = key_length,
          .keys_per_page = KeysThatFit(entry_size),
          .entry_size = entry_size,
          .unique = true,
          .expression = std::string(expression.substr(0, kExpression.width))};
}

std::string EncodeHeader(const Header& header) {
  std::string bytes = EncodeTreeExtent(header);
  bytes.resize(kPageSize, '\0');
  kKeyLength.SetNumber(bytes, header.key_length);
  kKeysPerPage.SetNumber(bytes, header.keys_per_page);
  kKeyType.SetNumber(bytes, kTextKey);
  kEntrySize.SetNumber(bytes, header.entry_size);
  kUnique.SetNumber(bytes, header.unique ? 1 : 0);
  return bytes.replace(kExpression.offset, header.expression.size(), header.expression);
}

std::string EncodeTreeExtent(const Header& header) {
  std::string bytes(kPageCount.offset + kPageCount.width, '\0');
  kRoot.SetNumber(bytes, header.root);
  kPageCount.SetNumber(bytes, header.page_count);
  return bytes;
}

std::optional<Header> DecodeHeader(std::string_view bytes) {
  if (bytes.size() != kPageSize || kKeyType.Number(bytes) != kTextKey) return std::nullopt;
  Header header{.root = kRoot.Number(bytes),
                .page_count = kPageCount.Number(bytes),
                .key_length = kKeyLength.Number(bytes),
                .keys_per_page = kKeysPerPage.Number(bytes),
                .entry_size = kEntrySize.Number(bytes),
                .unique = kUnique.Number(bytes) != 0,
                .expression = std::string(UpToNul(kExpression.Text(bytes)))};
  // Comes before KeysThatFit(), which divides by the entry size.
  if (header.key_length == 0 || header.entry_size < header.key_length + kKeyOffset) {
    return std::nullopt;
  }
  header.keys_per_page = std::min(header.keys_per_page, KeysThatFit(header.entry_size));
  if (header.keys_per_page < 2) return std::nullopt;  // Such a page could not be split.
  return header;
}

std::string EncodePage(const Page& page, const Header& header) {
  std::string bytes(kPageSize, '\0');
  kEntryCount.SetNumber(bytes, page.key_count());
  for (size_t i = 0; i < page.entries.size(); ++i) {
    const EntryFields fields = FieldsOfEntry(i, header);
    fields.child.SetNumber(bytes, page.entries[i].child);
    // An inner page's last entry has only its child on disk. In a leaf the key count equals the
    // entry count, so this never stops the loop early.
    if (i == page.key_count()) break;
    fields.record.SetNumber(bytes, page.entries[i].record);
    fields.key.SetText(bytes, page.entries[i].key);
  }
  return bytes;
}

std::optional<Page> DecodePage(PageNumber number, std::string_view bytes, const Header& header,
                               std::string_view highest_key) {
  if (bytes.size() != kPageSize) return std::nullopt;
  const size_t count = kEntryCount.Number(bytes);
  Page page{.number = number, .leaf = FieldsOfEntry(0, header).child.Number(bytes) == 0};
  const Field last_child = FieldsOfEntry(count, header).child;
  // Must precede the reserve and the loop, as the count comes from the file. With 20-byte entries,
  // 25 end at 504 and leave room for a last child; 26 would end at 524 and are refused.
  if (last_child.offset + (page.leaf ? 0 : last_child.width) > kPageSize) return std::nullopt;

  page.entries.reserve(count + 2);
  for (size_t i = 0; i < count; ++i) {
    const EntryFields fields = FieldsOfEntry(i, header);
    page.entries.push_back({page.leaf ? 0 : fields.child.Number(bytes),
                            page.leaf ? fields.record.Number(bytes) : 0,
                            std::string(fields.key.Text(bytes))});
  }
  // The last child is added after this check because its key comes from the parent. The root has
  // no parent, so its last key is empty and would fail the test of order.
  if (!std::ranges::is_sorted(page.entries, {}, &Entry::key)) return std::nullopt;
  if (!page.leaf) page.entries.push_back({last_child.Number(bytes), 0, std::string(highest_key)});
  return page;
}

}  // namespace quill::ndx
