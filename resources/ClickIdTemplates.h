// Templates of the click identification forms: "Individual Click
// Identificiation" (the scheme and the list of click types) and "Click Type
// Definition" (one energy-band type).
#pragma once
#include "platform/ui/DialogTemplate.h"

namespace res {

const plat::DialogTemplate& ClickIdentificationTemplate();   // "TClickIdentification"
const plat::DialogTemplate& ClickTypeTemplate();             // "TBasicClickType"

} // namespace res
