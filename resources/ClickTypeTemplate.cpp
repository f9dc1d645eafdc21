#include "resources/ClickIdTemplates.h"

#include <array>

namespace res {
namespace {

using plat::ControlKind;
using plat::ControlTemplate;
constexpr int None = plat::NoControlId;

// Left column: the type, the energy bands and the zero crossings; right
// column: peak frequency, click length and mean frequency. The use check
// boxes sit at the top left of their groups, without text, before the
// group's title.
constexpr auto Controls = std::to_array<ControlTemplate>({
    {None, ControlKind::GroupBox, 6, 4, 250, 50, "Click Type"},
    {None, ControlKind::Static, 12, 18, 30, 10, "Name"},
    {301, ControlKind::Edit, 44, 16, 110, 12, ""},
    {None, ControlKind::Static, 12, 36, 30, 10, "Code"},
    {304, ControlKind::Edit, 44, 34, 30, 12, ""},
    {305, ControlKind::Button, 80, 33, 40, 14, "Colour"},
    {None, ControlKind::Static, 162, 18, 30, 10, "Symbol"},
    {302, ControlKind::Picture, 194, 14, 22, 22, ""},
    {303, ControlKind::Button, 194, 37, 40, 13, "Change"},

    {None, ControlKind::GroupBox, 6, 58, 250, 122, "      Energy bands"},
    {310, ControlKind::CheckBox, 10, 58, 10, 10, ""},
    {None, ControlKind::Static, 70, 70, 80, 10, "Frequency Range (Hz)"},
    {None, ControlKind::Static, 160, 70, 92, 10, "Energy range (dB re 1uPa)"},
    {None, ControlKind::Static, 12, 84, 56, 10, "Test band"},
    {311, ControlKind::Edit, 70, 82, 38, 12, ""},
    {312, ControlKind::Edit, 112, 82, 38, 12, ""},
    {313, ControlKind::Edit, 160, 82, 38, 12, ""},
    {314, ControlKind::Edit, 202, 82, 38, 12, ""},
    {None, ControlKind::Static, 12, 100, 56, 10, "Control Band 1"},
    {315, ControlKind::Edit, 70, 98, 38, 12, ""},
    {316, ControlKind::Edit, 112, 98, 38, 12, ""},
    {317, ControlKind::Edit, 160, 98, 38, 12, ""},
    {318, ControlKind::Edit, 202, 98, 38, 12, ""},
    {None, ControlKind::Static, 12, 116, 56, 10, "Control Band 2"},
    {319, ControlKind::Edit, 70, 114, 38, 12, ""},
    {320, ControlKind::Edit, 112, 114, 38, 12, ""},
    {321, ControlKind::Edit, 160, 114, 38, 12, ""},
    {322, ControlKind::Edit, 202, 114, 38, 12, ""},
    {None, ControlKind::Static, 12, 132, 140, 18, "Minimum difference between test and exclusion bands"},
    {323, ControlKind::Edit, 160, 132, 38, 12, ""},
    {324, ControlKind::Edit, 202, 132, 38, 12, ""},
    {None, ControlKind::Static, 242, 134, 12, 10, "dB"},
    {325, ControlKind::CheckBox, 12, 160, 80, 10, "Use Length"},
    {326, ControlKind::Button, 202, 158, 40, 14, "Plot"},

    {None, ControlKind::GroupBox, 6, 184, 250, 80, "      Zero Crossings"},
    {365, ControlKind::CheckBox, 10, 184, 10, 10, ""},
    {None, ControlKind::Static, 12, 198, 90, 10, "Number of zero crossings"},
    {366, ControlKind::Edit, 104, 196, 34, 12, ""},
    {None, ControlKind::Static, 142, 198, 10, 10, "to"},
    {367, ControlKind::Edit, 154, 196, 34, 12, ""},
    {None, ControlKind::Static, 12, 216, 90, 10, "Frequency Sweep"},
    {368, ControlKind::Edit, 104, 214, 34, 12, ""},
    {None, ControlKind::Static, 142, 216, 10, 10, "to"},
    {369, ControlKind::Edit, 154, 214, 34, 12, ""},
    {None, ControlKind::Static, 192, 216, 30, 10, "kHz / ms"},
    {370, ControlKind::Button, 202, 244, 40, 14, "Plot"},

    {None, ControlKind::GroupBox, 262, 4, 250, 112, "              Peak Frequency"},
    {330, ControlKind::CheckBox, 266, 4, 10, 10, ""},
    {331, ControlKind::CheckBox, 278, 4, 10, 10, ""},
    {None, ControlKind::Static, 268, 18, 90, 10, "Seach Range (Hz)"},
    {332, ControlKind::Edit, 370, 16, 40, 12, ""},
    {333, ControlKind::Edit, 414, 16, 40, 12, ""},
    {None, ControlKind::Static, 268, 34, 90, 10, "Peak Range (Hz)"},
    {334, ControlKind::Edit, 370, 32, 40, 12, ""},
    {335, ControlKind::Edit, 414, 32, 40, 12, ""},
    {None, ControlKind::Static, 268, 50, 100, 10, "Measure peak width to"},
    {336, ControlKind::Edit, 370, 48, 40, 12, ""},
    {None, ControlKind::Static, 414, 50, 90, 10, "dB below maximum"},
    {None, ControlKind::Static, 268, 66, 100, 10, "Peak Width  Range (Hz)"},
    {337, ControlKind::Edit, 370, 64, 40, 12, ""},
    {338, ControlKind::Edit, 414, 64, 40, 12, ""},
    {None, ControlKind::Static, 268, 82, 100, 10, "Spectrum smoothing const"},
    {339, ControlKind::Edit, 370, 80, 40, 12, ""},
    {None, ControlKind::Static, 414, 78, 94, 18, "bins (should be an odd number)"},
    {340, ControlKind::Button, 466, 98, 40, 14, "Plot"},

    {None, ControlKind::GroupBox, 262, 120, 250, 80, "      Click Length"},
    {345, ControlKind::CheckBox, 266, 120, 10, 10, ""},
    {None, ControlKind::Static, 268, 134, 100, 10, "Measure click length to"},
    {346, ControlKind::Edit, 370, 132, 40, 12, ""},
    {None, ControlKind::Static, 414, 134, 94, 10, "dB below envelope max"},
    {None, ControlKind::Static, 268, 150, 100, 10, "Length  Range (ms)"},
    {347, ControlKind::Edit, 370, 148, 40, 12, ""},
    {348, ControlKind::Edit, 414, 148, 40, 12, ""},
    {None, ControlKind::Static, 268, 166, 100, 10, "Envelope smoothing const"},
    {349, ControlKind::Edit, 370, 164, 40, 12, ""},
    {None, ControlKind::Static, 414, 162, 94, 18, "bins (should be an odd number)"},
    {350, ControlKind::Button, 466, 182, 40, 14, "Plot"},

    {None, ControlKind::GroupBox, 262, 204, 250, 60, "      Mean Frequency"},
    {355, ControlKind::CheckBox, 266, 204, 10, 10, ""},
    {None, ControlKind::Static, 268, 218, 100, 10, "Summation Range (Hz)"},
    {356, ControlKind::Edit, 370, 216, 40, 12, ""},
    {357, ControlKind::Edit, 414, 216, 40, 12, ""},
    {None, ControlKind::Static, 268, 234, 100, 10, " Range (Hz)"},
    {358, ControlKind::Edit, 370, 232, 40, 12, ""},
    {359, ControlKind::Edit, 414, 232, 40, 12, ""},
    {360, ControlKind::Button, 466, 246, 40, 14, "Plot"},

    {375, ControlKind::Button, 6, 270, 120, 14, "Bearing and Amlitude filters"},
    {1, ControlKind::DefaultButton, 402, 270, 52, 14, "Ok"},
    {2, ControlKind::Button, 460, 270, 52, 14, "Cancel"},
});

constexpr plat::DialogTemplate Template{"TBasicClickType", "Click Type Definition", 518, 290, "", 8, Controls};

} // namespace

const plat::DialogTemplate& ClickTypeTemplate() { return Template; }

} // namespace res
