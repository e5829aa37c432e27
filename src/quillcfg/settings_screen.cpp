// Drawing the settings form and answering its function keys.
// Moving between fields and typing in them is the toolkit's.
#include "quillcfg/settings_screen.h"

#include <array>
#include <utility>

#include "platform/bytes.h"
#include "quillcfg/help_pages.h"
#include "toolkit/form.h"
#include "toolkit/windows.h"

namespace quill::cfg {
namespace {

constexpr int kKeyRow = 3;
constexpr std::array kExitKeys{keys::kF1, keys::kF2, keys::kF3, keys::kEsc};
constexpr HelpWindow kHelpWindow{{5, 35, 22, 77}, 37, " Quill QuillCfg Help "};
constexpr Box kTagWindow{5, 2, 22, 40};

void DrawKeyLine(Screen& screen) {
  constexpr std::array<std::pair<int, std::string_view>, 4> kCaptions{
      {{6, "F1 - Help"},
       {21, "F2 - Save"},
       {36, "F3 - News Headers"},
       {56, "ESC - Quit w/o Saving"}}};
  screen.PrintAt({kKeyRow, 1}, std::string(78, kSingleLine), kLightGreen);
  for (const auto& [column, caption] : kCaptions) {
    screen.PrintAt({kKeyRow, column - 1}, Concat(kRightTee, caption, kLeftTee), kLightGreen);
    screen.PrintAt({kKeyRow, column}, caption, kWhite);
  }
}

void DrawFormText(Screen& screen) {
  constexpr std::string_view kTitle = "QuillCfg for Quill - Version 1.00";
  screen.Clear();
  screen.PrintAt({1, 40 - static_cast<int>(kTitle.size()) / 2}, kTitle, kYellow);
  DrawKeyLine(screen);
  for (const SettingsField& field : SettingsForm()) {
    const int column = field.place.column - static_cast<int>(field.label.size());
    screen.PrintAt({field.place.row, column}, field.label, kYellow);
  }
  screen.PrintAt({20, 1}, " Your Tagline (up to 4 lines) below:", kYellow);
}

Form FormFor(const FormValues& values) {
  Form form;
  for (const SettingsField& field : SettingsForm()) {
    form.fields.push_back({.place = field.place,
                           .width = field.width,
                           .value = values.at(field.key),
                           .allowed = field.kind == SettingsField::Kind::kYesNo ? "YyNn" : "",
                           .holds_path = field.kind == SettingsField::Kind::kPath});
  }
  return form;
}

std::optional<Key> TagHeaders(Console& console, KeepHeaders& keep) {
  const std::string rule(9, kSingleLine);
  console.PrintAt(
      {kKeyRow, 1},
      Concat(rule, kRightTee, "<SPACE BAR> to tag/detag, <ENTER> to exit, <ESC> to abort ",
             kLeftTee, rule),
      kYellowOnRed);
  const std::optional<Key> key = RunTagList(console, kTagWindow, keep.tags);
  DrawKeyLine(console);
  return key;
}

}  // namespace

bool RunSettingsForm(Console& console, FormValues& values, KeepHeaders& keep) {
  DrawFormText(console);
  Form form = FormFor(values);
  for (std::optional<Key> key; key != keys::kF2;) {
    key = RunForm(console, form, kExitKeys);
    if (key == keys::kF1) ShowHelpPage(console, kHelpWindow, HelpPage(form.current));
    if (key == keys::kF3) key = TagHeaders(console, keep);
    if (!key || key == keys::kEsc) return false;
  }
  for (size_t i = 0; i < kFieldCount; ++i) {
    values.at(SettingsForm().at(i).key) = form.fields[i].value;
  }
  return true;
}

std::optional<bool> Inquire(Console& console, std::vector<std::string> lines) {
  const auto answer =
      ShowMessageBox(console, {"QuillCfg Inquiry", std::move(lines), {"Yes", "No"}});
  return answer ? std::optional(*answer == "Yes") : std::nullopt;
}

void ShowErrorBox(Console& console, std::vector<std::string> lines) {
  ShowMessageBox(console, {"QuillCfg Error Message", std::move(lines), {"OK"}});
}

}  // namespace quill::cfg
