/*
 * Describes a page with an edit for the FFT length and six radio buttons for the window function,
 * as constant data returned by reference.
 */
#include "resources/DetectionSettingsTemplates.h"

#include "resources/FftControls.h"

#include <array>

namespace res {
namespace {

using plat::ControlKind;
using plat::ControlTemplate;

// The radio ids run without a gap, so id - IdcWindowFirst gives the window's index: Blackman has
// 1144 - 1140 = 4, and IdcWindowLast has 5. Entries, ids and window order must stay in step.
constexpr auto Controls = std::to_array<ControlTemplate>({
    {plat::NoControlId, ControlKind::Static, 12, 12, 56, 10, "&FFT Length"},
    {IdcFftLength, ControlKind::Edit, 70, 10, 44, 12, ""},
    {plat::NoControlId, ControlKind::GroupBox, 6, 32, 228, 108, "Window Function"},
    {IdcWindowFirst, ControlKind::RadioButton, 14, 48, 120, 10, "Rectangular", plat::CsGroup},
    {IdcWindowFirst + 1, ControlKind::RadioButton, 14, 63, 120, 10, "Hamming"},
    {IdcWindowFirst + 2, ControlKind::RadioButton, 14, 78, 120, 10, "Hanning"},
    {IdcWindowFirst + 3, ControlKind::RadioButton, 14, 93, 120, 10, "Trianglular"},
    {IdcWindowFirst + 4, ControlKind::RadioButton, 14, 108, 120, 10, "Blackman"},
    {IdcWindowLast, ControlKind::RadioButton, 14, 123, 120, 10, "Blackman-Harris"},
});

constexpr plat::DialogTemplate Template{"FFTStuff", "FFT", 240, 150, "", 8, Controls};

} // namespace

const plat::DialogTemplate& FftTemplate() { return Template; }

} // namespace res
