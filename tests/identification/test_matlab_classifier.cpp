// The Matlab classifier's protocol on the simulated engine: the exact
// commands and variables of INIT, ANAL, NAMES, SYMBOLS and COLOURS and of
// the editor, what the answers make, and the paths quoted.
#include "MatlabTestSupport.h"

#include "display/PlotSymbols.h"
#include "identification/ClickClassifier.h"
#include "identification/MatlabTypes.h"

#include <gtest/gtest.h>

namespace {

using matlabtest::MatlabSettings;
using matlabtest::RecordedBoxes;
using matlabtest::SimulatedMatlab;
using Lines = std::vector<std::string>;

// A folder with a blank, a quote and a semicolon: each stays part of the name.
const std::string kFolder = "/data/whale's clicks; v2";
// Inside a Matlab single-quoted string a quote is written twice, so whale's becomes whale''s. The
// blank and the semicolon need no change there, as the outer quotes keep them from ending the
// command.
const std::string kQuotedFolder = "'/data/whale''s clicks; v2'";

// Each row compares the complete call list, so an extra, missing or reordered command fails it.
// The function's name ends at the first dot (my.class.m gives my), and a path without a folder
// sends no chdir. In the failing rows the list stops at the command that failed.
TEST(MatlabClassifier, InitEntersTheFoldersAndStartsTheFunction)
{
    const struct {
        const char* path;
        const char* script;
        bool started;
        Lines calls;
    } cases[] = {
        {"my.class.m", "", true, {"engOpen", "engEvalString clear fun my", "engEvalString my('INIT')"}},
        {"/data/whale's clicks; v2/my.class.m", "", true,
         {"engOpen", "engEvalString chdir(" + kQuotedFolder + ")", "engEvalString clear fun my",
          "engEvalString my('INIT')"}},
        {"/data/sorter.m", "fail clear fun", false,
         {"engOpen", "engEvalString chdir('/data')", "engEvalString clear fun sorter"}},
        {"/data/sorter.m", "fail ('INIT')", false,
         {"engOpen", "engEvalString chdir('/data')", "engEvalString clear fun sorter",
          "engEvalString sorter('INIT')"}},
        // Not a function's name: it is never put into a command.
        {"/data/x;delete(y).m", "", false, {"engOpen", "engEvalString chdir('/data')"}},
        // No function chosen: the engine is not even started.
        {"", "", false, {}},
    };
    // Engine, settings and boxes are made anew for each row, so no call or state of one path
    // reaches the next.
    for (const auto& c : cases) {
        RecordedBoxes boxes;
        SimulatedMatlab sim;
        sim.Script(c.script);
        MatlabSettings settings(c.path);
        EXPECT_EQ(PrepareClickId(0), c.started) << c.path;
        EXPECT_EQ(sim.Calls(), c.calls) << c.path;
        // The command for the clicks exists only after a successful INIT. A failed start has to
        // leave it empty, as classification would otherwise have a command to send to a function
        // that was never readied.
        EXPECT_EQ(g_MatlabIdCommand, c.started ? "clickType = " + g_MatlabIdFunctionName + "('ANAL', clickWave)" : "")
            << c.path;
    }
}

// The settings name the function before any test body runs, but the engine is not started by the
// fixture: a test calls Start first, with the answers it needs.
class Classify : public ::testing::Test {
protected:
    // The script goes in before INIT because INIT already talks to the engine. Reading the calls
    // with true also empties the log, so the tests see only what the clicks send. ASSERT_TRUE
    // needs a function returning void.
    void Start(const std::string& script)
    {
        sim_.Script(script);
        ASSERT_TRUE(MatlabIdInit(0));
        sim_.Calls(true);
    }
    RecordedBoxes boxes_;
    SimulatedMatlab sim_;
    MatlabSettings settings_{"/data/sorter.m"};
};

TEST_F(Classify, EachClickGoesInAsTwoRowsAndTheAnswerIsReadAfterTheFunctionRan)
{
    // The two answers are used up in order: the first click reads 4, the second 9.
    Start("get clickType 4\nget clickType 9\n");
    // Six samples make 2x3. Matlab stores arrays column by column, so each pair is one column: row
    // one holds 1, 3, 32767 and row two -2, -4, -32768. The ends of the 16-bit range must arrive
    // unchanged.
    auto click = matlabtest::FixtureClick({1, -2, 3, -4, 32767, -32768});
    EXPECT_EQ(ClassifyByScheme(*settings_, *click), 4);
    auto empty = matlabtest::FixtureClick({});
    EXPECT_EQ(MatlabClassifyClick(0, *empty), 9);
    // The variable is cleared before the function runs, so the type of the click before cannot be
    // read as the answer for this one.
    const Lines perClick = {"engEvalString clear clickType", "engEvalString clickType = sorter('ANAL', clickWave)",
                            "engGetVariable clickType"};
    Lines expected = {"engPutVariable clickWave 2x3 1 -2 3 -4 32767 -32768"};
    expected.insert(expected.end(), perClick.begin(), perClick.end());
    // A click without samples is still sent, as an array with no columns, and its answer counts
    // like any other.
    expected.push_back("engPutVariable clickWave 2x0");
    expected.insert(expected.end(), perClick.begin(), perClick.end());
    EXPECT_EQ(sim_.Calls(), expected);
    EXPECT_EQ(sim_.LiveArrays(), 0);
}

// The fraction is dropped towards zero, then the low eight bits are kept: 511.5 becomes 511
// (0x1FF) and gives 255, -1 gives 255, 256 gives 0. 1e300 fits no integer type, where a plain C++
// cast is undefined, so 0 is required explicitly. The text '3' must give neither 3 nor its
// character code 51.
TEST_F(Classify, TheAnswersFirstElementTruncatedToEightBitsAndZeroForAnyOtherAnswer)
{
    const struct {
        const char* answer;
        std::uint8_t code;
    } cases[] = {
        {"3.9", 3}, {"-1", 255}, {"256", 0}, {"511.5", 255}, {"-0.5", 0}, {"1e300", 0}, {"[7 9]", 7},
        {"[]", 0}, {"NaN", 0}, {"Inf", 0}, {"-Inf", 0}, {"'3'", 0}, {"{5}", 0}, {"none", 0},
    };
    // One script holds the answers in the order of the table, so the loop below must classify once
    // per row and in the same order.
    std::string script;
    for (const auto& c : cases)
        script += std::string("get clickType ") + c.answer + "\n";
    Start(script);
    auto click = matlabtest::FixtureClick({10, 20});
    for (const auto& c : cases) {
        EXPECT_EQ(MatlabClassifyClick(0, *click), c.code) << c.answer;
        EXPECT_EQ(sim_.LiveArrays(), 0) << c.answer;
    }
}

TEST_F(Classify, AFailedRequestIsZeroWhateverClickTypeHolds)
{
    // The answer 5 lies ready on purpose: a result of 0 shows that it was not taken after the
    // failure.
    Start("fail clickType = sorter\nget clickType 5\n");
    auto click = matlabtest::FixtureClick({10, 20});
    EXPECT_EQ(MatlabClassifyClick(0, *click), 0);
    // The request is the last call, so no engGetVariable follows a failed one.
    EXPECT_EQ(sim_.Calls().back(), "engEvalString clickType = sorter('ANAL', clickWave)");
    EXPECT_EQ(sim_.LiveArrays(), 0);
}

TEST_F(Classify, AClickWhoseWaveformCannotBeReadIsZeroAndNothingIsSent)
{
    Start("get clickType 5\n");
    auto lost = matlabtest::ClickWithoutWave(30);
    EXPECT_EQ(MatlabClassifyClick(0, *lost), 0);
    // Start emptied the log, so this covers the clearing of clickType and the array as well: the
    // waveform is read before anything goes to the engine.
    EXPECT_TRUE(sim_.Calls().empty());
    EXPECT_EQ(sim_.LiveArrays(), 0);
}

TEST(MatlabClassifierNotStarted, ClicksAreZeroWithoutAStartOrAnEngine)
{
    SimulatedMatlab sim;
    MatlabSettings settings("/data/sorter.m");
    auto click = matlabtest::FixtureClick({10, 20});
    EXPECT_EQ(MatlabClassifyClick(0, *click), 0);
    EXPECT_TRUE(sim.Calls().empty());

    SimulatedMatlab none("no_such_folder");
    // The command is filled in by hand, so that an empty command cannot be what makes this click
    // 0.
    g_MatlabIdCommand = "clickType = sorter('ANAL', clickWave)";
    EXPECT_EQ(MatlabClassifyClick(0, *click), 0);
    EXPECT_FALSE(MatlabIdInit(0));
}

const std::string kFailure = "Matlab Classifier Failure|/data/sorter.m ";

// The codes are the results of successive clicks in one run. The last row fails on three clicks
// yet expects one box. In the first row an answer of 5 is ready, but after a failed INIT no click
// may receive it.
TEST(MatlabClassifierFailures, EachFailureIsToldOnceARunWithOctavesWordsAndThePath)
{
    const struct {
        const char* script;
        bool started;
        std::vector<int> codes;
        std::string box;
    } cases[] = {
        {"fail ('INIT')\nget clickType 5\n", false, {0, 0},
         kFailure + "failed to start (its 'INIT' request):\nerror: failed ('INIT')\n\nThe clicks of this run are "
                    "stored with type 0."},
        {"fail clear fun\n", false, {0},
         kFailure + "failed to start (its 'INIT' request):\nerror: failed clear fun\n\nThe clicks of this run are "
                    "stored with type 0."},
        {"fail sorter('ANAL'\nget clickType 5\n", true, {0, 0, 0},
         kFailure + "failed on a click:\nerror: failed sorter('ANAL'\n\nThe click was stored with type 0, as is "
                    "every click it fails on in this run."},
    };
    for (const auto& c : cases) {
        RecordedBoxes boxes;
        SimulatedMatlab sim;
        sim.Script(c.script);
        MatlabSettings settings("/data/sorter.m");
        // An earlier run's command never classifies the clicks of this one.
        g_MatlabIdCommand = "clickType = sorter('ANAL', clickWave)";
        EXPECT_EQ(MatlabIdInit(0), c.started) << c.script;
        auto click = matlabtest::FixtureClick({10, 20});
        for (int code : c.codes)
            EXPECT_EQ(MatlabClassifyClick(0, *click), code) << c.script;
        EXPECT_EQ(boxes.ShownOnceThere(1), Lines{c.box}) << c.script;
        // A new run tells again.
        boxes.Clear();
        // Starting again must reset the once-a-run mark. In the last row INIT succeeds, so the
        // repeated box can only come from the click that follows.
        EXPECT_EQ(MatlabIdInit(0), c.started) << c.script;
        EXPECT_EQ(MatlabClassifyClick(0, *click), 0) << c.script;
        EXPECT_EQ(boxes.ShownOnceThere(1), Lines{c.box}) << c.script;
    }
}

TEST(MatlabClassifierFailures, LostMatlabIsStartedAgainOnceARunAndThenAskedNothing)
{
    RecordedBoxes boxes;
    SimulatedMatlab sim;
    // The message quotes the Octave program, so the path is fixed here to make the expected text
    // the same on any machine.
    matlabtest::ScopedEnv octave("VELMORA_OCTAVE", "/opt/no-octave/octave-cli");
    // Only the 'ANAL' request loses the engine. INIT still succeeds, both at first and on the
    // restart, which lets the second click reach the engine and lose it again.
    sim.Script("lose sorter('ANAL'\nget clickType 5\n");
    MatlabSettings settings("/data/sorter.m");
    ASSERT_TRUE(MatlabIdInit(0));
    sim.Calls(true);
    auto click = matlabtest::FixtureClick({10, 20});
    const Lines request = {"engPutVariable clickWave 2x1 10 20", "engEvalString clear clickType",
                           "engEvalString clickType = sorter('ANAL', clickWave)"};
    // The restart closes the lost engine and repeats the whole start, INIT included. The click
    // that was lost is not sent a second time: it stays 0.
    const Lines restart = {"engClose", "engOpen", "engEvalString chdir('/data')", "engEvalString clear fun sorter",
                           "engEvalString sorter('INIT')"};
    // Lost once: started again and readied; lost again: no more.
    EXPECT_EQ(MatlabClassifyClick(0, *click), 0);
    Lines expected = request;
    expected.insert(expected.end(), restart.begin(), restart.end());
    EXPECT_EQ(sim.Calls(true), expected);
    EXPECT_EQ(MatlabClassifyClick(0, *click), 0);
    // The second loss shows the request alone, without engClose or engOpen.
    EXPECT_EQ(sim.Calls(true), request);
    // From here on the clicks return 0 without a single call, although the script still holds an
    // answer.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(MatlabClassifyClick(0, *click), 0);
    EXPECT_TRUE(sim.Calls().empty());
    // Two losses, one box: it is shown at the first and already announces what a second would
    // mean.
    EXPECT_EQ(boxes.ShownOnceThere(1),
              Lines{kFailure + "ended Matlab (Octave program /opt/no-octave/octave-cli (not found)).\n\nMatlab was "
                               "ended and started again, and the click was stored with type 0. Should this happen "
                               "again, every later click of this run is stored with type 0."});
    EXPECT_EQ(sim.LiveArrays(), 0);
}

class MatlabTypes : public ::testing::Test {
protected:
    // Reads the types from an engine with the answers; the calls made.
    std::int32_t Read(const std::string& script)
    {
        sim_.Script(script);
        // The callback only counts, so the tests can tell whether and how often the reader asked
        // for a refill.
        return ReadMatlabTypes(0, [this] { ++refills_; });
    }
    // A plain copy of the four compared fields. The settings hold pointers, and comparing those
    // would compare addresses instead of contents.
    struct Type {
        std::string name;
        int code, symbol;
        std::uint32_t colour;
        bool operator==(const Type&) const = default;
    };
    std::vector<Type> Types()
    {
        std::vector<Type> types;
        for (const auto& type : settings_->matlabTypes)
            types.push_back({type->Type, type->Code, type->Symbol, type->Colour});
        return types;
    }
    // GoogleTest finds this through the argument's type and prints readable types when a
    // comparison fails.
    friend std::ostream& operator<<(std::ostream& out, const Type& type)
    {
        return out << type.name << " " << type.code << " " << type.symbol << " " << type.colour;
    }

    RecordedBoxes boxes_;
    SimulatedMatlab sim_;
    MatlabSettings settings_{kFolder + "/my.class.m"};
    int refills_ = 0;
};

TEST_F(MatlabTypes, TheFunctionIsAskedForItsTypesAndTheShortListsLeaveDefaults)
{
    // An entry from before, which the read must replace: the expected list holds three types, not
    // four.
    settings_->matlabTypes.push_back(std::make_shared<TClickIdSet>());
    EXPECT_EQ(Read("get Names {'Sperm whale', 'Porpoise', 'Dolphin'}\nget Symbols {'o', 'x'}\nget Colours {}\n"), 0);
    // Codes are positions counted from 1. Dolphin has no third symbol and the colour list is
    // empty, so those fields stay 0.
    EXPECT_EQ(Types(), (std::vector<Type>{{"Sperm whale", 1, SymbolFromName("o"), 0},
                                          {"Porpoise", 2, SymbolFromName("x"), 0},
                                          {"Dolphin", 3, 0, 0}}));
    // The three questions are asked before the first answer is fetched, and INIT is not among the
    // calls.
    EXPECT_EQ(sim_.Calls(),
              (Lines{"engOpen", "engEvalString chdir(" + kQuotedFolder + ")", "engEvalString clear fun my",
                     "engEvalString clear Names Symbols Colours", "engEvalString Names = my('NAMES')",
                     "engEvalString Symbols = my('SYMBOLS')", "engEvalString Colours = my('COLOURS')",
                     "engGetVariable Names", "engGetVariable Symbols", "engGetVariable Colours"}));
    EXPECT_EQ(refills_, 1);
    EXPECT_TRUE(boxes_.Shown().empty());
    EXPECT_EQ(sim_.LiveArrays(), 0);
}

// A bad name ends the list: 'a' stays, and 'c' is dropped with the 3 before it. A bad symbol or
// colour costs only its own type, so 'v' still reaches 'b'. Colours carry red in the lowest byte:
// 'r' is 0x0000FF. Names that are no cell array give -1 and an empty list, even though the row
// before left a type.
TEST_F(MatlabTypes, BadAnswersAreToldAndKeepWhatCameBefore)
{
    const struct {
        const char* script;
        std::int32_t result;
        std::vector<Type> types;
        Lines boxes;
    } cases[] = {
        {"get Names {'a', 3, 'c'}\nget Symbols {'s', 'd', 'p'}\n", 0, {{"a", 1, SymbolFromName("s"), 0}},
         {"Error|Invalid Matlab Name data"}},
        {"get Names {'a', 'b'}\nget Symbols {4, 'v'}\nget Colours {'r', 'green'}\n", 0,
         {{"a", 1, 0, 0x0000FF}, {"b", 2, SymbolFromName("v"), 0}},
         {"Error|Invalid Symbol data"}},
        {"get Names {'a', 'b'}\nget Colours {'g', 7}\n", 0, {{"a", 1, 0, 0x00FF00}, {"b", 2, 0, 0}},
         {"Error|Invalid Colour data - must be a single character Matlab code"}},
        // Lists that are not cell arrays count as empty.
        {"get Names {'a'}\nget Symbols 'o'\nget Colours 5\n", 0, {{"a", 1, 0, 0}}, {}},
        {"get Names 'a'\n", -1, {}, {kFolder + "/my.class.m|Invalid Matlab Function"}},
        {"", -1, {}, {kFolder + "/my.class.m|Invalid Matlab Function"}},
    };
    for (const auto& c : cases) {
        installMatlabEngine(nullptr);
        // The rows share one fixture, so boxes and count are reset by hand; the types are left for
        // the next read to replace.
        boxes_.Clear();
        refills_ = 0;
        EXPECT_EQ(Read(c.script), c.result) << c.script;
        EXPECT_EQ(Types(), c.types) << c.script;
        EXPECT_EQ(boxes_.Shown(), c.boxes) << c.script;
        // A read that told of a bad entry still returns 0 and refills once; a result of -1 refills
        // nothing.
        EXPECT_EQ(refills_, c.result == 0 ? 1 : 0) << c.script;
        EXPECT_EQ(sim_.LiveArrays(), 0) << c.script;
    }
}

TEST_F(MatlabTypes, WithoutAnEngineTheTypesStayAsTheyWere)
{
    // With an engine that does not open, this entry must survive, unlike after an invalid answer
    // to 'NAMES', which empties the list.
    settings_->matlabTypes.push_back(std::make_shared<TClickIdSet>());
    EXPECT_EQ(Read("open fail\n"), -1);
    EXPECT_EQ(settings_->matlabTypes.size(), 1u);
    EXPECT_EQ(refills_, 0);
}

} // namespace
