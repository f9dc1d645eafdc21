/*
 * Describes the dialog that picks a playback device, a list above a row of four buttons, as one
 * constant template returned by reference.
 */
#include "resources/PlaybackTemplates.h"

#include "platform/core/Seams.h"
#include "resources/PlaybackDeviceControls.h"

#include <array>

namespace res {
namespace {

using enum playback_device::Control;
using plat::ControlKind;
using plat::ControlTemplate;

// The list's height of 80 reaches past the 56 units of the dialog because, as in Windows dialogs,
// it counts the opened list.
constexpr auto Controls = std::to_array<ControlTemplate>({
    {kDevices, ControlKind::DropDownList, 10, 10, 200, 80, ""},
    {plat::IDOK, ControlKind::DefaultButton, 10, 34, 44, 14, "OK"},
    {plat::IDCANCEL, ControlKind::Button, 62, 34, 44, 14, "Cancel"},
    {kDefault, ControlKind::Button, 114, 34, 44, 14, "Default"},
    {kHelp, ControlKind::Button, 166, 34, 44, 14, "Help"},
});

constexpr plat::DialogTemplate Template{"PLAYBACKDEV", "Select Playback Device", 220, 56, "", 8, Controls};

} // namespace

const plat::DialogTemplate& PlaybackDeviceTemplate() { return Template; }

} // namespace res
