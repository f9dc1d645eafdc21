/*
 * Describes a page as constant data returned by reference: an explanation at the top, a frame with
 * the edits for high pass, notch and low pass, and a check box below it.
 */
#include "resources/DetectionSettingsTemplates.h"

#include "resources/FiltersControls.h"

#include <array>

namespace res {
namespace {

using plat::ControlKind;
using plat::ControlTemplate;

// The explanation is one string, joined by the compiler from adjacent literals, so the space at
// the end of a piece is needed to keep the words apart. Unlike the other labels it has an id, so
// code can find it. The notch takes two edits, and the "to" between them has its own & letter, so
// H, N, t and L each lead to a different edit.
constexpr auto Controls = std::to_array<ControlTemplate>({
    {IdcFilterText, ControlKind::Static, 8, 6, 224, 42,
     "This filter is applied to clicks after triggering. It takes the FFT of the waveform , cuts out unwanted "
     "sections of the spectrum and then takes the inverse FFT. Results may be very dependent on the window "
     "function selected in the FFT tab."},
    {plat::NoControlId, ControlKind::GroupBox, 6, 52, 228, 62, "Filters"},
    {plat::NoControlId, ControlKind::Static, 14, 68, 50, 10, "&High Pass"},
    {IdcHighPass, ControlKind::Edit, 66, 66, 44, 12, ""},
    {plat::NoControlId, ControlKind::Static, 116, 68, 60, 10, "Hz"},
    {plat::NoControlId, ControlKind::Static, 14, 84, 50, 10, "&Notch"},
    {IdcNotchFrom, ControlKind::Edit, 66, 82, 44, 12, ""},
    {plat::NoControlId, ControlKind::Static, 116, 84, 14, 10, "&to"},
    {IdcNotchTo, ControlKind::Edit, 132, 82, 44, 12, ""},
    {plat::NoControlId, ControlKind::Static, 182, 84, 20, 10, "Hz"},
    {plat::NoControlId, ControlKind::Static, 14, 100, 50, 10, "&Low Pass"},
    {IdcLowPass, ControlKind::Edit, 66, 98, 44, 12, ""},
    {plat::NoControlId, ControlKind::Static, 116, 100, 60, 10, "Hz"},
    {IdcRotateEnds, ControlKind::CheckBox, 10, 122, 220, 10, "Rotate click ends to zero before filtering"},
});

constexpr plat::DialogTemplate Template{"Filters", "Filters", 240, 150, "", 8, Controls};

} // namespace

const plat::DialogTemplate& FiltersTemplate() { return Template; }

} // namespace res
