// The table of the settings form.
// Its order is the order in which Tab moves and in which new lines are added to the file.
#include "quillcfg/settings_form.h"

namespace quill::cfg {

const std::array<SettingsField, kFieldCount>& SettingsForm() {
  constexpr auto kPath = SettingsField::Kind::kPath;
  constexpr auto kYesNo = SettingsField::Kind::kYesNo;
  static constexpr std::array<SettingsField, kFieldCount> kFields{{
      {"Sysop:", "SYSOP", "Your Name", {4, 14}, 32},
      {"system name:", "HOST", "bbsname", {5, 14}, 15},
      {"Domain Name :", "DOMAIN", "yourbbs.yourdomain", {5, 53}, 25},
      {"email host:", "MAILHOST", "emailsite", {6, 14}, 21},
      {"News Host   :", "NEWSHOST", "newssite", {6, 53}, 21},
      {"Compress:", "COMPRESS", "comp430d -dv", {7, 14}, 21, kPath},
      {"Distribution:", "DEFAULTDIST", "world", {7, 53}, 10},
      {"Organization:", "ORGANIZATION", "Your Org", {8, 14}, 62},
      {"Spool Dir:", "SPOOL", R"(C:\SPOOL)", {9, 14}, 25, kPath},
      {"Work Dir    :", "WORKDIR", R"(C:\QLTEMP)", {9, 53}, 25, kPath},
      {"Quill Dir:", kQuillDirKey, R"(C:\QUILL)", {10, 14}, 25, kPath},
      {"Cnames File :", "CNAMES", R"(C:\PCB\MAIN\CNAMES.@@@)", {10, 53}, 32, kPath},
      {"Bang Domain:", "BANGDOMAIN", "N", {11, 14}, 1, kYesNo},
      {"Sub Domain  :", "SUBDOMAIN", "N", {11, 53}, 1, kYesNo},
      {"Post Log:", "POSTLOG", "", {12, 14}, 25, kPath},
      {"Junk Log    :", "JUNKLOG", "", {12, 53}, 25, kPath},
      {"EMail Log:", "EMAILLOG", "", {13, 14}, 25, kPath},
      {"Maillist Dir:", "LISTDIR", "", {13, 53}, 25, kPath},
      {"Input Log:", "INPUTLOG", "", {14, 14}, 25, kPath},
      {"Four Digit  :", "FOURDIGIT", "Y", {14, 53}, 1},
      {"Batch Limit:", "BATCHLIMIT", "", {15, 14}, 3},
      {"GMT Offset  :", "TZOFFSET", "-0500", {15, 53}, 5},
      {"Use Fossil:", kFossilKey, "Y", {16, 14}, 1},
      {"UUCP Dir    :", kUucpDirKey, "", {16, 53}, 25, kPath},
      {"No Strip:", "NOSTRIP", "N", {17, 14}, 1},
      {"Name Sep Ch :", "SEPERATOR", ".", {17, 53}, 1},
      {"", "SIG1", "", {21, 1}, 77},
      {"", "SIG2", "", {22, 1}, 77},
      {"", "SIG3", "", {23, 1}, 77},
      {"", "SIG4", "", {24, 1}, 77},
  }};
  return kFields;
}

FormValues DefaultValues() {
  FormValues values;
  for (const SettingsField& field : SettingsForm()) values[field.key] = field.default_value;
  return values;
}

}  // namespace quill::cfg
