// Dialog templates of the data-acquisition boards' properties: the page
// "Input Range" of the ComputerBoards sheet ("CBGAIN") and the dialog
// "National Instruments Gain" ("NIGAIN").
#pragma once
#include "platform/ui/DialogTemplate.h"
#include "resources/CbGainControls.h"
#include "resources/NiGainControls.h"

namespace res {

const plat::DialogTemplate& CbGainTemplate();   // "CBGAIN"
const plat::DialogTemplate& NiGainTemplate();   // "NIGAIN"

} // namespace res
