// The engine libraries over a real Octave: arrays carried exactly, errors
// reported, output read while it comes, the process closed, killed or
// never started, and nothing of the program handed to it.
#include "tests/platform_core/EngineLibraries.h"
#include "tests/platform_core/ScratchFolder.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ProcessList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

using testing_core::EngineLibraries;
using testing_core::ScopedEnv;
using testing_core::ScratchFolder;

namespace {

// Starts a fresh Octave for each test and keeps the child processes seen before it, which lets a
// test pick out the engine's process and check that none is left. A test that closes engine_
// itself must set it to nullptr, or TearDown closes it a second time.
class OctaveEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testing_core::OctaveInstalled()) << testing_core::kOctaveMissing;
        ASSERT_TRUE(lib_.Loaded()) << lib_.Error();
        // Must be taken before engOpen, since Octave() reports whatever child is not in this list.
        before_ = testsupport::ChildProcesses();
        engine_ = lib_->engOpen(nullptr);
        ASSERT_NE(engine_, nullptr);
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even when an assertion in SetUp failed, so engine_ may still be
        // null here.
        if (engine_)
            lib_->engClose(engine_);
    }

    // The Octave process the engine started.
    pid_t Octave() const
    {
        for (pid_t child : testsupport::ChildProcesses())
            if (std::find(before_.begin(), before_.end(), child) == before_.end())
                return child;
        // Callers must check for a positive id before they use it: kill() with -1 signals every
        // process the user may signal.
        return -1;
    }

    std::string Text(const mxArray* array) const
    {
        // One byte more than the text for its terminator: "alpha" has 5 elements and needs 6
        // bytes. With that room mxGetString must return 0, its sign that nothing was cut.
        std::vector<char> buffer(lib_->mxGetNumberOfElements(array) + 1);
        EXPECT_EQ(lib_->mxGetString(array, buffer.data(), buffer.size()), 0);
        return buffer.data();
    }

    // The variable as text, or "(none)".
    std::string TextOf(const char* name) const
    {
        // The null check comes first, so a variable that is not there reads as "(none)" just like
        // one that is not text.
        mxArray* value = lib_->engGetVariable(engine_, name);
        const std::string text = value && lib_->mxIsChar(value) ? Text(value) : "(none)";
        lib_->mxDestroyArray(value);
        return text;
    }

    double ScalarOf(const char* name) const
    {
        mxArray* value = lib_->engGetVariable(engine_, name);
        const double* data = lib_->mxGetPr(value);
        // Anything but one element with readable data gives -12345.0, which no test expects, so
        // the caller's comparison fails instead of reading a null pointer or the first of many
        // values.
        const double scalar = data && lib_->mxGetNumberOfElements(value) == 1 ? *data : -12345.0;
        lib_->mxDestroyArray(value);
        return scalar;
    }

    EngineLibraries lib_;
    // Compared as a whole with later lists, so both the ids and their order must match.
    std::vector<pid_t> before_;
    Engine* engine_ = nullptr;
};

TEST_F(OctaveEngine, MatricesTravelBitForBitInColumnOrder)
{
    // Random finite doubles of every exponent, and the awkward ones.
    std::mt19937_64 random(17);
    // Two rows of 1024 columns, the same shape as the matrix created below.
    std::vector<double> values(2 * 1024);
    for (double& value : values) {
        // Each double is made of 64 random bits, so sign, exponent and fraction all vary. Patterns
        // that are NaN are drawn again.
        do {
            const std::uint64_t bits = random();
            std::memcpy(&value, &bits, sizeof value);
        } while (std::isnan(value));
    }
    const double special[] = {0.0, -0.0, std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::denorm_min(),
                              std::numeric_limits<double>::max()};
    // Overwrites the first six values, indices 0 to 5, so the special ones fill the first three
    // columns.
    std::copy(std::begin(special), std::end(special), values.begin());

    mxArray* matrix = lib_->mxCreateDoubleMatrix(2, 1024, mxREAL);
    std::copy(values.begin(), values.end(), lib_->mxGetPr(matrix));
    ASSERT_EQ(lib_->engPutVariable(engine_, "m", matrix), 0);
    // The caller still owns the array after engPutVariable. With it destroyed, what is read back
    // below can only come from Octave.
    lib_->mxDestroyArray(matrix);

    // Octave sees two rows: element (2, 3) is the sixth value.
    ASSERT_EQ(lib_->engEvalString(engine_, "rows_m = rows(m); probe = m(2, 3);"), 0);
    EXPECT_EQ(ScalarOf("rows_m"), 2.0);
    const double probe = ScalarOf("probe");
    // Column order puts row 2 of column 3 at index 2 * 2 + 1 = 5, which holds the largest finite
    // double. In row order index 5 would be element (1, 6), so a mixed-up order shows here.
    EXPECT_EQ(std::memcmp(&values[5], &probe, sizeof probe), 0);

    mxArray* back = lib_->engGetVariable(engine_, "m");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(lib_->mxGetM(back), 2u);
    EXPECT_EQ(lib_->mxGetN(back), 1024u);
    ASSERT_EQ(lib_->mxGetNumberOfElements(back), values.size());
    // Compared as bytes because == takes 0.0 and -0.0 for equal and would miss a lost sign.
    EXPECT_EQ(std::memcmp(lib_->mxGetPr(back), values.data(), values.size() * sizeof(double)), 0);
    lib_->mxDestroyArray(back);

    // No columns at all still makes two rows.
    mxArray* empty = lib_->mxCreateDoubleMatrix(2, 0, mxREAL);
    // With no elements to carry, the row count can only arrive through the stored dimensions.
    ASSERT_EQ(lib_->engPutVariable(engine_, "e", empty), 0);
    lib_->mxDestroyArray(empty);
    ASSERT_EQ(lib_->engEvalString(engine_, "size_e = sprintf('%dx%d', size(e));"), 0);
    EXPECT_EQ(TextOf("size_e"), "2x0");
}

TEST_F(OctaveEngine, CellsTextsAndOtherClassesComeBackAsTheArraysOfTheLibrary)
{
    // The variables cover what can be carried and what cannot. The cell h mixes both: its text
    // alone would pass, but the function handle beside it makes the whole cell come back as none,
    // not as a part.
    ASSERT_EQ(lib_->engEvalString(engine_, "c = {'alpha', 'two words', 'it''s'}; flag = true; n = int16([-3 7]); "
                                           "s = struct('a', 1); z = 1 + 2i; h = {'ok', @sin};"),
              0);
    mxArray* cell = lib_->engGetVariable(engine_, "c");
    ASSERT_TRUE(lib_->mxIsCell(cell));
    ASSERT_EQ(lib_->mxGetNumberOfElements(cell), 3u);
    const char* expected[] = {"alpha", "two words", "it's"};
    for (std::size_t i = 0; i < 3; ++i) {
        const mxArray* text = lib_->mxGetCell(cell, i);
        ASSERT_TRUE(lib_->mxIsChar(text)) << i;
        EXPECT_EQ(Text(text), expected[i]);
    }
    // Valid indices are 0 to 2, so 3 is the first one past the end and gives null.
    EXPECT_EQ(lib_->mxGetCell(cell, 3), nullptr);
    // A buffer too small gets what fits and its terminator.
    char small[4] = {'x', 'x', 'x', 'x'};
    // Four bytes hold three characters of "alpha" and the terminator. The result 1 tells the
    // caller that the text was cut.
    EXPECT_EQ(lib_->mxGetString(lib_->mxGetCell(cell, 0), small, sizeof small), 1);
    EXPECT_STREQ(small, "alp");
    lib_->mxDestroyArray(cell);

    EXPECT_EQ(ScalarOf("flag"), 1.0);
    mxArray* numbers = lib_->engGetVariable(engine_, "n");
    // The int16 values are read through mxGetPr as doubles, so integer classes are converted on
    // the way, as the logical flag is above.
    ASSERT_NE(lib_->mxGetPr(numbers), nullptr);
    EXPECT_EQ(lib_->mxGetPr(numbers)[0], -3.0);
    EXPECT_EQ(lib_->mxGetPr(numbers)[1], 7.0);
    lib_->mxDestroyArray(numbers);
    // What the arrays cannot hold, and what is not there, gives none.
    for (const char* name : {"s", "z", "h", "nothing_of_that_name", "bad name", "x;y"})
        EXPECT_EQ(lib_->engGetVariable(engine_, name), nullptr) << name;
}

TEST_F(OctaveEngine, EvaluationReportsOctaveErrorsAndReadsAllOutput)
{
    char output[64];
    // Set once, and filled again by each engEvalString below, so the array must outlive those
    // calls.
    ASSERT_EQ(lib_->engOutputBuffer(engine_, output, sizeof output), 0);
    // A null output means that the text is not compared, as for the 2^20 characters that cannot
    // fit in the 64 bytes of the buffer.
    const struct {
        const char* command;
        int result;
        const char* output;
    } cases[] = {
        // Clearing everything leaves the engine working.
        {"clear all; clear functions; x = 6 * 7;", 0, ""},
        {"disp(x)", 0, "42\n"},
        {"error('my own failure')", 1, "error: my own failure\n"},
        {"y = [1 2", 1, nullptr},
        {"no_such_function_here(1)", 1, nullptr},
        // A megabyte of output does not block the exchange.
        {"disp(repmat('x', 1, 2^20)); big = 1;", 0, nullptr},
        // Lines, tabs, quotes and bytes beyond ASCII reach Octave as written.
        {"a = 1;\nb = a + 1;", 0, ""},
        {"t = 'tab\there, it''s caf\xc3\xa9';", 0, ""},
    };
    // The order matters: all cases share one session, and disp(x) prints the 42 that the case
    // before it computed. Cases after a failing command also show that an error does not end the
    // session.
    for (const auto& c : cases) {
        EXPECT_EQ(lib_->engEvalString(engine_, c.command), c.result) << c.command;
        if (c.output) {
            // Where "" is expected, the buffer must have been emptied for this command and not
            // still hold the text of the one before.
            EXPECT_STREQ(output, c.output) << c.command;
        }
    }
    // The command set a to 1 on its first line and b on its second, so 2 proves that both lines
    // ran.
    EXPECT_EQ(ScalarOf("b"), 2.0);
    EXPECT_EQ(TextOf("t"), "tab\there, it's caf\xc3\xa9");
    // The desktop's opener is Octave's editor.
    ASSERT_EQ(lib_->engEvalString(engine_, "editor = EDITOR();"), 0);
    EXPECT_EQ(TextOf("editor"), "xdg-open");
    // Detaches the local array before it goes out of scope, since the engine lives on until
    // TearDown.
    EXPECT_EQ(lib_->engOutputBuffer(engine_, nullptr, 0), 0);
}

TEST_F(OctaveEngine, AFunctionFileChangedBetweenRequestsIsReadAgain)
{
    ScratchFolder folder;
    // The second version is stamped later than Octave read the first.
    const auto write = [&](int answer, int seconds) {
        testing_core::writeText(folder / "answerNow.m",
                                "function a = answerNow ()\n  a = " + std::to_string(answer) + ";\nend\n");
        std::filesystem::last_write_time(folder / "answerNow.m",
                                         std::filesystem::file_time_type::clock::now() + std::chrono::seconds(seconds));
    };
    // Stamped ten seconds back, while the second version is stamped one second ahead. The times
    // differ by at least 11 seconds, however quickly the test runs.
    write(1, -10);
    const std::string enter = "cd('" + folder.path().string() + "'); a = answerNow();";
    ASSERT_EQ(lib_->engEvalString(engine_, enter.c_str()), 0);
    EXPECT_EQ(ScalarOf("a"), 1.0);
    write(2, 1);
    // A file that did not exist when Octave entered the folder, so finding it needs a new look at
    // the folder and not just at known files.
    testing_core::writeText(folder / "answerNew.m", "function a = answerNew ()\n  a = 3;\nend\n");
    ASSERT_EQ(lib_->engEvalString(engine_, "a = answerNow(); b = answerNew();"), 0);
    EXPECT_EQ(ScalarOf("a"), 2.0);
    EXPECT_EQ(ScalarOf("b"), 3.0);
}

TEST_F(OctaveEngine, CloseLeavesNoProcessBehind)
{
    // The id has to be read while Octave runs; after the close there is no child left to find it
    // by.
    const pid_t octave = Octave();
    ASSERT_GT(octave, 0);
    EXPECT_EQ(lib_->engClose(engine_), 0);
    // Keeps TearDown from closing the engine again.
    engine_ = nullptr;
    // Reaped: not even a zombie is left.
    EXPECT_EQ(testsupport::ChildProcesses(), before_);
    EXPECT_FALSE(std::filesystem::exists("/proc/" + std::to_string(octave)));
}

TEST_F(OctaveEngine, AKilledOctaveFailsEveryLaterCallAndTheProgramLives)
{
    const pid_t octave = Octave();
    // Guards the kill below against the -1 that Octave() returns when it finds no child.
    ASSERT_GT(octave, 0);
    ASSERT_EQ(::kill(octave, SIGKILL), 0);
    // Without this wait the first call might still reach an Octave that is about to end.
    ASSERT_TRUE(testsupport::WaitUntilGone(octave, std::chrono::seconds(10)));

    mxArray* scalar = lib_->mxCreateDoubleScalar(1.5);
    // The first round meets the dead process; the second checks that an engine that has already
    // failed keeps giving the same results.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(lib_->engEvalString(engine_, "x = 1;"), 1) << round;
        EXPECT_EQ(lib_->engPutVariable(engine_, "x", scalar), 1) << round;
        EXPECT_EQ(lib_->engGetVariable(engine_, "x"), nullptr) << round;
    }
    lib_->mxDestroyArray(scalar);
    // Closing still succeeds with Octave dead, and it must reap the child for the list below to
    // match.
    EXPECT_EQ(lib_->engClose(engine_), 0);
    engine_ = nullptr;
    EXPECT_EQ(testsupport::ChildProcesses(), before_);
}

TEST_F(OctaveEngine, ACallOutlastingItsDeadlineEndsOctaveAndEveryLaterCallFailsAtOnce)
{
    const auto setDeadline = lib_.SetDeadline();
    const auto running = lib_.Running();
    ASSERT_NE(setDeadline, nullptr);
    ASSERT_NE(running, nullptr);
    const pid_t octave = Octave();
    ASSERT_GT(octave, 0);
    // Zero and negative deadlines are refused with 1, as is a null engine.
    for (int bad : {0, -5})
        EXPECT_EQ(setDeadline(engine_, bad), 1) << bad;
    EXPECT_EQ(setDeadline(nullptr, 1000), 1);
    EXPECT_EQ(running(nullptr), 0);
    // In milliseconds, as the measured time below shows. It applies to each later call, so the
    // endless loop needs no setting of its own.
    ASSERT_EQ(setDeadline(engine_, 500), 0);
    // Quick requests still serve within it.
    ASSERT_EQ(lib_->engEvalString(engine_, "x = 1;"), 0);
    EXPECT_EQ(running(engine_), 1);

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(lib_->engEvalString(engine_, "while true; end"), 1);
    // Only the lower bound is checked: an earlier return would mean that the call failed for some
    // other reason than its deadline, while a slow machine may take longer.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    // Killed and reaped at once: not even a zombie is left.
    EXPECT_EQ(running(engine_), 0);
    EXPECT_EQ(testsupport::ChildProcesses(), before_);
    EXPECT_FALSE(std::filesystem::exists("/proc/" + std::to_string(octave)));
    mxArray* scalar = lib_->mxCreateDoubleScalar(1.5);
    EXPECT_EQ(lib_->engPutVariable(engine_, "x", scalar), 1);
    lib_->mxDestroyArray(scalar);
    EXPECT_EQ(lib_->engGetVariable(engine_, "x"), nullptr);
    EXPECT_EQ(lib_->engEvalString(engine_, "x = 2;"), 1);
    // The engine must still be closed after its Octave was ended, and this succeeds as usual.
    EXPECT_EQ(lib_->engClose(engine_), 0);
    engine_ = nullptr;
}

TEST_F(OctaveEngine, OctaveGetsNoDescriptorOfTheProgram)
{
    // Opened without close-on-exec, as a lock file or a device might be.
    ScratchFolder scratch;
    testing_core::writeText(scratch / "locked.clk", "data");
    const int file = ::open((scratch / "locked.clk").c_str(), O_RDONLY);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(file, 0);
    ASSERT_GE(socket, 0);
    // A second engine is needed because the fixture's Octave started before these descriptors were
    // opened and could not have inherited them.
    Engine* second = lib_->engOpen(nullptr);
    ASSERT_NE(second, nullptr);
    const char* own[] = {"locked.clk", "socket:["};
    std::vector<std::string> theirs;
    // Gathers the open descriptors of both Octaves as "number target", where the target is what
    // the link in /proc points to.
    for (pid_t child : testsupport::ChildProcesses())
        if (std::find(before_.begin(), before_.end(), child) == before_.end())
            for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(child) + "/fd"))
                theirs.push_back(entry.path().filename().string() + " " +
                                 std::filesystem::read_symlink(entry.path()).string());
    // With an empty list the loop below would pass without having checked anything.
    ASSERT_FALSE(theirs.empty());
    std::error_code ignored;
    // The link of a socket carries its inode number, so only this very socket matches and Octave
    // may have sockets of its own. If the link cannot be read, the empty text is found in every
    // entry and the test fails.
    const std::string socketLink =
        std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(socket), ignored).string();
    for (const std::string& link : theirs) {
        EXPECT_EQ(link.find(own[0]), std::string::npos) << link;
        EXPECT_EQ(link.find(socketLink), std::string::npos) << link;
    }
    ::close(file);
    ::close(socket);
    EXPECT_EQ(lib_->engClose(second), 0);
}

TEST(OctaveEngineStart, OctaveEndsWhenTheProgramThatOpenedItIsGone)
{
    ASSERT_TRUE(testing_core::OctaveInstalled()) << testing_core::kOctaveMissing;
    // A program that opens the engine and ends without closing it.
    testsupport::ChildProcess program(std::string(VELMORA_BUILD_DIR) + "/tools/engine_sim/engine_orphan", {});
    // The program prints the id of its Octave. That process is a grandchild of this test, so the
    // list of child processes would not show it.
    const std::string line = program.readLine(plat::Deadline(std::chrono::seconds(30)));
    ASSERT_EQ(program.waitForExit(plat::Deadline(std::chrono::seconds(30))), 0) << line;
    const pid_t octave = static_cast<pid_t>(std::atol(line.c_str()));
    // atol gives 0 for a line that is not a number, which fails here before the id is used.
    ASSERT_GT(octave, 0) << line;
    // Octave would otherwise wait on its closed input for ever.
    EXPECT_TRUE(testsupport::WaitUntilGone(octave, std::chrono::seconds(5)));
}

TEST(OctaveEngineStart, OctaveEndsWhenTheProgramIsKilledWhileOctaveIsBusy)
{
    ASSERT_TRUE(testing_core::OctaveInstalled()) << testing_core::kOctaveMissing;
    ScratchFolder scratch;
    // The file appears once Octave is busy, which is the only sign this test gets from inside the
    // loop.
    const std::filesystem::path busy = scratch / "busy";
    testsupport::ChildProcess program(std::string(VELMORA_BUILD_DIR) + "/tools/engine_sim/engine_orphan",
                                      {"busy", busy.string()});
    const std::string line = program.readLine(plat::Deadline(std::chrono::seconds(30)));
    const pid_t octave = static_cast<pid_t>(std::atol(line.c_str()));
    ASSERT_GT(octave, 0) << line;
    // Octave is inside the endless loop before the program dies.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Looks every 10 milliseconds and gives up after 30 seconds, so an Octave that never gets busy
    // fails the test instead of hanging it.
    while (!std::filesystem::exists(busy) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(std::filesystem::exists(busy));
    // SIGKILL cannot be caught, so the program gets no chance to close the engine or tell Octave
    // to end.
    program.stop(SIGKILL);
    EXPECT_TRUE(testsupport::WaitUntilGone(octave, std::chrono::seconds(5)));
    // The check above does not stop the test, so an Octave that survived is still killed here and
    // does not keep looping after it.
    if (std::filesystem::exists("/proc/" + std::to_string(octave)))
        ::kill(octave, SIGKILL);
}

TEST(OctaveEngineStart, ARuntimeFolderWithQuotesBlanksAndAccentsServesTheEngine)
{
    ASSERT_TRUE(testing_core::OctaveInstalled()) << testing_core::kOctaveMissing;
    EngineLibraries lib;
    ASSERT_TRUE(lib.Loaded()) << lib.Error();
    // The engine's own folder for the arrays on their way is made in it.
    ScratchFolder temporary("it's a 'tmp' caf\xc3\xa9; XXXXXX");
    // Set before engOpen and restored only when the test ends, so the whole exchange runs through
    // this folder. A single quote ends an Octave string unless it is doubled, so a path put into a
    // command unchanged would break it.
    ScopedEnv runtime("XDG_RUNTIME_DIR", temporary.path().string());
    Engine* engine = lib->engOpen(nullptr);
    ASSERT_NE(engine, nullptr);
    mxArray* value = lib->mxCreateDoubleScalar(2.5);
    EXPECT_EQ(lib->engPutVariable(engine, "v", value), 0);
    lib->mxDestroyArray(value);
    // Uses the value sent and makes one to fetch, 2.5 * 2 = 5, so arrays pass through the folder
    // both ways.
    ASSERT_EQ(lib->engEvalString(engine, "w = v * 2;"), 0);
    mxArray* back = lib->engGetVariable(engine, "w");
    ASSERT_NE(lib->mxGetPr(back), nullptr);
    EXPECT_EQ(lib->mxGetPr(back)[0], 5.0);
    lib->mxDestroyArray(back);
    EXPECT_EQ(lib->engClose(engine), 0);
}

TEST(OctaveEngineStart, AMissingOrSilentProgramGivesNoEngine)
{
    EngineLibraries lib;
    ASSERT_TRUE(lib.Loaded()) << lib.Error();
    const auto before = testsupport::ChildProcesses();
    const struct {
        const char* environment;
        const char* startCommand;
    } cases[] = {
        {"/nonexistent/octave-cli", nullptr},
        {"velmora-no-such-program", nullptr},
        {"true", nullptr},                     // ends at once, never answers
        {nullptr, "/nonexistent/octave"},      // the start command wins
    };
    for (const auto& c : cases) {
        // A null environment removes the variable for this pass, leaving the start command to
        // decide. The old value returns at the end of each pass.
        ScopedEnv octave("VELMORA_OCTAVE", c.environment ? std::optional<std::string>(c.environment) : std::nullopt);
        EXPECT_EQ(lib->engOpen(c.startCommand), nullptr) << (c.environment ? c.environment : c.startCommand);
        // Starts at 0 so that the -1 below can only have been written by the call.
        int status = 0;
        EXPECT_EQ(lib->engOpenSingleUse(c.startCommand, nullptr, &status), nullptr);
        EXPECT_EQ(status, -1);
    }
    // One of the programs does start and then ends, so this also shows that a failed opening reaps
    // its child.
    EXPECT_EQ(testsupport::ChildProcesses(), before);
    // A null engine, as a failed engOpen returns, gives an error result from each of these calls
    // and no crash.
    EXPECT_EQ(lib->engClose(nullptr), 1);
    EXPECT_EQ(lib->engEvalString(nullptr, "x = 1"), 1);
    EXPECT_EQ(lib->engGetVariable(nullptr, "x"), nullptr);
}

} // namespace
