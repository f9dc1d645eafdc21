/*
 * Lays out the form that defines one click type, as a constant table of controls that a template
 * wraps and an accessor returns by reference. Each of the five test groups is a frame with a use
 * check box, edits that mostly come in pairs for the two ends of a range, and a Plot button. The
 * table holds only kinds, places, captions and ids; values, limits and the link between a check
 * box and its edits are not in it. Hints such as the odd number of bins are therefore plain text
 * here and restrict nothing by themselves.
 */
#include "resources/ClickIdTemplates.h"

#include "platform/core/Seams.h"
#include "session/ClickTypeControls.h"

#include <array>

namespace res {
namespace {

using plat::ControlKind;
using plat::ControlTemplate;
// Given to frames and fixed labels, while the edits, check boxes, buttons and the picture have ids
// to be found by. A label that has to change at run time would need an id of its own, since many
// entries share this value.
constexpr int None = plat::NoControlId;

// Left column: the type, the energy bands and the zero crossings; right
// column: peak frequency, click length and mean frequency. The use check
// boxes sit at the top left of their groups, without text, before the
// group's title.
constexpr auto Controls = std::to_array<ControlTemplate>({
    {None, ControlKind::GroupBox, 6, 4, 250, 50, "Click Type"},
    {None, ControlKind::Static, 12, 18, 30, 10, "Name"},
    {IdcSpeciesName, ControlKind::Edit, 44, 16, 110, 12, ""},
    {None, ControlKind::Static, 12, 36, 30, 10, "Code"},
    {IdcCode, ControlKind::Edit, 44, 34, 30, 12, ""},
    {IdcColour, ControlKind::Button, 80, 33, 40, 14, "Colour"},
    {None, ControlKind::Static, 162, 18, 30, 10, "Symbol"},
    {IdcSymbolImage, ControlKind::Picture, 194, 14, 22, 22, ""},
    {IdcChangeSymbol, ControlKind::Button, 194, 37, 40, 13, "Change"},

    {None, ControlKind::GroupBox, 6, 58, 250, 122, "      Energy bands"},
    {IdcUseEnergy, ControlKind::CheckBox, 10, 58, 10, 10, ""},
    {None, ControlKind::Static, 70, 70, 80, 10, "Frequency Range (Hz)"},
    {None, ControlKind::Static, 160, 70, 92, 10, "Energy range (dB re 1uPa)"},
    {None, ControlKind::Static, 12, 84, 56, 10, "Test band"},
    {IdcTestFreq1, ControlKind::Edit, 70, 82, 38, 12, ""},
    {IdcTestFreq2, ControlKind::Edit, 112, 82, 38, 12, ""},
    {IdcTestEng1, ControlKind::Edit, 160, 82, 38, 12, ""},
    {IdcTestEng2, ControlKind::Edit, 202, 82, 38, 12, ""},
    {None, ControlKind::Static, 12, 100, 56, 10, "Control Band 1"},
    {IdcExclFreq1, ControlKind::Edit, 70, 98, 38, 12, ""},
    {IdcExclFreq2, ControlKind::Edit, 112, 98, 38, 12, ""},
    {IdcExclEng1, ControlKind::Edit, 160, 98, 38, 12, ""},
    {IdcExclEng2, ControlKind::Edit, 202, 98, 38, 12, ""},
    {None, ControlKind::Static, 12, 116, 56, 10, "Control Band 2"},
    {IdcExclFreq2_1, ControlKind::Edit, 70, 114, 38, 12, ""},
    {IdcExclFreq2_2, ControlKind::Edit, 112, 114, 38, 12, ""},
    {IdcExclEng2_1, ControlKind::Edit, 160, 114, 38, 12, ""},
    {IdcExclEng2_2, ControlKind::Edit, 202, 114, 38, 12, ""},
    {None, ControlKind::Static, 12, 132, 140, 18, "Minimum difference between test and exclusion bands"},
    {IdcEnergyDifference, ControlKind::Edit, 160, 132, 38, 12, ""},
    {IdcEnergyDifference2, ControlKind::Edit, 202, 132, 38, 12, ""},
    {None, ControlKind::Static, 242, 134, 12, 10, "dB"},
    {IdcUseLength, ControlKind::CheckBox, 12, 160, 80, 10, "Use Length"},
    {IdcPlotEnergy, ControlKind::Button, 202, 158, 40, 14, "Plot"},

    {None, ControlKind::GroupBox, 6, 184, 250, 80, "      Zero Crossings"},
    {IdcUseZeroCrossings, ControlKind::CheckBox, 10, 184, 10, 10, ""},
    {None, ControlKind::Static, 12, 198, 90, 10, "Number of zero crossings"},
    {IdcMinZeroCrossings, ControlKind::Edit, 104, 196, 34, 12, ""},
    {None, ControlKind::Static, 142, 198, 10, 10, "to"},
    {IdcMaxZeroCrossings, ControlKind::Edit, 154, 196, 34, 12, ""},
    {None, ControlKind::Static, 12, 216, 90, 10, "Frequency Sweep"},
    {IdcMinZcSweep, ControlKind::Edit, 104, 214, 34, 12, ""},
    {None, ControlKind::Static, 142, 216, 10, 10, "to"},
    {IdcMaxZcSweep, ControlKind::Edit, 154, 214, 34, 12, ""},
    {None, ControlKind::Static, 192, 216, 30, 10, "kHz / ms"},
    {IdcPlotZc, ControlKind::Button, 202, 244, 40, 14, "Plot"},

    {None, ControlKind::GroupBox, 262, 4, 250, 112, "              Peak Frequency"},
    {IdcUsePeakFrequency, ControlKind::CheckBox, 266, 4, 10, 10, ""},
    {IdcUsePeakWidth, ControlKind::CheckBox, 278, 4, 10, 10, ""},
    {None, ControlKind::Static, 268, 18, 90, 10, "Seach Range (Hz)"},
    {IdcFreqSearch0, ControlKind::Edit, 370, 16, 40, 12, ""},
    {IdcFreqSearch1, ControlKind::Edit, 414, 16, 40, 12, ""},
    {None, ControlKind::Static, 268, 34, 90, 10, "Peak Range (Hz)"},
    {IdcFreqSel0, ControlKind::Edit, 370, 32, 40, 12, ""},
    {IdcFreqSel1, ControlKind::Edit, 414, 32, 40, 12, ""},
    {None, ControlKind::Static, 268, 50, 100, 10, "Measure peak width to"},
    {IdcWidthThreshold, ControlKind::Edit, 370, 48, 40, 12, ""},
    {None, ControlKind::Static, 414, 50, 90, 10, "dB below maximum"},
    {None, ControlKind::Static, 268, 66, 100, 10, "Peak Width  Range (Hz)"},
    {IdcPeakWidth0, ControlKind::Edit, 370, 64, 40, 12, ""},
    {IdcPeakWidth1, ControlKind::Edit, 414, 64, 40, 12, ""},
    {None, ControlKind::Static, 268, 82, 100, 10, "Spectrum smoothing const"},
    {IdcSpectrumSmooth, ControlKind::Edit, 370, 80, 40, 12, ""},
    {None, ControlKind::Static, 414, 78, 94, 18, "bins (should be an odd number)"},
    {IdcPlotPeakFreq, ControlKind::Button, 466, 98, 40, 14, "Plot"},

    {None, ControlKind::GroupBox, 262, 120, 250, 80, "      Click Length"},
    {IdcUseClickLength, ControlKind::CheckBox, 266, 120, 10, 10, ""},
    {None, ControlKind::Static, 268, 134, 100, 10, "Measure click length to"},
    {IdcLengthThreshold, ControlKind::Edit, 370, 132, 40, 12, ""},
    {None, ControlKind::Static, 414, 134, 94, 10, "dB below envelope max"},
    {None, ControlKind::Static, 268, 150, 100, 10, "Length  Range (ms)"},
    {IdcClickLength0, ControlKind::Edit, 370, 148, 40, 12, ""},
    {IdcClickLength1, ControlKind::Edit, 414, 148, 40, 12, ""},
    {None, ControlKind::Static, 268, 166, 100, 10, "Envelope smoothing const"},
    {IdcEnvelopeSmooth, ControlKind::Edit, 370, 164, 40, 12, ""},
    {None, ControlKind::Static, 414, 162, 94, 18, "bins (should be an odd number)"},
    {IdcPlotLength, ControlKind::Button, 466, 182, 40, 14, "Plot"},

    {None, ControlKind::GroupBox, 262, 204, 250, 60, "      Mean Frequency"},
    {IdcUseMeanFrequency, ControlKind::CheckBox, 266, 204, 10, 10, ""},
    {None, ControlKind::Static, 268, 218, 100, 10, "Summation Range (Hz)"},
    {IdcMeanSum0, ControlKind::Edit, 370, 216, 40, 12, ""},
    {IdcMeanSum1, ControlKind::Edit, 414, 216, 40, 12, ""},
    {None, ControlKind::Static, 268, 234, 100, 10, " Range (Hz)"},
    {IdcMeanSelect0, ControlKind::Edit, 370, 232, 40, 12, ""},
    {IdcMeanSelect1, ControlKind::Edit, 414, 232, 40, 12, ""},
    {IdcPlotMeanFrequency, ControlKind::Button, 466, 246, 40, 14, "Plot"},

    {IdcSpeciesFilter, ControlKind::Button, 6, 270, 120, 14, "Bearing and Amlitude filters"},
    {plat::IDOK, ControlKind::DefaultButton, 402, 270, 52, 14, "Ok"},
    {plat::IDCANCEL, ControlKind::Button, 460, 270, 52, 14, "Cancel"},
});

// The width is 6 + 250 + 6 + 250 + 6 = 518. The left column ends at 184 + 80 = 264, the right at
// 204 + 60 = 264, and the buttons take 270 to 284 of 290. A frame that grows must push down the
// frames below it, then the button row and this height. Leading spaces keep a frame's title clear
// of its check boxes: the peak frequency title has more of them because its second box reaches 278
// + 10 = 288, while a single box ends at 266 + 10 = 276.
constexpr plat::DialogTemplate Template{"TBasicClickType", "Click Type Definition", 518, 290, "", 8, Controls};

} // namespace

// The template has internal linkage, so other source files reach it through this function. Each
// call returns the same object, initialised at compile time, so the reference may be kept for the
// whole run and may be taken even while other globals are still being initialised.
const plat::DialogTemplate& ClickTypeTemplate() { return Template; }

} // namespace res
