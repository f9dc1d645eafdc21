// Dialog templates of the section dialogs: the section list and the two
// dialogs that change section start times.
#pragma once
#include "platform/ui/DialogTemplate.h"

namespace res {

const plat::DialogTemplate& NavigateTemplate();   // "NAVIGATE"
const plat::DialogTemplate& SetTimeTemplate();    // "SETTIME"
const plat::DialogTemplate& SetTimesTemplate();   // "SETTIMES"

} // namespace res
