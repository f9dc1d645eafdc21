/*
 * Measures the clicks of the OldClick chain with the test settings of one type and has Matlab draw
 * the result. PlotClickParameters takes a PlotSpec, which joins a measure, the Matlab names of its
 * columns and the drawing commands. The values are gathered first, then put into the engine as row
 * matrices, and only then are the commands sent, since they refer to those matrices by name. A
 * variable renamed in the table must be renamed in the commands too.
 */
#include "identification/ClickParameterPlots.h"

#include "app/ProgressInfo.h"
#include "session/ClickIdNormal.h"
#include "identification/MatlabArray.h"
#include "identification/MatlabEngine.h"
#include "model/ClickLength.h"
#include "model/ClickLevels.h"
#include "model/OldClick.h"
#include "model/ClickReanalysis.h"
#include "model/OpenFileState.h"
#include "model/PeakFrequency.h"
#include "model/SettingsBlocks.h"
#include "model/SettingsLock.h"
#include "model/ZeroCrossings.h"
#include "platform/core/Seams.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

using Measures = std::array<double, 3>;
// The measures of one click, nothing when it has none.
using Measure = std::optional<Measures> (*)(OldClick&, const ClickTypeTests&);

std::optional<Measures> EnergyBands(OldClick& click, const ClickTypeTests& t)
{
    ClickRanges ranges;
    // The ranges are filled only with useLength set, and only then handed to GetPowerSpectrum, so
    // empty ranges are not taken for a measured click.
    if (t.useLength)
        ClickLength(click, t.LengthThresholdDB, t.lengthEnvelopeSmooth, &ranges);
    // One copy for the whole call, so that the window and the FFT length belong to the same state
    // of the settings.
    const AnalysisParams offline = LockedCopy(g_OfflineAnalysisParams);
    int h = 0;
    const std::vector<float>* power =
        click.GetPowerSpectrum(offline.window, offline.fftLength, &h, t.useLength ? &ranges : nullptr);
    // Without a spectrum the click is left out of all three columns, which keeps them equally
    // long, as plotting one against another requires.
    if (!power || h <= 0)
        return std::nullopt;
    const float* spectrum = power->data();
    return Measures{BandEnergyDb(click, spectrum, h, t.testF1, t.testF2),
                    BandEnergyDb(click, spectrum, h, t.ctrlF1, t.ctrlF2),
                    BandEnergyDb(click, spectrum, h, t.ctrlF2_1, t.ctrlF2_2)};
}

std::optional<Measures> PeakFrequencyAndWidth(OldClick& click, const ClickTypeTests& t)
{
    double width = 0.0;
    const double peak = PeakFrequency(click, t.PeakFrequencySearch0, t.PeakFrequencySearch1,
                                      t.lengthSpectrumSmooth, t.WidthThresholdDB, &width);
    // The third place is filler: it is collected with the others but not sent, because this plot
    // names two variables only.
    return Measures{peak, width, 0.0};
}

std::optional<Measures> LengthMs(OldClick& click, const ClickTypeTests& t)
{
    // The factor turns seconds into the milliseconds of the axis: 0.0005 becomes 0.5.
    return Measures{1000.0 * ClickLength(click, t.LengthThresholdDB, t.lengthEnvelopeSmooth, nullptr), 0.0, 0.0};
}

std::optional<Measures> SweepAndCrossings(OldClick& click, const ClickTypeTests& t)
{
    ClickRanges ranges;
    // Must come before ZeroCrossings, which works on the ranges filled here; the length itself is
    // not needed.
    ClickLength(click, t.LengthThresholdDB, t.lengthEnvelopeSmooth, &ranges);
    float sweep = 0.0f;
    const int count = ZeroCrossings(click, ranges, &sweep);
    return Measures{sweep, static_cast<double>(count), 0.0};
}

std::optional<Measures> MeanKHz(OldClick& click, const ClickTypeTests& t)
{
    // From Hz to the kHz of the axis: 35000 becomes 35.
    return Measures{MeanFrequency(click, t.meanFrequencySearch0, t.meanFrequencySearch1) * 0.001, 0.0, 0.0};
}

constexpr const char* kEnergyProgress = "Calculating click energy distribution ...";
constexpr const char* kParameterProgress = "Calculating click parameter distribution ...";

// Every plot starts on a cleared figure, so no legend or held axes of an
// earlier plot carry over to it.
constexpr const char* kEnergyCommands[] = {
    "clf", "engLines = plot(engTest,engCtrl,'.r');", "hold on;", "engLines(2) = plot(engTest,engCtrl2,'.g');",
    "xlabel('Test energy dB');", "ylabel('Control Energy dB');",
};
// Sent after the limits are put: lines at the limits over the data's axes;
// the legend, made last, names the two data series only and takes in no
// line drawn after it.
constexpr const char* kEnergyLimitCommands[] = {
    "hold on", "xl = get(gca, 'xlim');", "yl = get(gca, 'ylim');",
    "plot([limTest(1) limTest(1)], yl, '-b');", "plot([limTest(2) limTest(2)], yl, '-b');",
    "plot(xl, [limCtrl(1) limCtrl(1)], '-r');", "plot(xl, [limCtrl(2) limCtrl(2)], '-r');",
    "plot(xl, [limCtrl2(1) limCtrl2(1)], '-g');", "plot(xl, [limCtrl2(2) limCtrl2(2)], '-g');",
    "plot(xl, xl-engDiff, '-r');", "plot(xl, xl-engDiff2, '-g');", "set(gca, 'xlim', xl);",
    "set(gca, 'ylim', yl);",
    "legend(engLines, {'Ctrl band 1', 'Ctrl band 2'}, 'autoupdate', 'off');",
};
constexpr const char* kPeakCommands[] = {
    "clf", "plot(peakFreq,peakWidth,'.r');", "xlabel('Peak Frequency (Hz)');", "ylabel('Peak Frequency Width (Hz)');",
};
constexpr const char* kLengthCommands[] = {"clf", "hist(clickLength,50);", "xlabel('Click Length (ms)');"};
// The counts are whole numbers, so many points would fall on each other. The random term shifts a
// point by -0.5 to 0.3: a count of 5 is drawn somewhere between 4.5 and 5.3.
constexpr const char* kCrossingCommands[] = {
    "clf", "plot(clickSlope, nZeroCrossings+rand(size(nZeroCrossings))*.8-.5, '.r')",
    "xlabel('Click Sweep (kHz/ms)');", "ylabel('n Zero Crossings');",
};
constexpr const char* kMeanCommands[] = {"clf", "hist(meanFreq,50);", "xlabel('Mean Frequency (kHz)');"};

// One kind of plot. Place k of the measures goes into the Matlab variable names[k], and the
// commands must use just these names.
struct PlotSpec {
    const char* progress;
    std::array<const char*, 3> names;   // of the measures kept, null after the last
    Measure measure;
    std::span<const char* const> commands;
};

const PlotSpec& SpecOf(ParameterPlot plot)
{
    // The plot's number is the index, so the rows must stand in the order of the ParameterPlot
    // values.
    static const PlotSpec specs[] = {
        {kEnergyProgress, {"engTest", "engCtrl", "engCtrl2"}, EnergyBands, kEnergyCommands},
        {kParameterProgress, {"peakFreq", "peakWidth", nullptr}, PeakFrequencyAndWidth, kPeakCommands},
        {kParameterProgress, {"clickLength", nullptr, nullptr}, LengthMs, kLengthCommands},
        {kParameterProgress, {"clickSlope", "nZeroCrossings", nullptr}, SweepAndCrossings, kCrossingCommands},
        {kParameterProgress, {"meanFreq", nullptr, nullptr}, MeanKHz, kMeanCommands},
    };
    return specs[static_cast<int>(plot)];
}

// A real 1 x n matrix of the values.
MatlabArray RowOf(std::span<const double> values)
{
    MatlabArray row(Matlab().mxCreateDoubleMatrix(1, values.size(), mxREAL));
    // With no values a 1 x 0 matrix is still made and sent, so the variable does not keep the data
    // of an earlier plot. A null array is passed on as it is, and Put leaves it out.
    if (row && !values.empty())
        std::copy(values.begin(), values.end(), Matlab().mxGetPr(row.get()));
    return row;
}

void Put(Engine* engine, const char* name, const MatlabArray& array)
{
    if (array)
        Matlab().engPutVariable(engine, name, array.get());
}

void Send(Engine* engine, std::span<const char* const> commands)
{
    for (const char* command : commands)
        Matlab().engEvalString(engine, command);
}

// The energy bands' limits, after their data is drawn.
void SendEnergyLimits(Engine* engine, const ClickTypeTests& t)
{
    Put(engine, "limTest", RowOf(std::array{t.testE1, t.testE2}));
    Put(engine, "limCtrl", RowOf(std::array{t.ctrlE1, t.ctrlE2}));
    Put(engine, "limCtrl2", RowOf(std::array{t.ctrlE2_1, t.ctrlE2_2}));
    // The offset of a slanted line, control energy = test energy - engDiff: with a difference of
    // 6, a test energy of 100 dB meets the line at 94 dB.
    Put(engine, "engDiff", RowOf(std::array{t.EnergyDiff}));
    Put(engine, "engDiff2", RowOf(std::array{t.EnergyDiff2}));
    Send(engine, kEnergyLimitCommands);
}

} // namespace

// Counts the whole chain from the oldest click to the newest, with no test of a selection; an
// empty chain gives 0.
int GetSelectedClickCount()
{
    int count = 0;
    for (OldClick* click = OldClick::Oldest(); click; click = click->Newer())
        ++count;
    return count;
}

// Gives about 200 updates for a long run: 10000 clicks make a step of 50. Below 200 clicks the
// division gives 0, which is raised to 1 because the caller divides by the step.
int PlotProgressStep(int clicks) { return std::max(1, clicks / 200); }

void PlotClickParameters(ParameterPlot plot, const TClickIdNormal& type, plat::WindowHandle owner, int clicks)
{
    // Comes before the engine is asked for, so that a plot of nothing does not call on Matlab.
    if (clicks <= 0)
        return;
    Engine* engine = GetMatlabEngine(owner);
    if (!engine)
        return;
    const ClickTypeTests& tests = type;
    // Only the energy plot is checked for bands above half the sample rate, and only Yes goes on;
    // No and Cancel both end the plot before any click is measured.
    if (plot == ParameterPlot::EnergyBands && BandsAboveNyquist(tests, LockedCopy(g_InputWaveFormat).samplesPerSec) &&
        plat::messageBox(owner,
                       "Some of the frequency values are outside the possible range\nThey should be no more than "
                       "half the sample rate\n\nContinue Anyway ?",
                       "Warning", plat::MB_YESNOCANCEL) != plat::IDYES)
        return;

    const PlotSpec& spec = SpecOf(plot);
    std::array<std::vector<double>, 3> values;
    for (auto& column : values)
        column.reserve(static_cast<std::size_t>(clicks));
    ShowProgress(owner, 0, clicks, 0, spec.progress);
    const int step = PlotProgressStep(clicks);
    int i = 0;
    // The count given by the caller limits the walk as well as the end of the chain does, so a
    // chain longer than that count cannot run past the range of the progress bar.
    for (OldClick* click = OldClick::Oldest(); click && i < clicks; click = click->Newer(), ++i) {
        // A click whose waveform cannot be read has no measures at all.
        if (click->GetWave())
            if (const std::optional<Measures> measured = spec.measure(*click, tests))
                for (std::size_t k = 0; k < values.size(); ++k)
                    values[k].push_back(measured->at(k));
        // Done for a click without measures too, and before the next one is loaded, so that the
        // run does not pile up the buffers of the whole chain.
        ReleaseReloadableBuffers(*click);
        if (i % step == 0)
            SetProgress(i);
    }

    std::vector<MatlabArray> rows;
    // Ends at the first null name, so the filler columns stay behind.
    for (std::size_t k = 0; k < spec.names.size() && spec.names[k]; ++k) {
        rows.push_back(RowOf(values[k]));
        Put(engine, spec.names[k], rows.back());
    }
    CloseProgress();
    Send(engine, spec.commands);
    if (plot == ParameterPlot::EnergyBands)
        SendEnergyLimits(engine, tests);
}
