// The block loop against a fake acquisition: the posted sequences of the
// run's paths (start, end of data, preparing, requests, backlog, stalls,
// the acquisition stopping), on silent input.
#include "test_detection_support.h"

#include "model/NewClick.h"
#include "platform/core/Clock.h"

#include <memory>
#include <random>
#include <thread>

namespace dettest {
namespace {

constexpr std::uint32_t Rate = 44100;
constexpr std::uint32_t Block = 4410;

struct LoopCase {
    const char* name;
    std::uint32_t device;
    std::uint32_t frames;           // of the recording
    std::uint32_t bufferFrames;
    std::function<void(FakeAcquisition&, int)> hook;
    const char* expected;           // the whole sequence, Level/St14/St3/St7 left out
    std::vector<const char*> absent = {};
};

// A hook that stops the counter at query `from` and, on the first wait of
// the detector after that (a query at the same consumed count as the one
// before), runs `then`.
std::function<void(FakeAcquisition&, int)> FreezeThen(int from, std::function<void(FakeAcquisition&)> then)
{
    auto previous = std::make_shared<std::uint32_t>(~0u);
    return [=](FakeAcquisition& acq, int q) {
        if (q == from)
            acq.frozen = true;
        if (acq.frozen && then && acq.lastConsumed == *previous)
            then(acq);
        *previous = acq.lastConsumed;
    };
}

class DetectionLoopTest : public ::testing::TestWithParam<LoopCase> {
protected:
    void SetUp() override { ResetDetectionSettings(); }
    void TearDown() override
    {
        plat::installClock(nullptr);
        ResetDetectionSettings();
    }
};

TEST_P(DetectionLoopTest, PostsTheSequenceOfItsPath)
{
    const LoopCase& c = GetParam();
    // Sleeps of the waits take no real time.
    plat::installClock(std::make_shared<plat::ManualClock>());
    g_InputDeviceParams.deviceType = c.device;
    FakeAcquisition acq(Recording(2 * std::size_t{c.frames}, 0), c.bufferFrames);
    acq.hook = c.hook;
    DetectionMainWindow main;
    RunDetection(acq, main);
    const auto keep = [](const std::string& t) { return t != "Level" && t != "St14" && t != "St3" && t != "St7"; };
    EXPECT_EQ(main.Sequence(keep), c.expected);
    for (const char* token : c.absent)
        EXPECT_EQ(main.Count(token), 0u) << token;
    EXPECT_EQ(g_FastStore, 0);
}

const LoopCase LoopCases[] = {
    {"WavEndDropsPartialBlock", 4, 46305, 6 * Rate, {},
     "State2 St1 St10 St17x10 St2{5,44100} St11 State1"},
    {"WavReportAfterEleventhBlock", 4, 48510, 6 * Rate, {},
     "State2 St1 St10 St17x11 St2{5,48510} St11 State1"},
    {"LiveInputPreparesHalfASecond", 1, 46305, 6 * Rate, {},
     "State8 St10 St17x5 State2 St1 St17x5 St2{5,22050} St11 State1"},
    {"StopWhilePreparing", 1, 46305, 6 * Rate,
     [](FakeAcquisition&, int q) { if (q == 3) RequestDetection(DetectionStop); },
     "State8 St10 St17x2 St11 State1", {"St1"}},
    {"NewSectionOneBlockLater", 4, 46305, 6 * Rate,
     [](FakeAcquisition&, int q) { if (q == 3) RequestDetection(DetectionNewSection); },
     "State2 St1 St10 St17x3 St2{7,13230} St1 State2 St17x7 St2{5,30870} St11 State1"},
    {"NewSectionWhilePreparingStartsAtOnce", 1, 46305, 6 * Rate,
     [](FakeAcquisition&, int q) { if (q == 2) RequestDetection(DetectionNewSection); },
     "State8 St10 St17 St1 State2 St17x9 St2{5,39690} St11 State1"},
    {"StallEndsAfterTheHundredthWait", 4, 441000, Rate, FreezeThen(2, {}),
     "State2 St1 St10 St17x3 St18 St12 St2{11,13230} St11 State1"},
    {"StopDuringStallIsNotARestart", 4, 441000, Rate,
     FreezeThen(2, [](FakeAcquisition&) { RequestDetection(DetectionStop); }),
     "State2 St1 St10 St17x3 St2{2,13230} St11 State1", {"St12"}},
    {"StatusZeroAtBlockHeadLive", 1, 441000, 6 * Rate,
     [](FakeAcquisition& a, int q) { if (q == 7) a.status = 0; },
     "State8 St10 St17x5 State2 St1 St17 St2{12,4410} St11 State1", {"St12"}},
    {"StatusZeroAtBlockHeadWav", 4, 441000, 6 * Rate,
     [](FakeAcquisition& a, int q) { if (q == 3) a.status = 0; },
     "State2 St1 St10 St17x2 St2{5,8820} St11 State1"},
    {"StatusZeroWhileWaitingLive", 1, 441000, 2 * Rate,
     FreezeThen(7, [](FakeAcquisition& a) { a.status = 0; }),
     "State8 St10 St17x5 State2 St1 St17x8 St12 St2{12,35280} St11 State1"},
    // Piped input analyses every whole block that has come before it ends,
    // at a stop and when the acquisition goes idle; live input ends at once.
    {"StopOnPipeInputAnalysesWhatCame", 6, 441000, 6 * Rate,
     [](FakeAcquisition&, int q) { if (q == 8) RequestDetection(DetectionStop); },
     "State8 St10 St17x5 State2 St1 St17x32 St2{2,141120} St11 State1"},
    {"StopOnLiveInputEndsAtOnce", 1, 441000, 6 * Rate,
     [](FakeAcquisition&, int q) { if (q == 8) RequestDetection(DetectionStop); },
     "State8 St10 St17x5 State2 St1 St17x2 St2{2,8820} St11 State1"},
    {"StatusZeroOnPipeInputAnalysesWhatCame", 6, 441000, 6 * Rate,
     [](FakeAcquisition& a, int q) { if (q == 8) a.status = 0; },
     "State8 St10 St17x5 State2 St1 St17x31 St2{12,136710} St11 State1"},
    {"StatusZeroWhileWaitingWavPlay", 2, 441000, 2 * Rate,
     FreezeThen(7, [](FakeAcquisition& a) { a.status = 0; }),
     "State2 St1 St10 St17x13 St2{5,57330} St11 State1", {"St12"}},
};

INSTANTIATE_TEST_SUITE_P(Paths, DetectionLoopTest, ::testing::ValuesIn(LoopCases),
                         [](const auto& info) { return std::string(info.param.name); });

class DetectionRunTest : public ::testing::Test {
protected:
    void SetUp() override { ResetDetectionSettings(); }
    void TearDown() override { ResetDetectionSettings(); }
};

TEST_F(DetectionRunTest, BacklogFlagHasHysteresisAndAFullBufferEndsTheSection)
{
    g_InputDeviceParams.deviceType = 4;
    constexpr std::uint32_t frames = 2 * Rate;
    FakeAcquisition acq(Recording(2 * std::size_t{10 * Rate}, 0), frames);
    // After block 2 the fill is 51 %; then nothing comes and every block
    // takes 5 % off (51, 46 ... 21, 16); once the flag has cleared, a lead
    // of 81 % arrives.
    std::vector<int> flags;
    acq.hook = [&](FakeAcquisition& a, int q) {
        const auto lead = [&](std::uint64_t percent) {
            a.WriteUpTo(std::uint64_t{a.lastConsumed} + Block + percent * frames / 100 + 1);
        };
        if (q == 2) {
            a.frozen = true;
            lead(51);
        } else if (q >= 3) {
            flags.push_back(g_FastStore);
            if (flags.back() == 0)
                lead(81);
        }
    };
    DetectionMainWindow main;
    RunDetection(acq, main);
    EXPECT_EQ(flags, (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 0}));
    EXPECT_EQ(main.Sequence(), "State2 St1 St10 St17x10 St6 St2{10,44100} St11 State1");
}

TEST_F(DetectionRunTest, EndOfDataOnThePipeDrivenInputReleasesTheAcquisition)
{
    g_InputDeviceParams.deviceType = 9;
    FakeAcquisition acq(Recording(2 * std::size_t{46305}, 0), 6 * Rate);
    DetectionMainWindow main;
    RunDetection(acq, main);
    EXPECT_EQ(acq.releases, 1);
    EXPECT_EQ(main.Sequence([](const std::string& t) { return t.rfind("St2", 0) == 0; }), "St2{5,22050}");
}

TEST_F(DetectionRunTest, NothingIsPostedWhenTheAcquisitionIsNotRunning)
{
    FakeAcquisition acq(Recording(2 * std::size_t{46305}, 0), 6 * Rate);
    acq.firstStatus = 0;
    DetectionMainWindow main;
    RunDetection(acq, main);
    EXPECT_TRUE(main.tokens.empty());
}

TEST_F(DetectionRunTest, AStopRaisedBeforeTheThreadStartsIsKept)
{
    g_InputDeviceParams.deviceType = 4;
    FakeAcquisition acq(Recording(2 * std::size_t{10 * Rate}, 0), 6 * Rate);
    RequestDetection(DetectionStop);
    DetectionMainWindow main;
    RunDetection(acq, main);
    EXPECT_EQ(main.Sequence(), "State2 St1 St10 St2{2,0} St11 State1");
}

TEST_F(DetectionRunTest, ReportsComeOncePerSecondWithTheCountOfTheSecondBefore)
{
    // Clicks in the first second only, at 8 kHz with fixed thresholds.
    g_InputDeviceParams.deviceType = 4;
    g_InputDeviceParams.triggerMethod = 1;
    g_ThresholdParams.flags = 0;
    g_TriggerParams.backgroundConstant = 0.01f;
    g_TriggerFilterParams.type = 0;
    g_PreFilterParams.type = 0;
    g_InputWaveFormat.samplesPerSec = 8000;
    std::vector<SynthClick> clicks;
    for (std::uint32_t f = 1000; f < 7000; f += 1000)
        clicks.push_back({f, 0});
    FakeAcquisition acq(Synthesize(8000, 3 * 8000 + 400, clicks, 0.0, 10000.0), 6 * 8000);
    DetectionMainWindow main;
    RunDetection(acq, main);
    ASSERT_EQ(main.clicks.size(), clicks.size());
    ASSERT_EQ(main.records.size(), 2u) << main.Sequence();
    const std::int32_t first = main.records[0].clicks, second = main.records[1].clicks;
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 6);
    // Each report carries its own snapshots (two in mode 1).
    ASSERT_EQ(main.histograms.size(), 2u);
    EXPECT_EQ(main.histograms[0]->count, 2);
    EXPECT_NE(main.histograms[0]->histo[0].get(), main.histograms[1]->histo[0].get());
    EXPECT_GT(main.histograms[0]->histo[0]->GetMaxCount(), 0.0f);
    // Code 14 before 3 before 7; the first background level one second in.
    EXPECT_EQ(main.Sequence([](const std::string& t) { return t == "St14" || t == "St3" || t == "St7"; }),
              "St14 St3 St7 St14 St3 St7");
    ASSERT_FALSE(main.levels.empty());
    EXPECT_EQ(main.levels.front().first, 8000u);
}

TEST_F(DetectionRunTest, BlockMaximaWord)
{
    EXPECT_EQ(BlockMaximaWord(1000, 20000), 1310721000);
    g_InputDeviceParams.deviceType = 4;
    g_TriggerFilterParams.type = 0;
    g_PreFilterParams.type = 0;
    FakeAcquisition acq(Recording(2 * std::size_t{2 * Block}, -5), 6 * Rate);
    DetectionMainWindow main;
    RunDetection(acq, main);
    EXPECT_EQ(main.maxima, (std::vector<plat::LParam>{0, 0}));
}

// A block's maxima are each channel's largest sample (from 0) over its
// frames, across the buffer's end, for any count and start, with the
// largest value in any place.
TEST(DetectionRingTest, BlockMaximaAreEachChannelsLargestSample)
{
    constexpr std::uint32_t Frames = 37;
    AdcBufferInfo buffer;
    buffer.bytes = Frames * 4;
    buffer.memory = std::shared_ptr<std::uint8_t[]>(new std::uint8_t[buffer.bytes]);
    buffer.start = buffer.memory.get();
    buffer.end = buffer.start + buffer.bytes;
    const DetectionRing ring(buffer);
    std::mt19937 random(8);
    std::uniform_int_distribution<int> sample(-32768, 32767), negative(-32768, -1);
    for (int round = 0; round < 50; ++round) {
        for (std::uint32_t i = 0; i < 2 * Frames; ++i)
            ring.Data()[i] = static_cast<std::int16_t>(round % 5 == 0 ? negative(random) : sample(random));
        for (std::uint64_t first = 0; first < 2 * Frames; first += 5)
            for (std::uint32_t count = 0; count <= Frames; ++count) {
                std::int16_t expected[2] = {0, 0};
                for (std::uint32_t f = 0; f < count; ++f)
                    for (int ch = 0; ch < 2; ++ch)
                        expected[ch] = std::max(expected[ch], ring.FrameAt(ring.IndexOf(first + f))[ch]);
                std::int16_t max0 = -1, max1 = -1;
                ring.Maxima(first, count, max0, max1);
                ASSERT_EQ(max0, expected[0]) << first << " " << count;
                ASSERT_EQ(max1, expected[1]) << first << " " << count;
            }
    }
}

} // namespace
} // namespace dettest

namespace dettest {
namespace {

// Requests from another thread at random moments, then a stop: the thread
// always ends, every section opened is ended, and the last end is a stop.
TEST(DetectionRequestsTest, RandomRequestsThenAStopAlwaysEndTheRun)
{
    for (unsigned seed = 1; seed <= 5; ++seed) {
        ResetDetectionSettings();
        g_InputDeviceParams.deviceType = 1;
        FakeAcquisition acq(Recording(2 * std::size_t{20 * Rate}, 0), 6 * Rate);
        acq.endOfData = false;
        DetectionMainWindow main;
        std::atomic<bool> done{false};
        std::thread gui([&] {
            std::mt19937 random(seed);
            for (int i = 0; i < 20; ++i) {
                RequestDetection(random() % 2 ? DetectionNewSection : DetectionReload);
                std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
            }
            RequestDetection(DetectionStop);
            done = true;
        });
        RunDetection(acq, main);
        gui.join();
        EXPECT_TRUE(done);
        std::size_t ends = 0;
        for (const std::string& t : main.tokens)
            ends += t.rfind("St2{", 0) == 0;
        EXPECT_EQ(ends, main.Count("St1")) << seed;
        EXPECT_EQ(main.tokens.back(), "State1");
    }
    ResetDetectionSettings();
}

// A detector held back by a full queue goes on as soon as the main window
// has taken enough clicks back, not a sleep later and not at each click;
// with none taken it looks up again within its short wait.
TEST(MainWindowQueue, TheClickThatEmptiesItEnoughWakesTheWaitingDetector)
{
    using namespace std::chrono;
    constexpr int resumeAt = MaxPendingClicks * 3 / 4;
    PendingClicks() = MaxPendingClicks + 1;
    const auto before = steady_clock::now();
    EXPECT_FALSE(WaitForClicksTaken(resumeAt, milliseconds(20)));
    EXPECT_GE(steady_clock::now() - before, milliseconds(20));

    std::atomic<bool> woken{false};
    steady_clock::time_point wokenAt;
    std::thread detector([&] {
        woken = WaitForClicksTaken(resumeAt, minutes(1));
        wokenAt = steady_clock::now();
    });
    plat::sleepMs(50);
    steady_clock::time_point lastTaken;
    for (int i = PendingClicks().load(); i > resumeAt; --i) {
        EXPECT_FALSE(woken.load()) << "woken with " << PendingClicks().load() << " still waiting";
        lastTaken = steady_clock::now();
        TakeNewClick(reinterpret_cast<plat::LParam>(new OldClick(NewClick{}, {})));
    }
    detector.join();
    EXPECT_TRUE(woken.load());
    EXPECT_LT(wokenAt - lastTaken, seconds(10)) << "woken by the click, not by the time limit";
    EXPECT_EQ(PendingClicks().load(), resumeAt);
    PendingClicks() = 0;
}

} // namespace
} // namespace dettest
