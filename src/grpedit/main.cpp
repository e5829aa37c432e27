// GrpEdit: the operator's editor for the newsgroup table in the current directory.
// It takes no arguments and reads no settings.
#include "grpedit/editor.h"
#include "platform/machine.h"

int main(int argc, char** argv) {
  return quill::RunProgram("GrpEdit", quill::grpedit::EditNewsgroups, argc, argv);
}
