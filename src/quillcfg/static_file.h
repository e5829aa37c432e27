// The UUCP transport's own settings file, STATIC, five of whose settings must agree with ours.
// These are functions from lines to lines; every other line in the file is the transport's.
#pragma once

#include <string>
#include <vector>

#include "quillcfg/settings_form.h"

namespace quill::cfg {

// Sets the three fields that only this file holds.
void ReadStaticValues(const std::vector<std::string>& lines, FormValues& values);

std::string MergedStaticText(const std::vector<std::string>& lines, const FormValues& values);
std::string NewStaticText(const FormValues& values);

}  // namespace quill::cfg
