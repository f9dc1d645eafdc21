#include "resources/PlaybackTemplates.h"

#include <array>

namespace res {
namespace {

using plat::ControlKind;
using plat::ControlTemplate;

constexpr auto Controls = std::to_array<ControlTemplate>({
    {plat::NoControlId, ControlKind::GroupBox, 6, 6, 248, 34, "Mixer"},
    {1150, ControlKind::Edit, 14, 19, 180, 13, ""},
    {173, ControlKind::Button, 200, 18, 46, 14, "Browse"},
    {plat::NoControlId, ControlKind::GroupBox, 6, 46, 248, 34, "Recorder"},
    {1151, ControlKind::Edit, 14, 59, 180, 13, ""},
    {174, ControlKind::Button, 200, 58, 46, 14, "Browse"},
    {1, ControlKind::DefaultButton, 40, 88, 50, 14, "OK"},
    {2, ControlKind::Button, 105, 88, 50, 14, "Cancel"},
    {1215, ControlKind::Button, 170, 88, 50, 14, "Help"},
});

constexpr plat::DialogTemplate Template{"SETMIXER", "Choose Mixer and Recorder devices", 260, 110, "", 8, Controls};

} // namespace

const plat::DialogTemplate& SetMixerTemplate() { return Template; }

} // namespace res
