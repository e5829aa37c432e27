// Looks newsgroups up in the table and remembers the answers.
// A feed names the same few groups over and over, so most lookups cost no read at all.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "shared/newsgroup_table.h"

namespace quill::in {

class RowCache {
 public:
  // Null when no active row has this key. The row stays where it is until the next Trim().
  TableResult<const NewsgroupRow*> Find(const NewsgroupTable& table, std::string_view newsgroup);

  // Forgets everything once there is much of it, which keeps memory bounded.
  void Trim();
  // Has the newsgroups without a row looked up anew: the operator may have added one meanwhile.
  void ForgetMisses();

 private:
  std::unordered_map<std::string, std::unique_ptr<NewsgroupRow>> answers_;
};

}  // namespace quill::in
