/*
 * Describes the dialog that names the mixer and recorder programs, as a constant table wrapped in
 * one template.
 */
#include "resources/PlaybackTemplates.h"

#include "platform/core/Seams.h"
#include "resources/SetMixerControls.h"

#include <array>

namespace res {
namespace {

using enum set_mixer::Control;
using plat::ControlKind;
using plat::ControlTemplate;

// The recorder block repeats the mixer block 40 units lower: frame 6 and 46, edit 19 and 59,
// button 18 and 58. Move both blocks alike, and the bottom buttons at y 88 with them.
constexpr auto Controls = std::to_array<ControlTemplate>({
    {plat::NoControlId, ControlKind::GroupBox, 6, 6, 248, 34, "Mixer"},
    {kMixer, ControlKind::Edit, 14, 19, 180, 13, ""},
    {kBrowseMixer, ControlKind::Button, 200, 18, 46, 14, "Browse"},
    {plat::NoControlId, ControlKind::GroupBox, 6, 46, 248, 34, "Recorder"},
    {kRecorder, ControlKind::Edit, 14, 59, 180, 13, ""},
    {kBrowseRecorder, ControlKind::Button, 200, 58, 46, 14, "Browse"},
    {plat::IDOK, ControlKind::DefaultButton, 40, 88, 50, 14, "OK"},
    {plat::IDCANCEL, ControlKind::Button, 105, 88, 50, 14, "Cancel"},
    {kHelp, ControlKind::Button, 170, 88, 50, 14, "Help"},
});

constexpr plat::DialogTemplate Template{"SETMIXER", "Choose Mixer and Recorder devices", 260, 110, "", 8, Controls};

} // namespace

const plat::DialogTemplate& SetMixerTemplate() { return Template; }

} // namespace res
