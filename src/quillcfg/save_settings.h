// Writes the form back into QUILL.INI, merged with all in the file that the form does not own.
// The file is whole at every moment, and the one before it is kept as OLDQUILL.INI.
#pragma once

#include "platform/file_system.h"
#include "quillcfg/keep_headers.h"
#include "quillcfg/settings_form.h"

namespace quill::cfg {

Status SaveSettings(FileSystem& files, const FormValues& values, const KeepHeaders& keep);

}  // namespace quill::cfg
