/*
 * Holds the layout of a page with two framed groups, one for the hydrophone pair and one for
 * calibration, as constants that HydrophoneTemplate() returns by reference.
 */
#include "resources/DetectionSettingsTemplates.h"

#include "resources/HydrophoneControls.h"

#include <array>

namespace res {
namespace {

using plat::ControlKind;
using plat::ControlTemplate;

// A group box frames its rows by position alone: the first spans y 4 to 74, the second 80 to 136.
// A row added to the first box must end above 74, or that box must grow and everything below it
// move down.
constexpr auto Controls = std::to_array<ControlTemplate>({
    {plat::NoControlId, ControlKind::GroupBox, 6, 4, 228, 70, "Mechanical"},
    {plat::NoControlId, ControlKind::Static, 12, 18, 110, 10, "&Hydrophone Separation (ms)"},
    {IdcSeparation, ControlKind::Edit, 130, 16, 50, 12, ""},
    {IdcInvertChannel2, ControlKind::CheckBox, 12, 36, 160, 10, "Invert channel 2"},
    {IdcEnvelopeBearing, ControlKind::CheckBox, 12, 52, 180, 10, "Use envelope for bearing calculation"},
    {plat::NoControlId, ControlKind::GroupBox, 6, 80, 228, 56, "Calibration"},
    {plat::NoControlId, ControlKind::Static, 12, 96, 110, 10, "Sensitivity (dB re. 1uPa)"},
    {IdcSensitivity, ControlKind::Edit, 130, 94, 50, 12, ""},
    {plat::NoControlId, ControlKind::Static, 12, 114, 110, 10, "ADC Range (Volts p-p)"},
    {IdcAdcRange, ControlKind::Edit, 130, 112, 50, 12, ""},
});

constexpr plat::DialogTemplate Template{"Hydrophone", "Hydrophone", 240, 150, "", 8, Controls};

} // namespace

const plat::DialogTemplate& HydrophoneTemplate() { return Template; }

} // namespace res
