// The routing rules. Their unevenness is what sysops have set their tables up for:
// the block flag, the junk conference and the case of a name each count in some cases only.
#include "import/routing.h"

#include <algorithm>
#include <array>

#include "platform/bytes.h"
#include "shared/numbers.h"
#include "shared/text.h"

namespace quill::in {
namespace {

struct Treatment {
  bool archive = false;
  bool post = false;
};

constexpr Treatment kDrop{};
constexpr Treatment kPost{.post = true};
constexpr Treatment kArchive{.archive = true};
constexpr Treatment kBoth{.archive = true, .post = true};

// One row of the table below. The article picks the column: one newsgroup, several newsgroups, or
// oversized, whatever its number of newsgroups.
struct ArchiveFlagRule {
  Treatment single;
  Treatment cross_post;
  Treatment oversized;
};

// Indexed by the archive flag. With flag 2, for example, a normal article is only posted, while an
// oversized one is only archived.
constexpr std::array<ArchiveFlagRule, 7> kArchiveFlagRules{{
    {kPost, kPost, kPost},           // 0
    {kDrop, kDrop, kArchive},        // 1
    {kPost, kPost, kArchive},        // 2
    {kPost, kPost, kBoth},           // 3
    {kArchive, kArchive, kArchive},  // 4
    {kBoth, kBoth, kBoth},           // 5
    {kPost, kBoth, kPost},           // Any other digit.
}};

// The cast comes before the clamp, so a negative number would turn into a huge one and end in the
// last row, just as 9 does: min(9, 6) = 6.
const ArchiveFlagRule& RuleOf(const NewsgroupRow& row) {
  const auto flag = static_cast<size_t>(ReadInteger(row.record.arc_flag));
  return kArchiveFlagRules.at(std::min(flag, kArchiveFlagRules.size() - 1));
}

bool HasConference(const NewsgroupRow& row) { return !IsBlank(row.record.conf_num); }

// A blank name gives null without a lookup, so callers treat it like a group that has no row.
const NewsgroupRow* Find(const RowFinder& find, std::string_view name) {
  return IsBlank(name) ? nullptr : find(TrimBlanks(name));
}

Route RouteSingle(std::string_view newsgroup, const RowFinder& find) {
  const NewsgroupRow* const row = Find(find, newsgroup);
  // Cut to the width of the table's field, since a longer name could never equal the stored one.
  // The second trim removes a blank that the cut may leave at the end.
  const std::string_view name = TrimBlanks(TrimBlanks(newsgroup).substr(0, kNewsgroupWidth));
  // Case counts here: if the finder returns a row "Comp.Misc" for "comp.misc", the article goes to
  // junk under the default treatment, not under the row's flag.
  const bool exact = row != nullptr && TrimBlanks(row->record.newsgroup) == name;
  const bool junk = !exact || !HasConference(*row);
  if (row != nullptr && EqualsIgnoringCase(row->record.block_flag, "Y")) {
    // A blocked group keeps its delivery, with nothing to do under it, and can still be logged as
    // junk.
    return {.deliveries = {{.row = row}}, .log_as_junk = junk};
  }
  const Treatment treatment = exact ? RuleOf(*row).single : kPost;
  const Delivery delivery{
      .row = row, .archive = treatment.archive, .post = treatment.post, .to_junk = junk};
  return {.deliveries = {delivery}, .log_as_junk = junk};
}

// Unlike a single newsgroup, names are looked up in lower case and the block flag is not
// consulted.
Route RouteCrossPost(std::string_view newsgroups, const RowFinder& find) {
  Route route;
  bool archived = false;
  for (const std::string_view group : SplitFields(newsgroups, ",")) {
    const NewsgroupRow* const row = Find(find, LowerCase(group));
    if (row == nullptr) continue;
    const Treatment treatment = HasConference(*row) ? RuleOf(*row).cross_post : kDrop;
    // Only the first archiving group archives, but later ones still post: with flag 5 on two
    // groups, the first does both and the second just posts.
    route.deliveries.push_back(
        {.row = row, .archive = treatment.archive && !archived, .post = treatment.post});
    archived |= treatment.archive;
  }
  // One known group is enough to keep the article out of junk, even if its treatment is to drop.
  if (!route.deliveries.empty()) return route;
  return {.deliveries = {{.post = true, .to_junk = true}}, .log_as_junk = true};
}

}  // namespace

// A comma alone decides, so "comp.misc," already follows the cross-post rules.
bool IsCrossPost(std::string_view newsgroups) { return Contains(newsgroups, ','); }

Route RouteArticle(std::string_view newsgroups, const RowFinder& find) {
  return IsCrossPost(newsgroups) ? RouteCrossPost(newsgroups, find) : RouteSingle(newsgroups, find);
}

// Serves single names and lists alike, looked up in the case they are written in. When no group
// has a row the route stays empty: there is no fallback to junk.
Route RouteOversizedArticle(std::string_view newsgroups, const RowFinder& find) {
  Route route;
  bool archived = false;
  for (const std::string_view group : SplitFields(newsgroups, ",")) {
    const NewsgroupRow* const row = Find(find, group);
    if (row == nullptr) continue;
    Treatment treatment = HasConference(*row) ? RuleOf(*row).oversized : kDrop;
    // Here a second archiving group loses its post along with its archive.
    if (treatment.archive && archived) treatment = kDrop;
    route.deliveries.push_back({.row = row, .archive = treatment.archive, .post = treatment.post});
    archived |= treatment.archive;
  }
  return route;
}

}  // namespace quill::in
