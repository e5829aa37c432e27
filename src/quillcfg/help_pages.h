// The help pages of the settings form, one for each field.
// A page has at most 15 lines of at most 40 characters, the first of which names the setting.
#pragma once

#include <cstddef>

#include "shared/text.h"

namespace quill::cfg {

// `field_index` counts from 0.
Lines HelpPage(size_t field_index);

}  // namespace quill::cfg
