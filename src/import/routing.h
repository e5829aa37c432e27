// Decides where an article goes: into which conferences, into which archive, or to junk.
// It only decides. The rules differ with the article's size and with its number of newsgroups.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "shared/newsgroup_table.h"

namespace quill::in {

// One for each row that was found, even if nothing is to be done under it, and one for junk.
struct Delivery {
  const NewsgroupRow* row = nullptr;  // Null when only junk is left.
  bool archive = false;               // Under the row; this comes before the post.
  bool post = false;
  bool to_junk = false;  // The post goes to the junk conference, not to the row's.
};

struct Route {
  std::vector<Delivery> deliveries;
  bool log_as_junk = false;
};

// Looks a name up as it is written. The row must outlive the route; null when there is none.
using RowFinder = std::function<const NewsgroupRow*(std::string_view newsgroup)>;

bool IsCrossPost(std::string_view newsgroups);

// `newsgroups` is the value of the article's "Newsgroups:" line.
Route RouteArticle(std::string_view newsgroups, const RowFinder& find);
Route RouteOversizedArticle(std::string_view newsgroups, const RowFinder& find);

}  // namespace quill::in
