#include "resources/TextOutputTemplates.h"

#include <array>

namespace res {
namespace {

using plat::ControlKind;
using plat::ControlTemplate;
constexpr int None = plat::NoControlId;

// Control ids stand for the form's published controls, in declaration order.
constexpr auto Controls = std::to_array<ControlTemplate>({
    {None, ControlKind::GroupBox, 6, 4, 262, 208, "Which Data"},
    {101, ControlKind::RadioButton, 14, 16, 120, 10, "Current Screen / Zoom Area"},
    {102, ControlKind::RadioButton, 14, 28, 120, 10, "Whole Section"},
    {103, ControlKind::CheckBox, 160, 16, 96, 10, "Tracked Clicks Only"},
    {104, ControlKind::CheckBox, 160, 28, 96, 10, "Unasigned Clicks"},
    {105, ControlKind::CheckBox, 160, 40, 96, 10, "Echos"},
    {None, ControlKind::Static, 14, 54, 120, 8, "Select Events for Output"},
    {106, ControlKind::ListView, 14, 64, 246, 124, "", plat::CsCheckBoxes},
    {107, ControlKind::Button, 14, 192, 56, 14, "Select All"},
    {108, ControlKind::Button, 76, 192, 56, 14, "Select None"},
    {1, ControlKind::DefaultButton, 340, 196, 56, 14, "Ok"},
    {2, ControlKind::Button, 402, 196, 56, 14, "Cancel"},
    {None, ControlKind::GroupBox, 274, 4, 190, 84, "Time Format"},
    {111, ControlKind::RadioButton, 282, 16, 176, 10, "Date and time (YYYY-MM-DD HH:MM:SS)"},
    {112, ControlKind::RadioButton, 282, 28, 176, 10, "Day Time (HH:MM:SS)"},
    {113, ControlKind::RadioButton, 282, 40, 176, 10, "Section Time (SSS.SSS)"},
    {114, ControlKind::RadioButton, 282, 52, 176, 10, "Other, eg. DD/MM/YY HH:MM:SS.sss"},
    {115, ControlKind::Edit, 294, 66, 162, 12, ""},
    {None, ControlKind::GroupBox, 274, 92, 190, 96, "Select Information"},
    {121, ControlKind::CheckBox, 282, 104, 96, 10, "Inter Click Interval"},
    {122, ControlKind::CheckBox, 282, 116, 96, 10, "Click Bearing"},
    {123, ControlKind::CheckBox, 282, 128, 96, 10, "Click Amplitude"},
    {124, ControlKind::CheckBox, 282, 140, 96, 10, "Inter Pulse Interval"},
    {125, ControlKind::CheckBox, 282, 152, 96, 10, "Coda Information"},
    {126, ControlKind::CheckBox, 282, 164, 96, 10, "1/tan(Bearing)"},
    {127, ControlKind::RadioButton, 386, 104, 72, 10, "Times"},
    {128, ControlKind::RadioButton, 386, 116, 72, 10, "Waveforms"},
    {129, ControlKind::CheckBox, 386, 140, 72, 10, "Codas Only"},
});

constexpr plat::DialogTemplate Template{"TTOutputOptions", "Text File Output", 470, 216, "", 8, Controls};

} // namespace

const plat::DialogTemplate& TextOutputOptionsTemplate() { return Template; }

} // namespace res
