// The control ids of the "National Instruments Gain" dialog (template NIGAIN),
// named once for the template and the dialog: the gain buttons in the order of
// NiGainCodes, then the input types 0..2.
//
// Threads: constants.
#pragma once

namespace res {

inline constexpr int NiGainFirstButton = 2300;
inline constexpr int NiInputTypeFirstButton = 2321;
inline constexpr int NiInputTypes = 3;

} // namespace res
