#include "resources/FileOptionTemplates.h"

#include <array>

namespace res {
namespace {

using plat::ControlKind;
using plat::ControlTemplate;

// Control ids stand for the form's published controls, in declaration order.
constexpr auto Controls = std::to_array<ControlTemplate>({
    {plat::NoControlId, ControlKind::GroupBox, 6, 4, 228, 36, "Alternate WAV file location"},
    {101, ControlKind::Edit, 12, 18, 160, 12, ""},
    {102, ControlKind::Button, 178, 17, 50, 14, "Browse"},
    {1, ControlKind::DefaultButton, 60, 82, 50, 14, "Ok"},
    {2, ControlKind::Button, 130, 82, 50, 14, "Cancel"},
    {105, ControlKind::CheckBox, 12, 48, 160, 10, "Search alternate locations"},
    {106, ControlKind::CheckBox, 12, 62, 160, 10, "Search Sub Folders"},
});

constexpr plat::DialogTemplate Template{"TWavFileLocation", "Wav File Location", 240, 104, "", 8, Controls};

} // namespace

const plat::DialogTemplate& WavFileLocationTemplate() { return Template; }

} // namespace res
