// Dialog templates of the three pages of the sheet "Online Identification".
// Control ids are those the pages address.
#pragma once
#include "platform/ui/DialogTemplate.h"

namespace res {

const plat::DialogTemplate& AutoIdHistogramTemplate();    // "AutoIdHistogram"
const plat::DialogTemplate& AutoIdThresholdsTemplate();   // "AutoIdThresholds"
const plat::DialogTemplate& AutoIdDecisionsTemplate();    // "AutoIdDecisions"

} // namespace res
