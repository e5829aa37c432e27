// Writes the UUCP jobs of one message: a data, an execute and a command file for each item.
// The transport sees all of them or none, so a message that fails is not half sent on every run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "export/draft.h"
#include "export/export_run.h"

namespace quill::out {

class SpoolJobs {
 public:
  SpoolJobs(ExportRun& run, const Draft& draft) : run_(run), draft_(draft) {}
  SpoolJobs(const SpoolJobs&) = delete;
  SpoolJobs& operator=(const SpoolJobs&) = delete;
  // Removes the jobs' files unless they were committed.
  ~SpoolJobs();

  bool empty() const { return jobs_.empty(); }

  // Writes one job into the spool directory of `neighbour`, not yet for the transport to see.
  // An article has no recipient; that of a mail has been judged usable.
  Status Add(std::string_view neighbour, std::string_view recipient);

  // Puts the command files in place, and counts the jobs.
  Status Commit();
  // For jobs that are committed.
  Status WriteLogs();

 private:
  struct SpoolJob {
    std::string stem;  // The path of its files, less their extensions.
    std::string recipient;
    int64_t size;
  };

  Status Log(const SpoolJob& job);

  ExportRun& run_;
  const Draft& draft_;
  std::vector<SpoolJob> jobs_;
  bool committed_ = false;
};

// The neighbour that a row's items go to: its own, or else `usual`.
std::string_view NeighbourOf(const NewsgroupRecord& row, std::string_view usual);

}  // namespace quill::out
