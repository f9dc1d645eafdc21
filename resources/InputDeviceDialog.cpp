/*
 * Lays out the input set-up dialog as a constant table: device and sampling rows at the top, a
 * framed block for the WAV file, and the closing buttons below. InputDeviceDialog() returns the
 * finished template, and the ids in its header let other code reach the controls.
 */
#include "resources/InputDeviceDialog.h"

#include <array>

namespace res {
namespace {

using plat::ControlKind;
using plat::ControlTemplate;

// The rate and buffer edits carry CsNumber while the start time and channel edits do not, so code
// reading those must cope with any text. "Closed" is what the WAV line shows until other code
// replaces it. Ids 1 and 2 are the usual Windows values for OK and Cancel.
constexpr auto Controls = std::to_array<ControlTemplate>({
    {plat::NoControlId, ControlKind::Static, 8, 10, 50, 8, "Input Device"},
    {InputDevDeviceList, ControlKind::DropDownList, 60, 8, 140, 80, ""},
    {InputDevPropertiesButton, ControlKind::Button, 206, 7, 56, 14, "Properties ..."},
    {plat::NoControlId, ControlKind::Static, 8, 30, 70, 8, "Sample Rate (Hz)"},
    {InputDevRateEdit, ControlKind::Edit, 80, 28, 50, 12, "", plat::CsNumber},
    {plat::NoControlId, ControlKind::Static, 8, 46, 70, 8, "Buffer Length (s)"},
    {InputDevBufferEdit, ControlKind::Edit, 80, 44, 30, 12, "", plat::CsNumber},
    {plat::NoControlId, ControlKind::GroupBox, 4, 62, 262, 64, "WAV File"},
    {InputDevOpenButton, ControlKind::Button, 10, 74, 50, 14, "Open ..."},
    {InputDevWavStatic, ControlKind::Static, 66, 77, 194, 8, "Closed"},
    {plat::NoControlId, ControlKind::Static, 10, 94, 50, 8, "Start time (s)"},
    {InputDevStartEdit, ControlKind::Edit, 66, 92, 40, 12, ""},
    {InputDevLoopCheck, ControlKind::CheckBox, 116, 93, 100, 10, "Play continuous loop"},
    {plat::NoControlId, ControlKind::Static, 10, 110, 20, 8, "Ch 0"},
    {InputDevChannel0Edit, ControlKind::Edit, 32, 108, 24, 12, ""},
    {plat::NoControlId, ControlKind::Static, 66, 110, 20, 8, "Ch 1"},
    {InputDevChannel1Edit, ControlKind::Edit, 88, 108, 24, 12, ""},
    {1, ControlKind::DefaultButton, 60, 134, 50, 14, "OK"},
    {2, ControlKind::Button, 116, 134, 50, 14, "Cancel"},
    {InputDevHelpButton, ControlKind::Button, 172, 134, 50, 14, "Help"},
});

// The WAV frame ends at y 62 + 64 = 126 and the buttons at 134 + 14 = 148, within the height of
// 154.
constexpr plat::DialogTemplate Template{"INPUTDEV", "Setup Input Device", 270, 154, "", 8, Controls};

} // namespace

const plat::DialogTemplate& InputDeviceDialog() { return Template; }

} // namespace res
