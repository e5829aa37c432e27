// QuillIn: posts the news and mail that UUCP has received into the message bases.
// It takes no arguments, and needs neither an operator nor a terminal.
#include "import/start_up.h"
#include "platform/machine.h"

int main(int argc, char** argv) {
  return quill::RunProgram("QuillIn", quill::in::ImportStartUp, argc, argv);
}
