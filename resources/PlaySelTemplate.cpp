#include "resources/PlaybackTemplates.h"

#include <array>

namespace res {
namespace {

using plat::ControlKind;
using plat::ControlTemplate;

constexpr auto Controls = std::to_array<ControlTemplate>({
    {1180, ControlKind::CheckBox, 10, 8, 70, 12, "All whales"},
    {1164, ControlKind::CheckBox, 90, 8, 70, 12, "Echoes"},
    {1181, ControlKind::CheckBox, 10, 26, 60, 12, "Whale 1"},
    {1182, ControlKind::CheckBox, 10, 40, 60, 12, "Whale 2"},
    {1183, ControlKind::CheckBox, 10, 54, 60, 12, "Whale 3"},
    {1184, ControlKind::CheckBox, 10, 68, 60, 12, "Whale 4"},
    {1185, ControlKind::CheckBox, 10, 82, 60, 12, "Whale 5"},
    {1186, ControlKind::CheckBox, 10, 96, 60, 12, "Whale 6"},
    {1187, ControlKind::CheckBox, 90, 26, 60, 12, "Whale 7"},
    {1188, ControlKind::CheckBox, 90, 40, 60, 12, "Whale 8"},
    {1189, ControlKind::CheckBox, 90, 54, 60, 12, "Whale 9"},
    {1190, ControlKind::CheckBox, 90, 68, 60, 12, "Whale 10"},
    {1191, ControlKind::CheckBox, 90, 82, 60, 12, "Whale 11"},
    {1192, ControlKind::CheckBox, 90, 96, 60, 12, "Whale 12"},
    {1, ControlKind::DefaultButton, 10, 118, 44, 14, "OK"},
    {2, ControlKind::Button, 62, 118, 44, 14, "Cancel"},
    {1215, ControlKind::Button, 114, 118, 44, 14, "Help"},
});

constexpr plat::DialogTemplate Template{"PLAYSEL", "Select Whales for Playback", 170, 140, "", 8, Controls};

} // namespace

const plat::DialogTemplate& PlaySelTemplate() { return Template; }

} // namespace res
