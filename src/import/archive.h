// Puts an article into a ZIP file of its own and lists that in a PC Board file area.
// The text collects in the work directory, part by part, until the article is complete.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "import/import_run.h"

namespace quill::in {

// Up to ten lines of at most 45 characters, broken at blanks where there are any.
std::vector<std::string_view> WrapDescription(std::string_view text);

struct FileListEntry {
  std::string_view zip_name;
  int64_t size;
  DateTime date;
  std::string_view newsgroup;
  std::string_view subject;

  std::string Text() const;
};

// The first part of an article starts the text anew. Only the line ends change, to CR LF.
Status AppendToArchive(ImportRun& run, const Part& part);

// Numbers, zips and lists the text. An entry that cannot be listed is reported, and is no failure.
Status FinishArchive(ImportRun& run, const NewsgroupRecord& row, std::string_view subject);

}  // namespace quill::in
