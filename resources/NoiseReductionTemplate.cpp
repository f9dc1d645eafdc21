/*
 * Describes a dialog with an Off and an On button for each of four operations, laid out as a grid,
 * and returns it as a constant through NoiseReductionTemplate(). The column heads and row names
 * are separate captions, so the radio buttons themselves have no text.
 */
#include "resources/DetectionSettingsTemplates.h"

#include "platform/core/Seams.h"
#include "resources/NoiseReductionControls.h"

#include <array>

namespace res {
namespace {

using plat::ControlKind;
using plat::ControlTemplate;

// CsGroup on each Off button starts a new radio set; without it the pairs would run together and a
// choice in one row would clear another. The ids have no common order: Triggering has Off 1020 and
// On 1021, but Whale Identification has Off 1031 and On 1030, so On cannot be reckoned as Off + 1.
constexpr auto Controls = std::to_array<ControlTemplate>({
    {plat::NoControlId, ControlKind::Static, 10, 6, 210, 20, "Activate noise reduction techniques for selected Velmora click operations"},
    {plat::NoControlId, ControlKind::GroupBox, 6, 28, 218, 90, "Operation"},
    {plat::NoControlId, ControlKind::Static, 120, 38, 20, 10, "Off"},
    {plat::NoControlId, ControlKind::Static, 150, 38, 20, 10, "On"},
    {plat::NoControlId, ControlKind::Static, 12, 52, 100, 10, "Triggering"},
    {IdcTriggeringOff, ControlKind::RadioButton, 122, 52, 12, 10, "", plat::CsGroup},
    {IdcTriggeringOn, ControlKind::RadioButton, 152, 52, 12, 10, ""},
    {plat::NoControlId, ControlKind::Static, 12, 68, 100, 10, "Whale Identification"},
    {IdcIdentificationOff, ControlKind::RadioButton, 122, 68, 12, 10, "", plat::CsGroup},
    {IdcIdentificationOn, ControlKind::RadioButton, 152, 68, 12, 10, ""},
    {plat::NoControlId, ControlKind::Static, 12, 84, 100, 10, "Bearing calculations"},
    {IdcBearingsOff, ControlKind::RadioButton, 122, 84, 12, 10, "", plat::CsGroup},
    {IdcBearingsOn, ControlKind::RadioButton, 152, 84, 12, 10, ""},
    {plat::NoControlId, ControlKind::Static, 12, 100, 100, 10, "Click playback"},
    {IdcPlaybackOff, ControlKind::RadioButton, 122, 100, 12, 10, "", plat::CsGroup},
    {IdcPlaybackOn, ControlKind::RadioButton, 152, 100, 12, 10, ""},
    {plat::IDOK, ControlKind::DefaultButton, 20, 126, 50, 14, "OK"},
    {plat::IDCANCEL, ControlKind::Button, 90, 126, 50, 14, "Cancel"},
    {IdcNoiseReductionHelp, ControlKind::Button, 160, 126, 50, 14, "Help"},
});

// The frame ends at y 28 + 90 = 118, below the last row's 110 and above the buttons at 126.
constexpr plat::DialogTemplate Template{"Method", "Noise reduction", 230, 150, "", 8, Controls};

} // namespace

const plat::DialogTemplate& NoiseReductionTemplate() { return Template; }

} // namespace res
