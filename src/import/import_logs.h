// The import program's own logs: input, summary, junk and decompressor log, and NEWSTIME.LOG.
// Each call does nothing when the settings leave its log off. Control bytes become blanks.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/machine.h"
#include "shared/newsgroup_table.h"
#include "shared/settings.h"

namespace quill::in {

class ImportLogs {
 public:
  ImportLogs(Machine& machine, const Settings& settings) : machine_(machine), settings_(settings) {}

  // Replaces the input log of the run before.
  Status StartInputLog();
  Status WriteBatchHeading(std::string_view data_path);
  Status WriteArticleCount(std::string_view data_path, int64_t count);
  Status WriteInputLogLine(const NewsgroupRow& row, int64_t message_number, int64_t article_number,
                           std::string_view message_id);

  Status WriteJunkLine(std::string_view newsgroups);
  Status WriteDecompressorLines(std::string_view data_path, std::string_view message);

  void CountForSummary(const NewsgroupRow& row);
  Status WriteSummaryLog();
  Status WriteNewsTime();

 private:
  struct RowPostCount {
    std::string row_text;
    int64_t count = 0;
  };

  Status ToInputLog(const std::vector<std::string>& lines);
  Status Append(std::string_view path, const std::vector<std::string>& lines);

  Machine& machine_;
  const Settings& settings_;
  std::optional<File> input_log_;
  std::map<RecordNumber, RowPostCount> post_counts_;
};

}  // namespace quill::in
