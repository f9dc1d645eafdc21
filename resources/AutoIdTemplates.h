// Dialog templates of the three pages of the sheet "Online Identification".
// Each template's control ids are named in its resources/*Controls.h.
#pragma once
#include "platform/ui/DialogTemplate.h"

namespace res {

const plat::DialogTemplate& AutoIdHistogramTemplate();    // "AutoIdHistogram"
const plat::DialogTemplate& AutoIdThresholdsTemplate();   // "AutoIdThresholds"
const plat::DialogTemplate& AutoIdDecisionsTemplate();    // "AutoIdDecisions"

} // namespace res
