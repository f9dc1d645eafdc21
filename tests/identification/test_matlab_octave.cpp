// The Matlab features on the program's own engine over Octave: a user's
// classifier in a folder whose name holds a blank and a quote classifies
// clicks, names its types and opens in the desktop's editor; the Wigner-Ville plot
// draws with the shipped vcWigner, printed to a picture for a reviewer.
#include "MatlabTestSupport.h"

#include "identification/ClickClassifier.h"
#include "identification/MatlabArray.h"
#include "identification/MatlabTypes.h"
#include "identification/MatlabWignerPlot.h"
#include "model/SettingsBlocks.h"
#include "tests/support/XvfbDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <thread>

namespace {

using matlabtest::MatlabSettings;
using matlabtest::OctaveMatlab;
using matlabtest::RecordedBoxes;
using matlabtest::kFixtureClassifier;

// Makes repeatable noise for both channels, interleaved. The sum is never negative, so the
// remainder lies in 0 to 65535 and the shift brings it into the 16-bit range: with seed 1 the
// first sample is 104729 % 65536 - 32768 = 6425, the second 14344.
std::vector<std::int16_t> Frames(int count, int seed)
{
    std::vector<std::int16_t> frames(static_cast<std::size_t>(2 * count));
    for (std::size_t i = 0; i < frames.size(); ++i)
        frames[i] = static_cast<std::int16_t>((static_cast<int>(i) * 7919 + seed * 104729) % 65536 - 32768);
    return frames;
}

class OctaveFeatures : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test's body, so without Octave each test
    // reports the reason and stops.
    void SetUp() override { ASSERT_TRUE(matlabtest::OctaveInstalled()) << matlabtest::kOctaveMissing; }

    RecordedBoxes boxes_;
    OctaveMatlab octave_;
    MatlabSettings settings_{kFixtureClassifier.string()};
};

TEST_F(OctaveFeatures, AUsersClassifierClassifiesClicksAndAFailedClickIsZero)
{
    // Has to come before the first click, since it sets the command checked next. That command
    // assigns clickType, and an error inside the function leaves the variable with its old value.
    ASSERT_TRUE(PrepareClickId(0));
    EXPECT_EQ(g_MatlabIdCommand, "clickType = clickClasses('ANAL', clickWave)");
    const std::vector<std::int16_t> silent(40, 0);
    // Both silent clicks come right after one that was classified, so a stale clickType would show
    // up as a wrong type. The others range from a single frame to 1024.
    const std::vector<std::vector<std::int16_t>> clicks = {
        Frames(300, 1), silent, Frames(1024, 2), Frames(1, 3), silent, {-32768, 32767},
    };
    for (std::size_t i = 0; i < clicks.size(); ++i) {
        auto click = matlabtest::FixtureClick(clicks[i]);
        // The silent clicks fail inside the function: 0, never the type before.
        const std::uint8_t expected = clicks[i] == silent ? 0 : matlabtest::FixtureClassifierType(clicks[i]);
        EXPECT_EQ(ClassifyByScheme(*settings_, *click), expected) << i;
    }
    // Told once, in Octave's words.
    EXPECT_EQ(boxes_.ShownOnceThere(1),
              std::vector<std::string>{"Matlab Classifier Failure|" + kFixtureClassifier.string() +
                                       " failed on a click:\nerror: clickClasses: a silent click\n\nThe click was "
                                       "stored with type 0, as is every click it fails on in this run."});
}

TEST_F(OctaveFeatures, TheFunctionNamesItsTypesWithSymbolsAndColours)
{
    int refills = 0;
    // 0 means success, against -1 when there is no engine; the callback must run exactly once.
    ASSERT_EQ(ReadMatlabTypes(0, [&] { ++refills; }), 0);
    EXPECT_EQ(refills, 1);
    EXPECT_TRUE(boxes_.Shown().empty());
    const struct {
        const char* name;
        int symbol;
        std::uint32_t colour;
    } expected[] = {{"Sperm whale", 8, 0x0000FF}, {"Porpoise", 5, 0xFF0000}, {"Dolphin", 9, 0x00FF00}};
    // Fatal on a mismatch, because the loop indexes three entries.
    ASSERT_EQ(settings_->matlabTypes.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const TClickIdSet& type = *settings_->matlabTypes[i];
        EXPECT_EQ(type.Type, expected[i].name);
        // Codes count from 1 in the order of the names, so "Sperm whale" is 1 and 0 stays free for
        // clicks that fail.
        EXPECT_EQ(type.Code, i + 1);
        EXPECT_EQ(type.Symbol, expected[i].symbol) << i;
        EXPECT_EQ(type.Colour, expected[i].colour) << i;
    }
}

TEST_F(OctaveFeatures, TheEditorIsTheDesktopsOpenerGivenTheFunctionsFile)
{
    // An opener of our own, first on the path, notes what it was given.
    matlabtest::ScratchFolder opener;
    const std::filesystem::path noted = opener.path() / "opened.txt";
    // The script writes to a .part file and then renames it, so once opened.txt exists its content
    // is complete and the wait below cannot read half a line.
    std::ofstream(opener.path() / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << noted.string() << ".part'\n"
                                              << "mv '" << noted.string() << ".part' '" << noted.string() << "'\n";
    // A file written by a stream is not executable, and the search along the path would pass over
    // it.
    std::filesystem::permissions(opener.path() / "xdg-open", std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    // The old path stays behind the new folder because the script still needs mv.
    matlabtest::ScopedEnv searched("PATH", opener.path().string() + ":" + (path ? path : "/usr/bin:/bin"));

    EditMatlabFunction(0);
    // The opener runs as a separate process, so its note may come after EditMatlabFunction
    // returns; the wait ends after 20 s at the latest.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!std::filesystem::exists(noted) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::string opened;
    // The script prints one argument a line, so the first line is the first argument. If the
    // opener was not run, the string stays empty and the next check stops the test.
    std::getline(std::ifstream(noted), opened);
    ASSERT_FALSE(opened.empty());
    // Compares the files themselves, so a different spelling of the same path passes.
    EXPECT_TRUE(std::filesystem::equivalent(opened, kFixtureClassifier)) << opened;
}

TEST(OctaveMissing, TheFeaturesDoNothingAfterOneFailureMessage)
{
    RecordedBoxes boxes;
    OctaveMatlab octave;
    // The libraries bind, but the program they should start does not exist, so the failure comes
    // when the engine is opened.
    matlabtest::ScopedEnv missing("VELMORA_OCTAVE", "/nonexistent/octave-cli");
    MatlabSettings settings(kFixtureClassifier.string());
    auto click = matlabtest::FixtureClick({1, 2, 3, 4});
    EXPECT_TRUE(MatlabLoaded());   // the libraries are there
    // Each of the three features asks for the engine and gives up in its own way, false, false and
    // -1, while the box is shown for the first request alone.
    EXPECT_FALSE(PrepareClickId(0));
    EXPECT_FALSE(MatlabWignerPlot(0, *click));
    EXPECT_EQ(ReadMatlabTypes(0, {}), -1);
    EXPECT_EQ(boxes.Shown(), std::vector<std::string>{"Matlab Engine Failure|Engine handle 0\nEither Matlab is not "
                                                      "installed, is the wrong version or is incorrectly configured\n\n"
                                                      "Octave program: /nonexistent/octave-cli (not found)"});
}

TEST(OctaveWignerPlot, TheShippedFunctionDrawsBothChannelsOfAClick)
{
    ASSERT_TRUE(matlabtest::OctaveInstalled()) << matlabtest::kOctaveMissing;
    // Declared before octave, so the display is there when Octave starts and is taken down after
    // it.
    testsupport::XvfbDisplay display;
    ASSERT_TRUE(display.Ready()) << "no X display and Xvfb did not start (Debian package xvfb)";
    matlabtest::ScratchFolder home("velmora home 'quoted' XXXXXX");
    matlabtest::ScopedEnv homeVariable("VELMORA_HOME", home.path().string());
    RecordedBoxes boxes;
    OctaveMatlab octave;
    const std::uint32_t savedRate = g_InputWaveFormat.samplesPerSec;
    // At 500000 samples a second the 130 kHz tone lies below the 250 kHz limit.
    g_InputWaveFormat.samplesPerSec = 500000;

    // A porpoise-like click: 130 kHz under a Gaussian, 12 samples later on
    // the second hydrophone.
    std::vector<std::int16_t> frames(2 * 256);
    for (int i = 0; i < 256; ++i)
        for (int channel = 0; channel < 2; ++channel) {
            // t counts samples from the centre of the channel's envelope: frame 100 for the first,
            // 112 for the second. At frame 112 the first channel has t = 12 and an envelope of
            // exp(-144/600), about 0.79, while the second is at its peak. The amplitude of 20000
            // fits 16 bits.
            const double t = i - 100 - 12 * channel;
            frames[static_cast<std::size_t>(2 * i + channel)] = static_cast<std::int16_t>(
                20000 * std::exp(-t * t / 600.0) * std::sin(2 * std::numbers::pi * 130000 * t / 500000.0));
        }
    auto click = matlabtest::FixtureClick(frames);
    ASSERT_TRUE(MatlabWignerPlot(0, *click));
    EXPECT_TRUE(std::filesystem::exists(home.path() / "MatCode" / "VCWigner" / "vcWigner.m"));

    // Gives the engine the plot has just used, so gcf below is the figure it drew.
    Engine* engine = GetMatlabEngine(0);
    ASSERT_NE(engine, nullptr);
    const EngineFunctions& mx = Matlab();
    // Octave's colour bars are axes too, tagged 'Colorbar'; taking them off leaves the plots
    // themselves, one for each channel.
    ASSERT_EQ(mx.engEvalString(engine, "plots = numel(findobj(gcf, 'type', 'axes')) - numel(findobj(gcf, 'tag', "
                                       "'Colorbar'));"),
              0);
    const MatlabArray plots(mx.engGetVariable(engine, "plots"));
    ASSERT_NE(mx.mxGetPr(plots.get()), nullptr);
    EXPECT_EQ(mx.mxGetPr(plots.get())[0], 2.0);

    const std::string picture = std::string(VELMORA_BUILD_DIR) + "/matlab_wigner_plot.png";
    // A picture left from an earlier run would otherwise satisfy the size check even if nothing
    // was printed.
    std::filesystem::remove(picture);
    EXPECT_EQ(mx.engEvalString(engine, ("print(gcf, '" + picture + "', '-dpng', '-S800,600')").c_str()), 0);
    // The lower limit on the size rules out an empty or barely started file; how the plot looks is
    // left to whoever opens the picture.
    EXPECT_GT(std::filesystem::file_size(picture), 2000u);
    EXPECT_TRUE(boxes.Shown().empty());
    // The rate is global and would otherwise carry over into later tests.
    g_InputWaveFormat.samplesPerSec = savedRate;
}

} // namespace
