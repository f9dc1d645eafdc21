// Dialog templates of the click-file option pages and of the form "Wav File
// Location".
#pragma once
#include "platform/ui/DialogTemplate.h"

namespace res {

const plat::DialogTemplate& FileOptionsTemplate();      // "FileOptions"
const plat::DialogTemplate& AutoFilesTemplate();        // "AutoFiles"
const plat::DialogTemplate& WavFileLocationTemplate();  // form "Wav File Location"

} // namespace res
