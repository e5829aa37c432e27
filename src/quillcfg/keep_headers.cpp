// From the keep list to tags, and back.
// Names are compared exactly, because that is how the message base writer compares them.
#include "quillcfg/keep_headers.h"

#include <algorithm>
#include <array>

#include "platform/bytes.h"

namespace quill::cfg {
namespace {

// Splits a keep list into the headers below, tagged or not, and other entries, which are carried
// along so that saving does not lose them. The order here is also the order in which tagged
// headers are written.
constexpr auto kDefaultTags = std::to_array<TagItem>({
    {"Path:", false},
    {"Subject:", true},
    {"Followup-To:", false},
    {"Reply-To:", false},
    {"Sender:", false},
    {"Message-ID:", false},
    {"From:", true},
    {"To:", true},
    {"Date:", true},
    {"Organization:", true},
    {"Keywords:", false},
    {"Newsgroups:", true},
    {"Xref:", false},
    {"References:", false},
    {"Lines:", false},
});

}  // namespace

KeepHeaders::KeepHeaders(std::span<const std::string> keep) {
  for (const TagItem& item : kDefaultTags) {
    tags.push_back({item.name, std::ranges::find(keep, item.name) != keep.end()});
  }
  // A list of unknown names alone also gets the defaults: just "X-Foo:" gives six tagged headers,
  // and X-Foo: still goes into `others`.
  if (std::ranges::none_of(tags, &TagItem::tagged)) {
    tags.assign(kDefaultTags.begin(), kDefaultTags.end());
  }
  for (const std::string& entry : keep) {
    const bool listed = std::ranges::find(tags, entry, &TagItem::name) != tags.end();
    if (!listed && !entry.empty()) others.push_back(entry);
  }
}

std::vector<std::string> KeepHeaders::SettingLines() const {
  std::vector<std::string> lines;
  for (const TagItem& item : tags) {
    if (item.tagged) lines.push_back(Concat("KEEP=", item.name));
  }
  for (const std::string& entry : others) lines.push_back(Concat("KEEP=", entry));
  // Counted before the insert, so the number leaves out its own line: six KEEP lines give
  // "KEEPLINES= 6".
  if (!lines.empty()) lines.insert(lines.begin(), Concat("KEEPLINES= ", lines.size()));
  return lines;
}

}  // namespace quill::cfg
