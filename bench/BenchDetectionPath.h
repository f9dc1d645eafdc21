// The detection path as the benchmarks time it: a two-channel 16-bit WAV
// file read directly by the acquisition thread (device 4) and run through
// the detection thread until its end, every posted click taken and freed by
// a plain main window on this thread. Timed: the acquisition's start (it
// sets up its buffer and reads the file's first half buffer), and the
// detection run to its end as the detection thread itself notes it; the
// pause the program makes between the two is not.
#pragma once
#include "acquisition/AdcMessages.h"
#include "acquisition/AdcThread.h"
#include "acquisition/DetectionCommand.h"
#include "acquisition/DetectionMessages.h"
#include "acquisition/DetectionThread.h"
#include "model/OldClick.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Clock.h"
#include "platform/core/MessageCore.h"
#include "tests/support/TestWav.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace benchpath {

// Processor time of the whole process so far, user and system, in seconds.
inline double ProcessCpuSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec); };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Noise with a click every `spacing` frames (every 50 ms unless told), its
// second channel 7 frames later.
inline std::vector<std::int16_t> Recording(std::uint32_t rate, double seconds, std::size_t spacing = 0)
{
    if (spacing == 0)
        spacing = rate / 20;
    const auto frames = static_cast<std::size_t>(seconds * rate);
    std::vector<std::int16_t> out(2 * frames);
    std::mt19937 random(3);
    std::normal_distribution<double> noise(0.0, 50.0);
    for (auto& v : out)
        v = static_cast<std::int16_t>(std::lround(noise(random)));
    const double w = 2.0 * M_PI * 10000.0 / rate;
    for (std::size_t onset = spacing; onset + 100 < frames; onset += spacing)
        for (int ch = 0; ch < 2; ++ch)
            for (int k = 0; k < 60; ++k) {
                auto& v = out[2 * (onset + k + (ch ? 7 : 0)) + ch];
                v = static_cast<std::int16_t>(std::clamp(v + 8000.0 * std::cos(w * k) * std::exp(-k / 6.0),
                                                         -32768.0, 32767.0));
            }
    return out;
}

// The recording written to a WAV file of this process in the temporary folder.
inline std::filesystem::path WriteWav(std::uint32_t rate, const std::vector<std::int16_t>& frames)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
        ("velmora-bench-" + std::to_string(::getpid()) + "-" + std::to_string(rate) + ".wav");
    testwav::WriteWav(path, rate, 2, frames);
    return path;
}

// The detection settings of the path at a rate, reading `wav` directly.
inline void UseDetectionSettings(std::uint32_t rate, const std::filesystem::path& wav)
{
    ResetAllSettings();
    g_InputDeviceParams.deviceType = 4;
    // At 500 kHz the built-in 2 ms hydrophone separation (1000 frames)
    // leaves the difference trigger no room for a click and its wait in the
    // maximum length; 0.8 ms does.
    if (rate >= 500000)
        g_OfflineAnalysisParams.maxDelayMs = 0.8f;
    g_WavInputName.Clear();
    std::snprintf(g_WavInputName.name, sizeof g_WavInputName.name, "%s", wav.c_str());
}

// Takes every record the detector posts; notes the acquisition's window.
class CountingMainWindow : public plat::MessageWindow {
public:
    CountingMainWindow() { create("bench main window"); }
    ~CountingMainWindow() override { destroy(); }
    plat::LResult handleMessage(std::uint32_t id, plat::WParam wParam, plat::LParam lParam) override
    {
        if (id == AnalMsgNewClick) {
            TakeNewClick(lParam);
            ++clicks;
        } else if (id == AnalMsgStatus) {
            if (wParam == StatusSectionEnd)
                TakeSectionEnd(lParam);
            else if (wParam == StatusHistograms)
                TakeHistogramReport(lParam);
            else if (wParam == StatusRecord)
                TakeStatusRecord(lParam);
        } else if (id == AdcMsgWindow) {
            adcWindow = static_cast<plat::WindowHandle>(lParam);
        }
        return 0;
    }
    plat::WindowHandle adcWindow = 0;
    long clicks = 0;
};

// One run of the path: the clock's seconds of the start and of the run,
// the process's processor seconds of both, and the clicks posted.
struct PathRun {
    double startSeconds = 0.0;
    double runSeconds = 0.0;
    double cpuSeconds = 0.0;
    long clicks = 0;
    double Seconds() const { return startSeconds + runSeconds; }
};

// The program polls the acquisition with pauses (of 50 ms) before it starts
// the detection thread; this short pause, not timed, stands for them.
inline constexpr std::uint32_t kProgramPollPauseMs = 5;

// Runs the path once on the idle acquisition thread whose window is
// `adcWindow`, the detector posting to `main`; the acquisition is left at
// the end of its data (not told to stop).
inline PathRun RunDetectionPath(plat::WindowHandle adcWindow, CountingMainWindow& main)
{
    using Steady = std::chrono::steady_clock;
    PathRun run;
    const long clicksBefore = main.clicks;
    ClearDetectionCommand();
    // Timed: the start, from the start command until the acquisition
    // reports running (it sets up its buffer and reads the first half of
    // it; a query waits while the start is handled).
    const auto startBegin = Steady::now();
    const double cpuStartBegin = ProcessCpuSeconds();
    plat::postThreadMessage(g_AdcThreadId, AdcMsgStart);
    while (plat::sendMessage(adcWindow, AdcMsgQuery) != 1) {
    }
    run.startSeconds = std::chrono::duration<double>(Steady::now() - startBegin).count();
    const double cpuStarted = ProcessCpuSeconds() - cpuStartBegin;
    plat::sleepMs(kProgramPollPauseMs);
    const auto start = Steady::now();
    const double cpuStart = ProcessCpuSeconds();
    // The detection thread as the program starts it, noting when its run
    // ended, so that the time taken does not include how long this thread
    // takes to notice.
    std::atomic<bool> ended{false};
    Steady::time_point end;
    double cpuEnd = 0.0;
    const plat::ThreadId waiter = plat::currentThread();
    plat::Thread thread;
    thread.start([&, mainWindow = main.handle()] {
        AnalysisThreadProc(adcWindow, mainWindow);
        end = Steady::now();
        cpuEnd = ProcessCpuSeconds();
        ended = true;
        plat::wakeThread(waiter);
    }, plat::Thread::Priority::Lowest);
    while (!ended) {
        plat::waitFor([&] { return ended.load(); }, std::chrono::milliseconds(2));
        plat::pumpWaitingMessages();
    }
    thread.join();
    plat::pumpWaitingMessages();
    run.runSeconds = std::chrono::duration<double>(end - start).count();
    run.cpuSeconds = cpuStarted + cpuEnd - cpuStart;
    run.clicks = main.clicks - clicksBefore;
    return run;
}

} // namespace benchpath
