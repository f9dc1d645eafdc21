// The control ids of the "Input Range" page (template CBGAIN), named once for
// the template and the page: range code c has the radio button
// CbRangeFirstButton + c.
//
// Threads: constants.
#pragma once

namespace res {

inline constexpr int CbRangeFirstButton = 1010;
inline constexpr int CbRangeCodes = 11;

} // namespace res
