// The settings file, QUILL.INI: its line grammar, its keys and their defaults.
// One reader serves all programs; each simply leaves alone the settings that are not its own.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "toolkit/console.h"

namespace quill {

inline constexpr std::string_view kSettingsFile = "QUILL.INI";

struct Settings {
  // Who we are.
  std::string sysop;
  std::string host;
  std::string news_from_host;
  std::string domain;
  std::string organization;
  std::string tz_offset;
  bool bang_domain = false;
  bool sub_domain = false;
  char seperator = '.';

  // Where things are.
  std::string spool;
  std::string work_dir;
  std::string batch;
  std::string cnames;
  std::string list_dir;
  std::string bounce_msg;
  std::string mail_host;
  std::string news_host;

  // Logs; an empty path turns one off.
  std::string input_log;
  std::string post_log;
  std::string junk_log;
  std::string compress_log;
  std::string email_log;
  std::string msg_log;

  // Import.
  std::string compress;
  bool super_shell = false;
  bool four_digit = false;
  int batch_limit = 0;
  double opt_blk_size = 8192;     // At least 1.
  double pcb_max_blocks = 60;     // At least 1.
  std::vector<std::string> keep;  // As many entries as KEEPLINES says, unfilled ones empty.

  // Export.
  std::string default_dist;
  std::array<std::optional<std::string>, 4> sig;
  char key_code = '*';
  bool no_strip = false;
  bool dumb_mailer = false;
  bool no_beep = false;

  bool old_index = false;

  // What the file itself says, by key, before any default: what the settings editor shows.
  std::map<std::string, std::string, std::less<>> stated;
};

struct SettingLine {
  std::string key;  // In upper case, and for a synonym the key that it stands for.
  std::string_view value;
};

// Nothing for a comment, and for a line without "=".
std::optional<SettingLine> ParseSettingLine(std::string_view line);

// Whether the key is one that is on for "Y" and off for anything else.
bool IsSwitchKey(std::string_view key);

Settings ParseSettings(const std::vector<std::string>& lines);

// Nothing when there is no settings file.
Result<std::optional<Settings>> LoadSettings(FileSystem& files);

// How the import and export programs say that there is none.
void ReportMissingSettings(Machine& machine, Console& console);

}  // namespace quill
