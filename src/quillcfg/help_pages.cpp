// Finds a page in the help text, which the build makes a string literal of (see data/).
// The pages are built in because this program runs before anything else has been set up.
#include "quillcfg/help_pages.h"

#include <string_view>

#include "shared/help_source.h"

namespace quill::cfg {

Lines HelpPage(size_t field_index) {
  constexpr std::string_view kText =
#include "quillcfg_help.inc"
      ;
  return SplitHelpPages(kText).at(field_index);
}

}  // namespace quill::cfg
