// The row cache. That a newsgroup has no row is an answer too;
// a lookup that failed is not, and is tried and reported again for the next article.
#include "import/row_cache.h"

#include <utility>

namespace quill::in {

TableResult<const NewsgroupRow*> RowCache::Find(const NewsgroupTable& table,
                                                std::string_view newsgroup) {
  std::string key(newsgroup.substr(0, kNewsgroupWidth));
  auto known = answers_.find(key);
  if (known == answers_.end()) {
    TableResult<NewsgroupRow> row = table.Find(key);
    if (!row.ok() && !row.error().key_absent()) return row.error();
    known = answers_.try_emplace(std::move(key)).first;
    if (row.ok()) known->second = std::make_unique<NewsgroupRow>(*std::move(row));
  }
  return known->second.get();
}

void RowCache::Trim() {
  constexpr size_t kMostAnswers = 2000;
  if (answers_.size() > kMostAnswers) answers_.clear();
}

void RowCache::ForgetMisses() {
  std::erase_if(answers_, [](const auto& answer) { return answer.second == nullptr; });
}

}  // namespace quill::in
