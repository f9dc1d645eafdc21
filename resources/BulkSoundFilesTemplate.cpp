#include "resources/ReAnalysisTemplates.h"

#include <array>

namespace res {
namespace {

using plat::ControlKind;
using plat::ControlTemplate;
constexpr int None = plat::NoControlId;

// Control ids stand for the form's published controls, in declaration order.
constexpr auto Controls = std::to_array<ControlTemplate>({
    {101, ControlKind::DefaultButton, 8, 210, 54, 14, "Start"},
    {102, ControlKind::Button, 68, 210, 54, 14, "Stop", plat::CsDisabled},
    {2, ControlKind::Button, 206, 210, 54, 14, "Close"},
    {None, ControlKind::GroupBox, 6, 4, 256, 80, "Data Location"},
    {None, ControlKind::Static, 14, 16, 200, 8, "Sound file directory for input"},
    {103, ControlKind::Edit, 14, 26, 196, 12, ""},
    {104, ControlKind::Button, 214, 25, 40, 14, "Select"},
    {None, ControlKind::Static, 14, 42, 200, 8, "Click file directory for output"},
    {105, ControlKind::Edit, 14, 52, 196, 12, ""},
    {106, ControlKind::Button, 214, 51, 40, 14, "Select"},
    {107, ControlKind::CheckBox, 14, 68, 120, 10, "Include Sub Folders"},
    {None, ControlKind::GroupBox, 6, 88, 256, 36, "Options"},
    {108, ControlKind::RadioButton, 14, 98, 240, 10, "Play back sound through sound card while analysing", plat::CsGroup},
    {109, ControlKind::RadioButton, 14, 110, 240, 10, "Analyse as fast as possible (no sound playback)"},
    {None, ControlKind::GroupBox, 6, 128, 256, 76, "Progress"},
    {110, ControlKind::Static, 14, 140, 150, 8, "Current File"},
    {111, ControlKind::Static, 170, 140, 40, 8, ""},
    {112, ControlKind::Static, 214, 140, 40, 8, ""},
    {115, ControlKind::ProgressBar, 14, 152, 240, 10, ""},
    {113, ControlKind::Static, 14, 166, 150, 8, ""},
    {114, ControlKind::Static, 170, 166, 84, 8, ""},
    {116, ControlKind::ProgressBar, 14, 176, 240, 10, ""},
    {117, ControlKind::Static, 14, 190, 240, 8, ""},
});

constexpr plat::DialogTemplate Template{"TBulkSoundFiles", "Bulk Sound File Analysis", 268, 230, "", 8, Controls};

} // namespace

const plat::DialogTemplate& BulkSoundFilesTemplate() { return Template; }

} // namespace res
