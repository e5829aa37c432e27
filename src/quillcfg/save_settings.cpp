// The merging save. A field's line is replaced where it stands, under any of its synonyms too;
// fields that had no line follow at the end, and after them the keep list.
#include "quillcfg/save_settings.h"

#include <algorithm>
#include <cerrno>
#include <set>

#include "platform/bytes.h"
#include "shared/settings.h"
#include "shared/text_file.h"

namespace quill::cfg {
namespace {

constexpr std::string_view kDraftFile = "QUILL.NEW";
constexpr std::string_view kBackupFile = "OLDQUILL.INI";

std::string MergedText(const std::vector<std::string>& old_lines, const FormValues& values,
                       const KeepHeaders& keep) {
  std::vector<std::string> lines;
  std::set<std::string_view> written;
  const auto write = [&](const SettingsField& field) {
    const std::string& value = values.at(field.key);
    if (!value.empty()) lines.push_back(Concat(field.key, '=', value));
    written.insert(field.key);
  };

  for (const std::string& line : old_lines) {
    const std::string key = ParseSettingLine(line).value_or(SettingLine{}).key;
    const auto* const field = std::ranges::find(SettingsForm(), key, &SettingsField::key);
    if (field != SettingsForm().end() && field->in_settings_file()) {
      write(*field);
    } else if (key != "KEEP" && key != "KEEPLINES") {
      lines.push_back(line);
    }
  }
  for (const SettingsField& field : SettingsForm()) {
    if (field.in_settings_file() && !written.contains(field.key)) write(field);
  }
  return DosText(lines) + DosText(keep.SettingLines());
}

Status PutDraftInPlace(FileSystem& files, bool has_old_file) {
  if (has_old_file) {
    if (files.IsReadOnly(kBackupFile)) return SystemError(kBackupFile, EACCES);
    // A copy, not a rename, so that an import or export run never finds the settings missing.
    RETURN_IF_ERROR(files.CopyFile(kSettingsFile, kBackupFile));
  }
  ASSIGN_OR_RETURN(const std::string target, files.RealPath(kSettingsFile));
  return files.RenameFile(kDraftFile, target);
}

}  // namespace

Status SaveSettings(FileSystem& files, const FormValues& values, const KeepHeaders& keep) {
  std::vector<std::string> old_lines;
  ASSIGN_OR_RETURN(const bool has_old_file, files.FileFound(kSettingsFile));
  if (has_old_file) {
    ASSIGN_OR_RETURN(old_lines, ReadTextLines(files, kSettingsFile));
  }
  Status status =
      files.WriteFileLike(kDraftFile, MergedText(old_lines, values, keep), kSettingsFile);
  if (!status.ok()) {
    BestEffort(files.DeleteFile(kDraftFile));
    return status;
  }
  status = PutDraftInPlace(files, has_old_file);
  if (status.ok()) return {};
  return Error{
      std::string(kDraftFile),
      "Holds the new settings, which could not be put in place: " + status.error().Describe()};
}

}  // namespace quill::cfg
