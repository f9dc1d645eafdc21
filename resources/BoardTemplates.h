// Dialog templates of the data-acquisition boards' properties: the page
// "Input Range" of the ComputerBoards sheet ("CBGAIN") and the dialog
// "National Instruments Gain" ("NIGAIN").
#pragma once
#include "platform/ui/DialogTemplate.h"

namespace res {

// CBGAIN: range code c has the radio button CbRangeFirstButton + c.
inline constexpr int CbRangeFirstButton = 1010;
inline constexpr int CbRangeCodes = 11;

// NIGAIN: input types 0..2 and the gain buttons in the order of NiGainCodes.
inline constexpr int NiGainFirstButton = 2300;
inline constexpr int NiInputTypeFirstButton = 2321;
inline constexpr int NiInputTypes = 3;

const plat::DialogTemplate& CbGainTemplate();   // "CBGAIN"
const plat::DialogTemplate& NiGainTemplate();   // "NIGAIN"

} // namespace res
