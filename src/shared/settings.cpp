// Reading the settings. The lines are first gathered by key, the last one winning;
// tables then say which field each key fills.
#include "shared/settings.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/bytes.h"
#include "platform/dos_path.h"
#include "shared/numbers.h"
#include "shared/text_file.h"
#include "toolkit/status_screen.h"

namespace quill {
namespace {

// Turns the lines of the settings file into a Settings object. ParseSettingLine() splits a line
// and replaces synonyms, and Gather() stores the converted values by key in `stated`. FillFields()
// then copies them into the fields through the key tables and applies the defaults. KEEPLINES,
// KEEP and DUMBMAILER bypass `stated`, because their effect depends on more than the last line.
template <class Value>
using KeyFor = std::pair<std::string_view, Value>;

// No key on the right may also stand on the left: whether such a chain was followed to its end
// would depend on the order of the rows.
constexpr auto kSynonyms = std::to_array<KeyFor<std::string_view>>({
    {"CNAME", "CNAMES"},
    {"EMAILOG", "EMAILLOG"},
    {"MAILLOG", "EMAILLOG"},
    {"MAILOG", "EMAILLOG"},
    {"EMSSHELL", "SUPERSHELL"},
});

constexpr auto kTextKeys = std::to_array<KeyFor<std::string Settings::*>>({
    {"SYSOP", &Settings::sysop},
    {"HOST", &Settings::host},
    {"NEWSFROMHOST", &Settings::news_from_host},
    {"DOMAIN", &Settings::domain},
    {"ORGANIZATION", &Settings::organization},
    {"TZOFFSET", &Settings::tz_offset},
    {"SPOOL", &Settings::spool},
    {"WORKDIR", &Settings::work_dir},
    {"BATCH", &Settings::batch},
    {"CNAMES", &Settings::cnames},
    {"LISTDIR", &Settings::list_dir},
    {"BOUNCEMSG", &Settings::bounce_msg},
    {"MAILHOST", &Settings::mail_host},
    {"NEWSHOST", &Settings::news_host},
    {"INPUTLOG", &Settings::input_log},
    {"POSTLOG", &Settings::post_log},
    {"JUNKLOG", &Settings::junk_log},
    {"COMPRESSLOG", &Settings::compress_log},
    {"EMAILLOG", &Settings::email_log},
    {"MSGLOG", &Settings::msg_log},
    {"COMPRESS", &Settings::compress},
    {"DEFAULTDIST", &Settings::default_dist},
});

// On for "Y" in either case.
constexpr auto kSwitchKeys = std::to_array<KeyFor<bool Settings::*>>({
    {"BANGDOMAIN", &Settings::bang_domain},
    {"SUBDOMAIN", &Settings::sub_domain},
    {"SUPERSHELL", &Settings::super_shell},
    {"FOURDIGIT", &Settings::four_digit},
    {"NOSTRIP", &Settings::no_strip},
    {"OLDINDEX", &Settings::old_index},
});

int ReadInteger16(std::string_view text) {
  // The clamp keeps the value in the 16-bit range: "40000" gives 32767.
  return static_cast<int>(std::clamp<int64_t>(ReadInteger(text), INT16_MIN, INT16_MAX));
}

std::string Convert(std::string_view key, std::string_view value) {
  // Switch values are stored in upper case, which is why FillFields() can compare with "Y" alone.
  if (IsSwitchKey(key)) return UpperCase(value);
  if (key == "BATCHLIMIT") return Concat(ReadInteger16(value));
  if (key == "LISTDIR") return WithSeparator(value);
  // The default for BATCH is later joined to this directory.
  if (key == "WORKDIR" && value.ends_with('\\')) value.remove_suffix(1);
  return std::string(value);
}

void Gather(const std::vector<std::string>& lines, Settings& settings) {
  size_t keep_lines_seen = 0;
  for (const std::string& text : lines) {
    const std::optional<SettingLine> line = ParseSettingLine(text);
    if (!line) continue;
    if (line->key == "KEEPLINES") {
      // A KEEPLINES line discards the entries filled so far, and a negative count gives none. The
      // counter runs on: after KEEP=a, KEEPLINES=2, KEEP=b, entry 0 is empty and entry 1 holds
      // "b".
      settings.keep.assign(static_cast<size_t>(std::max(ReadInteger16(line->value), 0)), "");
    } else if (line->key == "KEEP") {
      // KEEP lines are numbered through the whole file, also those that find no entry.
      if (keep_lines_seen < settings.keep.size()) settings.keep[keep_lines_seen] = line->value;
      ++keep_lines_seen;
    } else if (line->key == "DUMBMAILER") {
      // One "Y" is enough, and a later line with another value does not turn it off again.
      settings.dumb_mailer |= EqualsIgnoringCase(line->value, "Y");
    } else {
      settings.stated[line->key] = Convert(line->key, line->value);
    }
  }
}

// Keeps a key that is missing apart from one that is stated with an empty value. FillFields()
// drops that difference for most fields but keeps it for the signatures.
std::optional<std::string> Stated(const Settings& settings, std::string_view key) {
  const auto found = settings.stated.find(key);
  return found == settings.stated.end() ? std::nullopt : std::optional(found->second);
}

void FillFields(Settings& settings) {
  const auto text = [&](std::string_view key) { return Stated(settings, key).value_or(""); };
  for (const auto& [key, field] : kTextKeys) settings.*field = text(key);
  for (const auto& [key, field] : kSwitchKeys) settings.*field = text(key) == "Y";
  for (size_t i = 0; i < settings.sig.size(); ++i) {
    // The keys count from 1, the array from 0: SIG1 fills entry 0.
    settings.sig.at(i) = Stated(settings, Concat("SIG", i + 1));
  }
  // The key alone counts, whatever its value.
  settings.no_beep = settings.stated.contains("NOBEEP");
  settings.batch_limit = ReadInteger16(text("BATCHLIMIT"));

  // A missing key reads as 0, so it fails the test just as a value below 1 does, and the field
  // keeps the default from its declaration.
  if (const double size = ReadNumber(text("OPTBLKSIZE")); size >= 1) settings.opt_blk_size = size;
  if (const double n = ReadNumber(text("PCBMAXBLOCKS")); n >= 1) settings.pcb_max_blocks = n;
  if (const std::string code = text("KEYCODE"); code.size() == 1) settings.key_code = code[0];
  if (const std::string mark = text("SEPERATOR"); !mark.empty()) settings.seperator = mark[0];
  if (settings.default_dist.empty()) settings.default_dist = "world";
  // These defaults copy other fields, so they must come after the table loops that fill `host` and
  // `work_dir`. They leave `stated` as it is.
  if (settings.news_from_host.empty()) settings.news_from_host = settings.host;
  if (settings.batch.empty()) settings.batch = JoinPath(settings.work_dir, "BATCH");
}

}  // namespace

std::optional<SettingLine> ParseSettingLine(std::string_view line) {
  const size_t equals = line.find('=');
  // The test for "=" must come first: an empty line has none, so front() is not reached for it.
  // The comment sign counts in the first column only, as the line is not trimmed before.
  if (equals == std::string_view::npos || Contains(";#'", line.front())) return std::nullopt;
  // The first "=" divides the line, so a value may contain more of them. The value is a view into
  // `line` and must not outlive it; the key is a copy.
  SettingLine setting{UpperCase(TrimBlanks(line.substr(0, equals))),
                      TrimBlanks(line.substr(equals + 1))};
  for (const auto& [synonym, key] : kSynonyms) {
    if (setting.key == synonym) setting.key = key;
  }
  return setting;
}

// Expects the key as ParseSettingLine() gives it, in upper case and with synonyms replaced.
bool IsSwitchKey(std::string_view key) {
  return std::ranges::any_of(kSwitchKeys, [key](const auto& entry) { return entry.first == key; });
}

Settings ParseSettings(const std::vector<std::string>& lines) {
  Settings settings;
  Gather(lines, settings);
  FillFields(settings);
  return settings;
}

// A missing file gives an empty optional, whereas a file that cannot be read gives an error, so
// callers must test for both.
Result<std::optional<Settings>> LoadSettings(FileSystem& files) {
  ASSIGN_OR_RETURN(const bool found, files.FileFound(kSettingsFile));
  if (!found) return std::nullopt;
  ASSIGN_OR_RETURN(const std::vector<std::string> lines, ReadTextLines(files, kSettingsFile));
  return ParseSettings(lines);
}

void ReportMissingSettings(Machine& machine, Console& console) {
  console.Bell();
  console.PrintLineAt({kStatusRow, 30}, Concat("Error:", kSettingsFile, " not found!"));
  machine.report({std::string(kSettingsFile), "Not found in the current directory"});
}

}  // namespace quill
