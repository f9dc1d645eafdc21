// Dialog template of the "Auto Id" page of the sheet "Offline Click Train
// Identification". Control ids are those the page addresses.
#pragma once
#include "platform/ui/DialogTemplate.h"

namespace res {

const plat::DialogTemplate& OfflineIdTemplate();   // "RunParams"

} // namespace res
