// The order of things in the settings editor.
// The settings file is saved first, so a later step that fails does not cost the operator's typing.
#include "quillcfg/editor.h"

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "quillcfg/save_settings.h"
#include "quillcfg/settings_screen.h"
#include "quillcfg/static_file.h"
#include "shared/settings.h"
#include "shared/text_file.h"

namespace quill::cfg {
namespace {

constexpr std::string_view kLocalStaticFile = "STATIC.";
constexpr std::string_view kStaticDraftFile = "NEWSTAT.$$$";

// The file that WAFFLE names, or else the one that an earlier save made here.
Result<std::optional<std::string>> FindStaticFile(Machine& machine) {
  for (const std::string& path : {machine.environment.Get("WAFFLE"), Concat(kLocalStaticFile)}) {
    ASSIGN_OR_RETURN(const bool found, FalseIfDriveAway(machine.files.FileFound(path)));
    if (found) return path;
  }
  return std::nullopt;
}

Result<FormValues> LoadValues(Machine& machine, const Settings& settings) {
  FormValues values = DefaultValues();
  for (const SettingsField& field : SettingsForm()) {
    const auto stated = settings.stated.find(field.key);
    if (field.in_settings_file() && stated != settings.stated.end()) {
      // A switch set to "Yes" is off, and its one character in view would say that it is on.
      const bool misleads = IsSwitchKey(field.key) && stated->second.size() > 1;
      values.at(field.key) = misleads ? "N" : stated->second;
    }
  }
  ASSIGN_OR_RETURN(const std::optional<std::string> path, FindStaticFile(machine));
  if (path) {
    ASSIGN_OR_RETURN(const std::vector<std::string> lines, ReadTextLines(machine.files, *path));
    ReadStaticValues(lines, values);
  }
  return values;
}

std::vector<std::string> DirectoriesOf(const FormValues& values) {
  const auto value = [&values](std::string_view key) { return Concat(TrimBlanks(values.at(key))); };
  return {value("SPOOL"),
          value("WORKDIR"),
          value(kQuillDirKey),
          value("LISTDIR"),
          value(kUucpDirKey),
          Concat(value("SPOOL"), '\\', value("MAILHOST")),
          Concat(value("SPOOL"), '\\', value("NEWSHOST"))};
}

// Gives the exit status when the editor is to end here.
Result<std::optional<int>> CheckDirectories(Machine& machine, Console& console,
                                            const FormValues& values) {
  for (const std::string& directory : DirectoriesOf(values)) {
    // The operator may well prepare the settings for a drive that is not there yet.
    ASSIGN_OR_RETURN(const bool exists, FalseIfDriveAway(machine.files.DirExists(directory)));
    if (directory.empty() || exists) continue;
    const std::optional<bool> create =
        Inquire(console, {Concat("Directory ", directory, " does not exist.  Create it?")});
    if (!create) return 0;
    if (const Status made = *create ? machine.files.MakeDir(directory) : Status(); !made.ok()) {
      machine.report(made.error());
      ShowErrorBox(console, {"Error - Directory not created", made.error().reason,
                             "Please re-check your data"});
      return kExitFailure;
    }
  }
  return std::nullopt;
}

Result<int> RewriteStaticFile(Machine& machine, Console& console, const std::string& path,
                              const FormValues& values) {
  FileSystem& files = machine.files;
  ASSIGN_OR_RETURN(const std::vector<std::string> lines, ReadTextLines(files, path));
  const std::string text = MergedStaticText(lines, values);
  RETURN_IF_ERROR(files.WriteFileLike(kStaticDraftFile, text, path));
  // Replacing is a rename, which would not ask whether the file itself may be written.
  const bool writable = !files.IsReadOnly(path) && files.MayChange(path);
  const Status replaced = writable ? files.ReplaceFile(path, text) : SystemError(path, EACCES);
  if (!replaced.ok()) {
    machine.report(replaced.error());
    ShowErrorBox(console,
                 {"Unable to create:" + path, Concat("New Parameters in ", kStaticDraftFile)});
    return kExitFailure;
  }
  RETURN_IF_ERROR(files.DeleteFile(kStaticDraftFile));
  return 0;
}

Result<int> UpdateStaticFile(Machine& machine, Console& console, const FormValues& values) {
  ASSIGN_OR_RETURN(const std::optional<std::string> path, FindStaticFile(machine));
  // A WAFFLE that names no file is probably mistyped, so the local file is not taken unasked.
  const std::string named = machine.environment.Get("WAFFLE");
  const bool settled = path && (named.empty() || *path == named);
  if (!settled && !Inquire(console, {"No Waffle Environment Variable Set",
                                     "Create STATIC in current directory?"})
                       .value_or(false)) {
    return 0;
  }
  if (path) return RewriteStaticFile(machine, console, *path, values);
  RETURN_IF_ERROR(machine.files.ReplaceFile(kLocalStaticFile, NewStaticText(values)));
  return 0;
}

Result<int> EditAndSave(Machine& machine, Console& console) {
  ASSIGN_OR_RETURN(const std::optional<Settings> found, LoadSettings(machine.files));
  const Settings settings = found.value_or(Settings{});
  ASSIGN_OR_RETURN(FormValues values, LoadValues(machine, settings));
  KeepHeaders keep(settings.keep);
  if (!RunSettingsForm(console, values, keep)) return 0;

  RETURN_IF_ERROR(SaveSettings(machine.files, values, keep));
  ASSIGN_OR_RETURN(const std::optional<int> status, CheckDirectories(machine, console, values));
  if (status) return *status;
  return UpdateStaticFile(machine, console, values);
}

}  // namespace

Result<int> EditSettings(Machine& machine) {
  Console console(machine);
  RETURN_IF_ERROR(console.RequireTerminal());
  Result<int> status = EditAndSave(machine, console);
  console.Clear();
  return status;
}

}  // namespace quill::cfg
