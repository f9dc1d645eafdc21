// The energy-band, peak-frequency and zero-crossing plots of the click type
// form drawn by the program's own engine (GNU Octave) for a section of
// clicks of two kinds, each figure printed to a picture for a reviewer; a
// legend names its plot's series only.
#include "MatlabTestSupport.h"

#include "session/ClickIdNormal.h"
#include "identification/ClickParameterPlots.h"
#include "identification/MatlabArray.h"
#include "model/OldClick.h"
#include "model/SettingsBlocks.h"
#include "tests/support/XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

namespace {

// A click of a tone of the frequency under a Gaussian at 500 kHz, falling
// in frequency by the sweep (Hz per sample) across it.
std::unique_ptr<OldClick> SweptClick(double hz, double sweep, double amplitude)
{
    std::vector<std::int16_t> frames(2 * 256);
    double phase = 0.0;
    for (int i = 0; i < 256; ++i) {
        const double t = i - 128;
        phase += 2 * std::numbers::pi * (hz - sweep * t) / 500000.0;
        const double v = amplitude * std::exp(-t * t / 900.0) * std::sin(phase);
        frames[static_cast<std::size_t>(2 * i)] = static_cast<std::int16_t>(v);
        frames[static_cast<std::size_t>(2 * i + 1)] = static_cast<std::int16_t>(-v);
    }
    return matlabtest::FixtureClick(frames);
}

// How many line objects the current axes hold (the data, the limits).
double LinesDrawn(Engine* engine)
{
    const EngineFunctions& mx = Matlab();
    mx.engEvalString(engine, "drawn = numel(findobj(gca, 'type', 'line'));");
    const MatlabArray drawn(mx.engGetVariable(engine, "drawn"));
    return drawn && mx.mxGetPr(drawn.get()) ? mx.mxGetPr(drawn.get())[0] : -1.0;
}

// The entries of the current figure's legend, joined by '|'; "" without one.
std::string LegendEntries(Engine* engine)
{
    const EngineFunctions& mx = Matlab();
    mx.engEvalString(engine, "lg = findobj(gcf, 'type', 'axes', 'tag', 'legend'); entries = '';"
                             "if !isempty(lg) entries = strjoin(cellstr(get(lg(1), 'string')), '|'); end");
    const MatlabArray entries(mx.engGetVariable(engine, "entries"));
    if (!entries)
        return "?";
    char text[512] = {};
    mx.mxGetString(entries.get(), text, sizeof text);
    return text;
}

TEST(OctaveParameterPlots, EnergyBandsAndZeroCrossingsOfASection)
{
    ASSERT_TRUE(matlabtest::OctaveInstalled()) << matlabtest::kOctaveMissing;
    testsupport::XvfbDisplay display;
    ASSERT_TRUE(display.Ready()) << "no X display and Xvfb did not start (Debian package xvfb)";
    matlabtest::RecordedBoxes boxes;
    matlabtest::OctaveMatlab octave;
    g_InputWaveFormat.samplesPerSec = 500000;
    g_OfflineAnalysisParams.fftLength = 256;
    g_OfflineAnalysisParams.fftLog2 = 8;
    // Porpoise-like clicks at 130 kHz and dolphin-like ones at 60 kHz.
    for (int k = 0; k < 40; ++k) {
        const bool porpoise = k % 2 == 0;
        SweptClick(porpoise ? 130000 + 500 * (k % 5) : 60000 + 800 * (k % 7), porpoise ? 20 : 150,
                   4000 + 600 * (k % 9))
            .release()
            ->LinkAsNewest();
    }
    TClickIdNormal type;
    type.testF1 = 110000, type.testF2 = 150000, type.testE1 = 115, type.testE2 = 135;
    type.ctrlF1 = 40000, type.ctrlF2 = 90000, type.ctrlE1 = 30, type.ctrlE2 = 50;
    type.ctrlF2_1 = 160000, type.ctrlF2_2 = 240000, type.ctrlE2_1 = 25, type.ctrlE2_2 = 55;
    type.EnergyDiff = 10, type.EnergyDiff2 = 10;
    type.LengthThresholdDB = -10;

    // One after another, as the form's buttons are pressed: each legend names
    // its plot's series and nothing else.
    const struct {
        ParameterPlot plot;
        const char* picture;
        double lines;   // at least: the data, and for the energy bands 8 limit lines
        const char* legend;
    } plots[] = {
        {ParameterPlot::EnergyBands, "click_type_energy_plot.png", 10, "Ctrl band 1|Ctrl band 2"},
        {ParameterPlot::PeakFrequency, "click_type_peak_plot.png", 1, ""},
        {ParameterPlot::ZeroCrossings, "click_type_zero_crossing_plot.png", 1, ""},
    };
    for (const auto& p : plots) {
        SCOPED_TRACE(p.picture);
        PlotClickParameters(p.plot, type, 0, GetSelectedClickCount());
        Engine* engine = GetMatlabEngine(0);
        ASSERT_NE(engine, nullptr);
        EXPECT_GE(LinesDrawn(engine), p.lines);
        EXPECT_EQ(LegendEntries(engine), p.legend);
        const std::string picture = std::string(VELMORA_BUILD_DIR) + "/" + p.picture;
        std::filesystem::remove(picture);
        EXPECT_EQ(Matlab().engEvalString(engine, ("print(gcf, '" + picture + "', '-dpng', '-S800,600')").c_str()), 0);
        EXPECT_GT(std::filesystem::file_size(picture), 2000u);
    }
    EXPECT_TRUE(boxes.Shown().empty());
    OldClick::DeleteAll();
    ResetAllSettings();
}

} // namespace
