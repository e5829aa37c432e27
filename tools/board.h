// Lays a bulletin board out in a directory and plays the parts of PC Board and the transport.
// The demo, the benchmark and the tests all build their boards with it. A failure aborts.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "msgbase/records.h"
#include "platform/file_system.h"
#include "platform/result.h"
#include "shared/newsgroup_table.h"

namespace quill::tools {

template <class T, class E>
T OrAbort(Result<T, E> result) {
  if (!result.ok()) {
    std::fprintf(stderr, "%s\n", result.error().Describe().c_str());
    std::abort();
  }
  return *std::move(result);
}

// A message as a caller leaves it: active, and marked to be sent out.
struct CallerMessage {
  std::string to = "ALL";
  std::string from = "ZED ARBOR";
  std::string subject = "Hello";
  std::vector<std::string> lines = {"Text."};
  int64_t reference = 0;
  char status = kPublicStatus;
  std::string date = "12-09-93";
};

// The directory is both the current directory of the programs and their drive C:.
class Board {
 public:
  static constexpr std::string_view kSite = "hub";

  // Makes the settings, the directories, and a table with the conferences "junk" (1) and
  // "email" (2). Whatever the directory held is removed first.
  explicit Board(std::filesystem::path root);

  const std::filesystem::path& root() const { return root_; }
  FileSystem& files() { return files_; }

  // Paths are relative to the root, with "/". Write() makes the directories that it needs.
  std::string Read(const std::filesystem::path& path) const;
  void Write(const std::filesystem::path& path, std::string_view bytes) const;
  bool Has(const std::filesystem::path& path) const;
  // The sorted names in a directory; none if it is missing.
  std::vector<std::string> List(const std::filesystem::path& path) const;

  void AddSettings(const std::vector<std::string>& lines) const;

  // A row, an empty base and a conference record. `record` may preset the row's other fields.
  void AddConference(int number, std::string_view newsgroup, NewsgroupRecord record = {});
  // The base's message file, relative to the root.
  static std::string BaseOf(int conference);

  // Gives the message's number.
  int64_t Leave(int conference, const CallerMessage& message);

  // Puts a job into the spool as the transport does; gives the execute file's path.
  std::string Receive(std::string_view command, std::string_view data);
  std::string ReceiveNews(const std::vector<std::string>& articles);

  // The output of a real compressor, such as "compress -f" or "gzip".
  std::string Compress(std::string_view bytes, std::string_view compressor = "compress -f") const;

 private:
  std::filesystem::path root_;
  FileSystem files_;
  int jobs_received_ = 0;
};

// Each article behind its "#! rnews" line.
std::string NewsBatch(const std::vector<std::string>& articles);

}  // namespace quill::tools
