// QuillOut: spools the callers' new messages as UUCP jobs.
// With "/M" it sends mail only; its exit status says what it left in the spool.
#include "export/start_up.h"
#include "platform/machine.h"

int main(int argc, char** argv) {
  return quill::RunProgram("QuillOut", quill::out::ExportStartUp, argc, argv);
}
