/*
 * Builds stereo test signals and feeds them to the detection code in three ways: through a
 * scripted window, through a real WAV file and acquisition thread, or straight into the trigger. A
 * frame is two interleaved 16-bit samples, four bytes, which explains the divisions by 2, 4 and 8.
 * In the threaded routes the detector runs on its own thread while the calling thread keeps
 * pumping messages until it ends; the bench does everything on the caller's thread and pumps after
 * each step.
 */
#include "test_detection_support.h"

#include "acquisition/AdcThread.h"
#include "acquisition/OpenWavFile.h"
#include "tests/support/TestWav.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace dettest {

Recording Synthesize(std::uint32_t rate, std::uint32_t frames, const std::vector<SynthClick>& clicks,
                     double noiseSd, double amplitude, unsigned seed)
{
    // The same seed repeats the same noise, so a test sees identical data on every run.
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0.0, noiseSd);
    std::vector<double> signal(2 * std::size_t{frames});
    for (double& v : signal)
        v = noiseSd > 0 ? noise(random) : 0.0;
    const double w = 2.0 * M_PI * 10000.0 / rate;
    for (const SynthClick& click : clicks) {
        for (int ch = 0; ch < 2; ++ch) {
            const std::int64_t onset = click.frame + (ch == 1 ? click.delay : 0);
            // At 60 frames the envelope is down to e^-10, so a burst of amplitude 8000 ends below
            // half a sample step.
            for (int k = 0; k < 60; ++k) {
                const std::int64_t n = onset + k;
                if (n >= 0 && n < frames)
                    signal[2 * static_cast<std::size_t>(n) + ch] += amplitude * std::cos(w * k) * std::exp(-k / 6.0);
            }
        }
    }
    Recording out(signal.size());
    // Noise and overlapping bursts add up, so sums beyond 16 bits saturate here instead of
    // wrapping.
    for (std::size_t i = 0; i < signal.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::clamp(std::lround(signal[i]), -32768L, 32767L));
    return out;
}

FakeAcquisition::FakeAcquisition(Recording r, std::uint32_t bufferFrames, std::int16_t fill) : recording(std::move(r))
{
    buffer.bytes = bufferFrames * 4;
    buffer.memory = std::shared_ptr<std::uint8_t[]>(new std::uint8_t[buffer.bytes]);
    buffer.start = buffer.memory.get();
    buffer.end = buffer.start + buffer.bytes;
    std::fill_n(reinterpret_cast<std::int16_t*>(buffer.start), buffer.bytes / 2, fill);
    create("fake acquisition");
}

// The written count runs on over the whole recording and only the ring position wraps: with 8
// frames of buffer, frame 10 lands in slot 2. A count at or below what is already written does
// nothing.
void FakeAcquisition::WriteUpTo(std::uint64_t count)
{
    const std::uint64_t total = recording.size() / 2;
    const std::uint32_t frames = buffer.bytes / 4;
    auto* ring = reinterpret_cast<std::int16_t*>(buffer.start);
    for (; written < std::min(count, total); ++written) {
        const std::size_t index = 2 * static_cast<std::size_t>(written % frames);
        ring[index] = recording[2 * written];
        ring[index + 1] = recording[2 * written + 1];
    }
}

plat::LResult FakeAcquisition::handleMessage(std::uint32_t id, plat::WParam, plat::LParam lParam)
{
    if (id == AdcMsgGetBuffer) {
        if (lParam)
            *reinterpret_cast<AdcBufferInfo*>(lParam) = buffer;
        return buffer.start ? 1 : 0;
    }
    if (id == AdcMsgRelease) {
        ++releases;
        return 0;
    }
    if (id != AdcMsgQuery)
        return 0;
    auto* block = reinterpret_cast<AdcQueryBlock*>(lParam);
    // A query without a block is neither counted nor shown to the hook, and writes nothing.
    if (!block)
        return firstStatus;
    ++queries;
    lastConsumed = block->framesConsumed;
    // The hook comes before the write, so a change it makes to the status or the freeze already
    // applies to this query.
    if (hook)
        hook(*this, queries);
    // An eighth of the bytes is half the buffer in frames: 16 frames are 64 bytes, so with 10
    // consumed, writing goes on to frame 18.
    if (!frozen && status != 0)
        WriteUpTo(std::uint64_t{block->framesConsumed} + buffer.bytes / 8);
    block->frameCount = static_cast<std::uint32_t>(written);
    // The end is reported in the same answer that counts the last frames.
    if (status == 1 && endOfData && written == recording.size() / 2)
        return 4;
    return status;
}

void RunDetection(FakeAcquisition& acquisition, DetectionMainWindow& main)
{
    RunDetection(acquisition.handle(), main);
}

void RunDetection(plat::WindowHandle acquisition, DetectionMainWindow& main)
{
    plat::Thread thread;
    StartDetectionThread(thread, acquisition, main.handle());
    while (thread.running()) {
        plat::waitFor([&] { return !thread.running(); }, std::chrono::milliseconds(5));
        plat::pumpWaitingMessages();
    }
    thread.join();
    // Records posted just before the thread ended may still be queued.
    plat::pumpWaitingMessages();
}

void DetectInWavFile(const Recording& recording, std::uint32_t rate, DetectionMainWindow& main)
{
    namespace fs = std::filesystem;
    g_InputDeviceParams.deviceType = 4;
    // The process id keeps test processes running side by side out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("velmora-detect-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    testwav::WriteWav(dir / "clicks.wav", rate, 2, recording);
    g_WavInputName.Clear();
    std::snprintf(g_WavInputName.name, sizeof g_WavInputName.name, "%s", (dir / "clicks.wav").c_str());
    ASSERT_EQ(OpenWavFile(), WavFileOpened);

    AdcCreateThread(main.handle());
    // The window handle arrives as a message, so it can only appear while this loop pumps.
    ASSERT_TRUE(plat::waitFor([&] {
        plat::pumpWaitingMessages();
        return main.adcWindow != 0;
    }, std::chrono::seconds(60)));
    plat::postThreadMessage(g_AdcThreadId, AdcMsgStart);
    ASSERT_TRUE(plat::waitFor([&] { return plat::sendMessage(main.adcWindow, AdcMsgQuery) == 1; },
                              std::chrono::seconds(60)));
    RunDetection(main.adcWindow, main);
    // The reader thread is ended before its file is closed and deleted.
    AdcEndThread();
    plat::pumpWaitingMessages();
    CloseWavFile();
    fs::remove_all(dir);
}

// The buffer is exactly as long as the recording, so frame numbers and buffer positions agree and
// nothing wraps.
TriggerBench::TriggerBench(Recording recording, std::uint32_t state)
{
    const std::uint32_t frames = static_cast<std::uint32_t>(recording.size() / 2);
    buffer.bytes = frames * 4;
    buffer.memory = std::shared_ptr<std::uint8_t[]>(new std::uint8_t[buffer.bytes]);
    buffer.start = buffer.memory.get();
    buffer.end = buffer.start + buffer.bytes;
    std::memcpy(buffer.start, recording.data(), buffer.bytes);
    ctx.mainWindow = main.handle();
    ctx.ring = DetectionRing(buffer);
    ctx.available = frames;
    ctx.analysisState = state;
    ctx.sectionOpen = true;
}

TriggerBench::~TriggerBench()
{
    trigger.TriggerTeardown();
}

// Settings are taken here, not in the constructor, so a test can still change the globals after
// creating the bench.
bool TriggerBench::Setup()
{
    ctx.settings = TakeDetectionSettings();
    ctx.sampleRate = ctx.settings.format.samplesPerSec;
    return trigger.TriggerSetup();
}

void TriggerBench::Run(std::uint32_t frames)
{
    // The filter target is a running total, hence the processed frames are added; the trigger then
    // finds its frames already filtered.
    ctx.filters.FilterUpTo(ctx.ring, ctx.processed + frames, ctx.available);
    trigger.Run(frames);
    plat::pumpWaitingMessages();
}

void TriggerBench::Report()
{
    trigger.NoiseReport();
    plat::pumpWaitingMessages();
}

} // namespace dettest
