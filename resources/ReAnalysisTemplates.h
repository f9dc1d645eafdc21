// Templates of the forms that run stored data through the program again:
// "Individual Click Analysis" and "Bulk Sound File Analysis".
#pragma once
#include "platform/ui/DialogTemplate.h"

namespace res {

const plat::DialogTemplate& ClickReAnalysisTemplate();   // "TClickReAnalysis"
const plat::DialogTemplate& BulkSoundFilesTemplate();    // "TBulkSoundFiles"

} // namespace res
