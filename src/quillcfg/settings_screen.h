// The settings editor's screen: the form with its help window and tag list, and the boxes of a
// save. Apart from the places in the form's table, only this knows rows, columns and colours.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "quillcfg/keep_headers.h"
#include "quillcfg/settings_form.h"
#include "toolkit/console.h"

namespace quill::cfg {

// Lets the operator edit until F2, which gives true, or until Esc or a signal.
bool RunSettingsForm(Console& console, FormValues& values, KeepHeaders& keep);

// Yes or no; nothing when a signal asks the program to end.
std::optional<bool> Inquire(Console& console, std::vector<std::string> lines);

void ShowErrorBox(Console& console, std::vector<std::string> lines);

}  // namespace quill::cfg
