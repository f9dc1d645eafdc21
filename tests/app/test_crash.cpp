// Crash safety: the program records a long WAV file and is killed (SIGKILL)
// at several points of the run. The click file then opens, its open
// section is repaired, and every complete click record is there, numbered
// from 1 without a gap, at the recording's click onsets.
//
// The program that is killed is this test binary running the disabled
// child test below in a process of its own.
#include "AppTestSupport.h"
#include "test_end_to_end_recording.h"

#include "app/RunControl.h"
#include "app/SonadexMDIClient.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"

#include "tests/support/ChildProcess.h"

#include <csignal>
#include <cstdlib>
#include <sys/prctl.h>
#include <thread>

namespace {

namespace fs = std::filesystem;

constexpr const char* ChildDirVariable = "VELMORA_CRASH_CHILD_DIR";
constexpr std::uint32_t Rate = 44100;

e2e::Recording LongRecording() { return e2e::PlanRecording(Rate, 120 * Rate, 2000, 2400); }

using CrashChild = AppFixture;

// Runs in the child: records until it is killed, or until the test that
// started it is gone.
TEST_F(CrashChild, DISABLED_RecordUntilKilled)
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    const char* dir = std::getenv(ChildDirVariable);
    ASSERT_TRUE(dir);
    auto app = StartApp();
    e2e::UseDirectWavInput(fs::path(dir) / "long.wav", std::string(dir) + "/clicks");
    g_OutputFolder = std::string(dir) + "/clicks";
    ASSERT_EQ(app->MDIClient()->OpenWavFile(), 0);
    app->MDIClient()->CmStart();
    RunUntil(*app, [] { return false; }, std::chrono::minutes(10));
}

// The temporary click file the child records into, and its size.
std::uintmax_t RecordedBytes(const fs::path& folder)
{
    std::error_code error;
    const auto size = fs::file_size(folder / "noname00.clk", error);
    return error ? 0 : size;
}

// This test program running the child test, in the folder of the recording.
testsupport::ChildProcess StartChild(const fs::path& dir)
{
    return testsupport::ChildProcess(
        "/proc/self/exe",
        std::vector<std::string>{"--gtest_filter=CrashChild.DISABLED_RecordUntilKilled",
                                 "--gtest_also_run_disabled_tests"},
        testsupport::StartPlace{dir.string(), {std::string(ChildDirVariable) + "=" + dir.string()}});
}

using CrashSafety = AppFixture;

TEST_F(CrashSafety, KilledDuringARunTheFileOpensRepairedWithEveryClick)
{
    const e2e::Recording recording = LongRecording();
    const fs::path dir = home_ / "crash";
    fs::create_directories(dir / "clicks");
    e2e::WriteWav(dir / "long.wav", recording);

    // Kill points: just after the section started, with some clicks, with many.
    for (const std::uintmax_t killAt : {std::uintmax_t{2500}, std::uintmax_t{60000}, std::uintmax_t{400000}}) {
        SCOPED_TRACE(killAt);
        fs::remove(dir / "clicks" / "noname00.clk");
        testsupport::ChildProcess child = StartChild(dir);
        ASSERT_GT(child.pid(), 0);
        // However slowly the child starts and records, it is killed while
        // it runs, once its file has grown that far.
        const plat::Deadline limit(std::chrono::minutes(5));
        while (RecordedBytes(dir / "clicks") < killAt) {
            ASSERT_FALSE(child.waitForExit(plat::Deadline(std::chrono::milliseconds(0))))
                << "the child ended before it was killed:\n"
                << child.readAll(plat::Deadline(std::chrono::seconds(10)));
            ASSERT_FALSE(limit.expired()) << "the child never recorded that much";
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        child.stop(SIGKILL);

        const fs::path file = dir / "clicks" / "noname00.clk";
        std::vector<std::uint32_t> starts;
        for (const auto& record : e2e::ReadRecords(file))
            if (record.header.KindOf() == RecordKind::Click) {
                const std::uint32_t start = record.header.StartSample;
                starts.push_back(start);
            }

        auto app = StartApp();
        answers_->clear();
        app->MDIClient()->OpenClickFile(file.string(), false);
        ASSERT_TRUE(g_ClickFile);
        ASSERT_EQ(SectionCount(), 1u);
        const SectionPoint& section = *FirstSection();
        EXPECT_EQ(section.clicks, starts.size());
        ASSERT_LE(starts.size(), recording.clicks.size());
        for (std::size_t i = 0; i < starts.size(); ++i)
            EXPECT_EQ(starts[i], recording.clicks[i].ExpectedStart()) << i;
        if (!starts.empty()) {
            EXPECT_GE(section.duration, starts.back()) << "the open section is repaired up to its last click";
        }
        EXPECT_TRUE(app->MDIClient()->CloseClickFile());
        EXPECT_TRUE(fs::exists(file)) << "an opened file is never deleted";
    }
}

} // namespace
