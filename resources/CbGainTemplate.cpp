/*
 * Lays out a property page as constant data: one group box with eleven radio buttons that form a
 * single choice. Subtracting CbRangeFirstButton from a button's id gives its range code: 1013 is
 * code 3, +/- 1.25 Volts. Screen order and code order differ at the top, where code 1 (+/- 10)
 * stands above code 0 (+/- 5).
 */
#include "resources/BoardTemplates.h"

#include "resources/CbGainControls.h"

#include <array>

namespace res {
namespace {

using plat::ControlKind;
using plat::ControlTemplate;

// The library's bipolar ranges, widest first; each button's id is 1010 + its code.
constexpr auto Controls = std::to_array<ControlTemplate>({
    {plat::NoControlId, ControlKind::GroupBox, 8, 6, 150, 166, "Select ADC full scale"},
    {CbRangeFirstButton + 1, ControlKind::RadioButton, 20, 20, 120, 10, "+/- 10 Volts", plat::CsGroup},
    {CbRangeFirstButton, ControlKind::RadioButton, 20, 33, 120, 10, "+/-  5 Volts"},
    {CbRangeFirstButton + 2, ControlKind::RadioButton, 20, 46, 120, 10, "+/-  2.5 Volts"},
    {CbRangeFirstButton + 3, ControlKind::RadioButton, 20, 59, 120, 10, "+/-  1.25 Volts"},
    {CbRangeFirstButton + 4, ControlKind::RadioButton, 20, 72, 120, 10, "+/-  1 Volts"},
    {CbRangeFirstButton + 5, ControlKind::RadioButton, 20, 85, 120, 10, "+/-  0.625 Volts"},
    {CbRangeFirstButton + 6, ControlKind::RadioButton, 20, 98, 120, 10, "+/-  0.5 Volts"},
    {CbRangeFirstButton + 7, ControlKind::RadioButton, 20, 111, 120, 10, "+/-  0.1 Volts"},
    {CbRangeFirstButton + 8, ControlKind::RadioButton, 20, 124, 120, 10, "+/-  0.05 Volts"},
    {CbRangeFirstButton + 9, ControlKind::RadioButton, 20, 137, 120, 10, "+/-  0.01 Volts"},
    {CbRangeFirstButton + 10, ControlKind::RadioButton, 20, 150, 120, 10, "+/-  0.005 Volts"},
});

// The buttons are 13 apart, and the last ends at 150 + 10 = 160 in a box that ends at 172. One
// more range needs a taller box and page, and a higher CbRangeCodes.
constexpr plat::DialogTemplate Template{"CBGAIN", "Input Range", 166, 180, "", 8, Controls};

} // namespace

const plat::DialogTemplate& CbGainTemplate() { return Template; }

} // namespace res
