// Dialog template of the "Auto Id" page of the sheet "Offline Click Train
// Identification"; its control ids are named in resources/OfflineIdControls.h.
#pragma once
#include "platform/ui/DialogTemplate.h"

namespace res {

const plat::DialogTemplate& OfflineIdTemplate();   // "RunParams"

} // namespace res
