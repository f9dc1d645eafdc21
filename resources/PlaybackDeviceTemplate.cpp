#include "resources/PlaybackTemplates.h"

#include <array>

namespace res {
namespace {

using plat::ControlKind;
using plat::ControlTemplate;

constexpr auto Controls = std::to_array<ControlTemplate>({
    {1005, ControlKind::DropDownList, 10, 10, 200, 80, ""},
    {1, ControlKind::DefaultButton, 10, 34, 44, 14, "OK"},
    {2, ControlKind::Button, 62, 34, 44, 14, "Cancel"},
    {1212, ControlKind::Button, 114, 34, 44, 14, "Default"},
    {1215, ControlKind::Button, 166, 34, 44, 14, "Help"},
});

constexpr plat::DialogTemplate Template{"PLAYBACKDEV", "Select Playback Device", 220, 56, "", 8, Controls};

} // namespace

const plat::DialogTemplate& PlaybackDeviceTemplate() { return Template; }

} // namespace res
