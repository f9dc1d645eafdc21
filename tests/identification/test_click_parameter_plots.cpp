// The parameter plots of the click type form against the simulated engine:
// each button puts its measures, one per click in memory, and sends its
// own commands, each on a cleared figure; the energy bands draw the type's
// limits after the data and name their two data series in a legend last; a "No" to the
// frequency question sends nothing; a click whose waveform is lost is left
// out of the matrices rather than drawn at 0.
#include "MatlabTestSupport.h"

#include "session/ClickIdNormal.h"
#include "identification/ClickParameterPlots.h"
#include "model/OldClick.h"
#include "model/SettingsBlocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using matlabtest::RecordedBoxes;
using matlabtest::SimulatedMatlab;
using Lines = std::vector<std::string>;

// A click of n frames: a decaying tone of the period in both channels.
std::unique_ptr<OldClick> ToneClick(int n, double period, double amplitude)
{
    // The samples are interleaved, two to a frame, so n = 200 gives 400 values, the second channel
    // being the first one negated. The pitch depends on the sample rate in force: a period of 8
    // frames at 48000 is 6 kHz.
    std::vector<std::int16_t> frames;
    for (int i = 0; i < n; ++i) {
        // Dividing by n / 4.0 lets the tone fall to about e^-4, some 2 % of the amplitude, by the
        // last frame. The amplitude has to stay within 32767 for the casts below to fit 16 bits.
        const double v = amplitude * std::exp(-i / (n / 4.0)) * std::sin(2 * M_PI * i / period);
        frames.push_back(static_cast<std::int16_t>(v));
        frames.push_back(static_cast<std::int16_t>(-v));
    }
    return matlabtest::FixtureClick(frames);
}

// The commands sent (what engEvalString got), in order.
Lines Commands(const Lines& calls)
{
    Lines out;
    for (const std::string& call : calls)
        if (call.rfind("engEvalString ", 0) == 0)
            out.push_back(call.substr(14));
    return out;
}

// "name RxC" of every variable put, in order.
Lines Puts(const Lines& calls)
{
    Lines out;
    for (const std::string& call : calls) {
        if (call.rfind("engPutVariable ", 0) != 0)
            continue;
        // What follows the 15 characters of the prefix reads like "engTest 1x3 1 2 3". Cutting at
        // the second space leaves "engTest 1x3"; without a second space, find gives npos and the
        // whole rest is kept.
        const std::string rest = call.substr(15);
        const std::size_t second = rest.find(' ', rest.find(' ') + 1);
        out.push_back(rest.substr(0, second));
    }
    return out;
}

class ParameterPlots : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Half of this rate is 24000 and the frequencies below reach 20000 at most, so the
        // question about the possible range does not come up unless a test raises one of them.
        g_InputWaveFormat.samplesPerSec = 48000;
        type_.testF1 = 1000;
        type_.testF2 = 8000;
        type_.ctrlF1 = 10000;
        type_.ctrlF2 = 20000;
        type_.ctrlF2_1 = 100;
        type_.ctrlF2_2 = 900;
        // The energy limits and differences all differ, so the numbers in a put tell which limits
        // it holds: "100 180" can only be testE1 and testE2.
        type_.testE1 = 100;
        type_.testE2 = 180;
        type_.ctrlE1 = 90;
        type_.ctrlE2 = 150;
        type_.ctrlE2_1 = 80;
        type_.ctrlE2_2 = 140;
        type_.EnergyDiff = 6;
        type_.EnergyDiff2 = 3;
        type_.PeakFrequencySearch0 = 500;
        type_.PeakFrequencySearch1 = 20000;
        type_.meanFrequencySearch0 = 500;
        type_.meanFrequencySearch1 = 20000;
    }
    void TearDown() override
    {
        // Kept clicks are linked into a program-wide list, not owned by the fixture. Left there,
        // they would add columns to the next test's matrices and break the test that expects a
        // count of 0.
        OldClick::DeleteAll();
        ResetAllSettings();
    }
    // Clicks in memory, oldest first.
    void Keep(std::unique_ptr<OldClick> click) { click.release()->LinkAsNewest(); }
    Lines Run(ParameterPlot plot)
    {
        // Empties the record first, so that the calls returned belong to this plot alone; the
        // tests compare whole lists and would otherwise see the commands of earlier plots too.
        sim_.Calls(true);
        PlotClickParameters(plot, type_, 0, GetSelectedClickCount());
        return sim_.Calls();
    }

    SimulatedMatlab sim_;
    RecordedBoxes boxes_;
    TClickIdNormal type_;
};

TEST_F(ParameterPlots, EachButtonPutsItsMeasuresAndSendsItsCommands)
{
    // Periods of 8, 12 and 16 frames, that is 6, 4 and 3 kHz. Three clicks make every measure 1x3,
    // which sets them apart from the 1x2 limits and the 1x1 differences.
    for (int k = 0; k < 3; ++k)
        Keep(ToneClick(200, 8 + 4 * k, 8000));
    // The lists are compared text for text and in order, so even "hold on;" and "hold on" count as
    // different. In the energy plot the axis limits are read before the limit lines are drawn and
    // put back after them, because those lines would otherwise stretch the axes.
    const struct {
        ParameterPlot plot;
        Lines puts;
        Lines commands;
    } cases[] = {
        {ParameterPlot::EnergyBands,
         {"engTest 1x3", "engCtrl 1x3", "engCtrl2 1x3", "limTest 1x2", "limCtrl 1x2", "limCtrl2 1x2", "engDiff 1x1",
          "engDiff2 1x1"},
         {"clf", "engLines = plot(engTest,engCtrl,'.r');", "hold on;", "engLines(2) = plot(engTest,engCtrl2,'.g');",
          "xlabel('Test energy dB');", "ylabel('Control Energy dB');", "hold on", "xl = get(gca, 'xlim');", "yl = get(gca, 'ylim');",
          "plot([limTest(1) limTest(1)], yl, '-b');", "plot([limTest(2) limTest(2)], yl, '-b');",
          "plot(xl, [limCtrl(1) limCtrl(1)], '-r');", "plot(xl, [limCtrl(2) limCtrl(2)], '-r');",
          "plot(xl, [limCtrl2(1) limCtrl2(1)], '-g');", "plot(xl, [limCtrl2(2) limCtrl2(2)], '-g');",
          "plot(xl, xl-engDiff, '-r');", "plot(xl, xl-engDiff2, '-g');", "set(gca, 'xlim', xl);",
          "set(gca, 'ylim', yl);", "legend(engLines, {'Ctrl band 1', 'Ctrl band 2'}, 'autoupdate', 'off');"}},
        {ParameterPlot::PeakFrequency,
         {"peakFreq 1x3", "peakWidth 1x3"},
         {"clf", "plot(peakFreq,peakWidth,'.r');", "xlabel('Peak Frequency (Hz)');",
          "ylabel('Peak Frequency Width (Hz)');"}},
        {ParameterPlot::ClickLength, {"clickLength 1x3"}, {"clf", "hist(clickLength,50);", "xlabel('Click Length (ms)');"}},
        {ParameterPlot::ZeroCrossings,
         {"clickSlope 1x3", "nZeroCrossings 1x3"},
         {"clf", "plot(clickSlope, nZeroCrossings+rand(size(nZeroCrossings))*.8-.5, '.r')",
          "xlabel('Click Sweep (kHz/ms)');", "ylabel('n Zero Crossings');"}},
        {ParameterPlot::MeanFrequency, {"meanFreq 1x3"}, {"clf", "hist(meanFreq,50);", "xlabel('Mean Frequency (kHz)');"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.plot));
        const Lines calls = Run(c.plot);
        EXPECT_EQ(Puts(calls), c.puts);
        EXPECT_EQ(Commands(calls), c.commands);
    }
    EXPECT_TRUE(boxes_.Shown().empty());
    // Counted after all five plots: an array made for a put and not destroyed would still be here.
    EXPECT_EQ(sim_.LiveArrays(), 0);
}

TEST_F(ParameterPlots, MeasuresAreThoseOfTheClassificationInTheirUnits)
{
    Keep(ToneClick(400, 6, 12000));   // 8 kHz at 48 kHz
    const Lines calls = Run(ParameterPlot::MeanFrequency);
    std::string mean;
    // The prefix with name and size is 28 characters long, and what follows is the value. The size
    // is 1x1 because one click is in memory.
    for (const std::string& call : calls)
        if (call.rfind("engPutVariable meanFreq 1x1 ", 0) == 0)
            mean = call.substr(28);
    // std::stod throws on an empty text, so a missing put has to end the test here.
    ASSERT_FALSE(mean.empty());
    EXPECT_NEAR(std::stod(mean), 8.0, 0.5) << "kHz";
    const Lines limits = Run(ParameterPlot::EnergyBands);
    EXPECT_NE(std::find(limits.begin(), limits.end(), "engPutVariable limTest 1x2 100 180"), limits.end());
    EXPECT_NE(std::find(limits.begin(), limits.end(), "engPutVariable engDiff2 1x1 3"), limits.end());
}

TEST_F(ParameterPlots, ClicksWithoutAWaveformAreLeftOut)
{
    Keep(ToneClick(200, 8, 8000));
    Keep(matlabtest::ClickWithoutWave(200));
    Keep(ToneClick(200, 12, 8000));
    // The lost click lies between two good ones. Drawn at 0 it would make the measures 1x3; the
    // limits and differences are passed over because their sizes do not depend on the clicks.
    for (ParameterPlot plot : {ParameterPlot::EnergyBands, ParameterPlot::PeakFrequency})
        for (const std::string& put : Puts(Run(plot)))
            if (put.find("lim") == std::string::npos && put.find("Diff") == std::string::npos) {
                EXPECT_EQ(put.substr(put.find(' ')), " 1x2") << put;
            }
    EXPECT_EQ(sim_.LiveArrays(), 0);
}

TEST_F(ParameterPlots, FrequenciesAboveHalfTheRateAskFirstAndOnlyYesGoesOn)
{
    Keep(ToneClick(200, 8, 8000));
    // One above half of 48000, the smallest whole number that brings up the question.
    type_.ctrlF2_2 = 24001;
    for (int answer : {plat::IDNO, plat::IDCANCEL, plat::IDYES}) {
        SCOPED_TRACE(answer);
        // Cleared on each pass, so that the single box expected below is the one from this answer.
        boxes_.Clear();
        boxes_.Answer(answer);
        const Lines calls = Run(ParameterPlot::EnergyBands);
        ASSERT_EQ(boxes_.Shown().size(), 1u);
        EXPECT_EQ(boxes_.Shown()[0],
                  "Warning|Some of the frequency values are outside the possible range\nThey should be no more than "
                  "half the sample rate\n\nContinue Anyway ?");
        EXPECT_EQ(Commands(calls).empty(), answer != plat::IDYES);
        EXPECT_EQ(Puts(calls).empty(), answer != plat::IDYES);
    }
}

TEST_F(ParameterPlots, NoClicksNoEngineNothing)
{
    EXPECT_EQ(GetSelectedClickCount(), 0);
    EXPECT_TRUE(Run(ParameterPlot::ClickLength).empty()) << "not even the engine is opened";
}

TEST(ParameterPlotProgress, MovesAboutTwoHundredTimesAWalk)
{
    // The steps match clicks / 200 in whole numbers, but not below 1: 1000 / 200 is 5, while 199 /
    // 200 would be 0 and gives 1.
    const struct {
        int clicks, step;
    } cases[] = {{1, 1}, {199, 1}, {400, 2}, {1000, 5}, {20000, 100}};
    for (const auto& c : cases)
        EXPECT_EQ(PlotProgressStep(c.clicks), c.step) << c.clicks;
}

} // namespace
