// The Matlab engine module and the Wigner-Ville plot on the simulated
// engine libraries: binding without libraries and with a library that lacks
// entry points, the note and the failure message once a run, and the
// commands and variables of the plot.
#include "MatlabTestSupport.h"

#include "app/MessageInfo.h"
#include "identification/IdentificationStart.h"
#include "identification/MatlabWignerPlot.h"
#include "identification/VcWigner.h"
#include "model/SettingsBlocks.h"
#include "platform/files/SettingsFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <thread>
#include <sstream>

namespace {

using matlabtest::RecordedBoxes;
using matlabtest::SimulatedMatlab;
using Lines = std::vector<std::string>;

// The failure names the Octave program the engine runs.
const std::string kEngineFailure =
    "Matlab Engine Failure|Engine handle 0\nEither Matlab is not installed, is the wrong version or is incorrectly "
    "configured\n\nOctave program: /opt/no-octave/octave-cli (not found)";

TEST(MatlabEngine, WithoutTheLibrariesNothingIsShownAndThereIsNeverAnEngine)
{
    RecordedBoxes boxes;
    // The name leads to no libraries, so binding fails; the three requests below must each give
    // null without a box or a note left standing.
    SimulatedMatlab none("no_such_folder");
    for (int call = 0; call < 3; ++call)
        EXPECT_EQ(GetMatlabEngine(0), nullptr) << call;
    EXPECT_FALSE(MatlabLoaded());
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(CurrentMessageInfo(), nullptr);
}

TEST(MatlabEngine, EveryMissingReaderIsNamedAndTheBindingFailsOnce)
{
    RecordedBoxes boxes;
    // This simulated library lacks the two readers of an array's dimensions, mxGetM and mxGetN.
    SimulatedMatlab lacking("no_dimensions");
    EXPECT_EQ(GetMatlabEngine(0), nullptr);
    EXPECT_EQ(GetMatlabEngine(0), nullptr);
    // Two requests, yet one message per reader: a second attempt at binding would have made four
    // lines here.
    EXPECT_EQ(boxes.Shown(), (Lines{"Matlab function error|Unable to load matlab function mxGetM",
                                    "Matlab function error|Unable to load matlab function mxGetN"}));
    // An incomplete set of functions must stop the module before engOpen.
    EXPECT_TRUE(lacking.Calls().empty());
    // The readers after them were still looked up.
    EXPECT_NE(Matlab().mxGetString, nullptr);
}

// What the note said while the engine started.
void NoteDuringOpen(void* seen)
{
    // Runs inside the simulated engOpen, with seen pointing to the test's list. A null note is
    // recorded as text, so the comparison fails readably instead of the callback crashing.
    TMessageInfo* note = CurrentMessageInfo();
    static_cast<Lines*>(seen)->push_back(note ? note->Message() : "(no note)");
}

TEST(MatlabEngine, TheEngineOpensOnceBehindTheNoteAndAFailureIsToldOnce)
{
    const struct {
        const char* script;
        bool opens;
        Lines boxes;
    } cases[] = {
        {"", true, {}},
        {"open fail\n", false, {kEngineFailure}},
    };
    // Fixes the path that ends the failure text, so that it does not depend on what the machine
    // has installed.
    matlabtest::ScopedEnv octave("VELMORA_OCTAVE", "/opt/no-octave/octave-cli");
    for (const auto& c : cases) {
        RecordedBoxes boxes;
        // A fresh simulation for each case: its call list starts empty, and the second case
        // expects an engOpen of its own.
        SimulatedMatlab sim;
        sim.Script(c.script);
        Lines notes;
        sim.OnOpen(&NoteDuringOpen, &notes);
        Engine* first = GetMatlabEngine(0);
        EXPECT_EQ(first != nullptr, c.opens) << c.script;
        // Four requests in all must share one result. In the failing case that is null each time,
        // so a failed start is remembered and not tried again.
        for (int call = 0; call < 3; ++call)
            EXPECT_EQ(GetMatlabEngine(0), first) << c.script;
        EXPECT_EQ(notes, Lines{"Initialising Matlab Engine ..."}) << c.script;
        EXPECT_EQ(CurrentMessageInfo(), nullptr) << c.script;
        EXPECT_EQ(boxes.Shown(), c.boxes) << c.script;
        EXPECT_EQ(sim.Calls(), Lines{"engOpen"}) << c.script;
        // The callback holds the address of notes, which is destroyed before sim at the end of the
        // pass, so it is taken out first.
        sim.OnOpen(nullptr, nullptr);
    }
}

// The progress pop-up's calls, from whichever thread.
class ProgressCalls : public plat::ProgressSink {
public:
    void show(const std::string& caption, const std::string& text) override
    {
        const std::lock_guard lock(mutex_);
        shown_.push_back(caption + "|" + text);
    }
    void set(int) override { ++sets_; }
    void close() override { ++closes_; }
    Lines Shown()
    {
        // Returns a copy made under the lock, so the caller can read it while another thread is
        // still adding.
        const std::lock_guard lock(mutex_);
        return shown_;
    }
    // Atomic because the engine's start reads sets_ while another thread counts it up.
    std::atomic<int> sets_{0}, closes_{0};

private:
    std::mutex mutex_;
    Lines shown_;
};

// Holds the engine's start until the GUI thread has kept the pop-up going
// a while (or 30 s have passed).
void StartUntilTheScreenAnswered(void* progress)
{
    // The limit turns a screen that stays frozen into a failed expectation on sets_ instead of a
    // test that hangs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (static_cast<ProgressCalls*>(progress)->sets_ < 5 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

TEST(MatlabEngine, TheScreenAnswersUnderAProgressPopUpWhileTheEngineStarts)
{
    RecordedBoxes boxes;
    SimulatedMatlab sim;
    matlabtest::ScopedEnv octave("VELMORA_OCTAVE", "/opt/no-octave/octave-cli");
    const auto progress = std::make_shared<ProgressCalls>();
    // The sink is global, so the one before is kept and put back for the tests that follow.
    const auto previous = plat::installProgress(progress);
    sim.OnOpen(&StartUntilTheScreenAnswered, progress.get());
    // The open cannot return until set() has been called five times or the limit has passed. Were
    // the calling thread itself stuck in the open, nobody would move the pop-up and sets_ would
    // stay below 5.
    EXPECT_NE(GetMatlabEngine(0), nullptr);
    sim.OnOpen(nullptr, nullptr);
    plat::installProgress(previous);
    EXPECT_GE(progress->sets_, 5);
    EXPECT_EQ(progress->Shown(),
              Lines{"Matlab Engine|Waiting for /opt/no-octave/octave-cli (not found) to start"});
    EXPECT_EQ(progress->closes_, 1);
    EXPECT_EQ(CurrentMessageInfo(), nullptr);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST(MatlabEngine, TheFrameClosesTheEngineAtShutDown)
{
    SimulatedMatlab sim;
    CloseMatlabEngine();   // none open: nothing to close
    ASSERT_NE(GetMatlabEngine(0), nullptr);
    CloseMatlabEngine();
    // The second close finds no engine and must not reach the library: the list below holds a
    // single engClose.
    CloseMatlabEngine();
    EXPECT_EQ(sim.Calls(), (Lines{"engOpen", "engClose"}));
    // Closing is final here: a later request gets null and not a newly opened engine.
    EXPECT_EQ(GetMatlabEngine(0), nullptr);
}

// Gives each plot a known sample rate, which must arrive as sr, and a home folder of its own for
// the MatCode files.
class WignerPlot : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedRate_ = g_InputWaveFormat.samplesPerSec;
        g_InputWaveFormat.samplesPerSec = 192000;
    }
    void TearDown() override { g_InputWaveFormat.samplesPerSec = savedRate_; }

    // A settings folder whose name needs quoting.
    matlabtest::ScratchFolder home_{"velmora home 'quoted'; XXXXXX"};
    // Declared after home_, because it is initialised from that folder's path and must be undone
    // before the folder goes.
    matlabtest::ScopedEnv homeVariable_{"VELMORA_HOME", home_.path().string()};
    std::uint32_t savedRate_ = 0;
};

TEST_F(WignerPlot, TheClickGoesInAsTwoRowsWithTheSampleRateAndTheShippedFunctionIsCalled)
{
    SimulatedMatlab sim;
    // Six interleaved samples are three frames. Matlab stores a matrix by columns, so the samples
    // keep their order and each frame is a column: row one is 1, 3, 32767 and row two is -2, -4,
    // -32768.
    auto click = matlabtest::FixtureClick({1, -2, 3, -4, 32767, -32768});
    ASSERT_TRUE(MatlabWignerPlot(0, *click));
    const std::string folder = (home_.path() / "MatCode" / "VCWigner").string();
    std::string quoted;
    // Inside a Matlab string in single quotes a quote is written twice, so 'quoted' becomes
    // ''quoted''; the blanks and the semicolon stay as they are.
    for (char c : folder)
        quoted += c == '\'' ? std::string("''") : std::string(1, c);
    EXPECT_EQ(sim.Calls(), (Lines{"engOpen", "engPutVariable clickWave 2x3 1 -2 3 -4 32767 -32768",
                                  "engPutVariable sr 1x1 192000", "engEvalString cd('" + quoted + "')",
                                  "engEvalString vcWigner(clickWave, sr)"}));
    EXPECT_EQ(sim.LiveArrays(), 0);

    // The shipped function is in its folder; a user's own one stays.
    std::stringstream shipped;
    // A missing file leaves the stream empty, and the comparison below then fails.
    shipped << std::ifstream(folder + "/vcWigner.m").rdbuf();
    EXPECT_EQ(shipped.str(), VcWignerFunction());
    // The temporary stream closes at the end of this statement, so the user's text is on disk
    // before the next plot looks at the folder.
    std::ofstream(folder + "/vcWigner.m") << "function vcWigner (w, sr)\nend\n";
    auto empty = matlabtest::FixtureClick({});
    // The engine is still open, so the first plot's five calls hold indices 0 to 4 and this plot's
    // clickWave comes at 5, without a second engOpen.
    ASSERT_TRUE(MatlabWignerPlot(0, *empty));
    std::stringstream own;
    own << std::ifstream(folder + "/vcWigner.m").rdbuf();
    EXPECT_EQ(own.str(), "function vcWigner (w, sr)\nend\n");
    // A click of no frames is a 2 x 0 matrix.
    EXPECT_EQ(sim.Calls()[5], "engPutVariable clickWave 2x0");
}

TEST_F(WignerPlot, NothingIsSentWithoutAnEngineOrAWaveform)
{
    RecordedBoxes boxes;
    {
        SimulatedMatlab none("no_such_folder");
        auto click = matlabtest::FixtureClick({5, 6});
        EXPECT_FALSE(MatlabWignerPlot(0, *click));
    }
    SimulatedMatlab sim;
    auto lost = matlabtest::ClickWithoutWave(40);
    EXPECT_FALSE(MatlabWignerPlot(0, *lost));
    // The engine was opened, but without a waveform no variable and no command followed.
    EXPECT_EQ(sim.Calls(), Lines{"engOpen"});
    EXPECT_EQ(sim.LiveArrays(), 0);
    EXPECT_TRUE(boxes.Shown().empty());
}

} // namespace
