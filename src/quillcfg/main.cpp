// QuillCfg: the operator's editor for the settings file in the current directory.
// It takes no arguments.
#include "platform/machine.h"
#include "quillcfg/editor.h"

int main(int argc, char** argv) {
  return quill::RunProgram("QuillCfg", quill::cfg::EditSettings, argc, argv);
}
