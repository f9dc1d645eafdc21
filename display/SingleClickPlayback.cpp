#include "display/SingleClickPlayback.h"

#include "display/LoadedWave.h"
#include "display/PlaybackSamples.h"
#include "display/PlaybackSettings.h"
#include "model/FftClickFilter.h"
#include "model/OldClick.h"
#include "model/SettingsBlocks.h"
#include "platform/audio/WaveOutput.h"
#include "platform/core/MessageCore.h"
#include "platform/core/Seams.h"
#include "platform/ui/Application.h"
#include "session/ProgramShell.h"

#include <chrono>
#include <thread>
#include <vector>

namespace {

constexpr std::uint32_t kNoiseReductionOn = 2;

// The one single-click playback: its device, the frames it plays and the
// record lent to the device.
struct SingleClick {
    plat::WaveOutput device;
    std::vector<std::int16_t> frames;
    plat::WaveBuffer record{};
    bool done = true;
};

SingleClick& Current()
{
    static SingleClick current;
    return current;
}

void SetFlag(bool playing)
{
    programShell().SetClickPlaying(playing);
}

// Back to idle: device closed, frames freed, done, flag cleared.
void Finish()
{
    SingleClick& current = Current();
    current.device.close();
    current.frames = {};
    current.record = {};
    current.done = true;
    SetFlag(false);
}

void WaitUntilDone()
{
    // Messages are handled meanwhile, the main window's MM_WOM_DONE among them.
    while (!Current().done) {
        if (plat::Application* app = plat::Application::instance())
            app->processEvents();
        else
            plat::pumpWaitingMessages();
        if (!Current().done)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace

bool SingleClickDeviceOpen() { return Current().device.isOpen(); }

void PlayClickFromFile(const std::int16_t* samples, OldClick& click, bool wait)
{
    const std::uint32_t n = click.Header().Samples;
    std::vector<std::int16_t> frames;
    if (samples) {
        frames.assign(samples, samples + std::size_t{n} * 2);
    } else {
        // A click whose record was never written has nothing to read back:
        // it plays nothing rather than whatever the file holds there.
        LoadedWave wave(click);
        if (!wave.get())
            return;
        frames.assign(wave.get(), wave.get() + std::size_t{n} * 2);
    }
    ApplyPlaybackGain(frames.data(), frames.size(), g_PlaybackParams.gain);
    PlayBuffer(frames.data(), n, wait);
}

bool PlayBuffer(std::int16_t* samples, std::uint32_t n, bool wait)
{
    SingleClick& current = Current();
    // One click at a time: a second one asked for meanwhile is not played.
    const plat::WindowHandle window = programShell().MainWindow();
    if (!window || programShell().ClickPlaying() || current.device.isOpen() || n == 0)
        return false;
    DefaultPlaybackRate();
    if (g_PlaybackParams.filterClicks)
        FilterClickFft(samples, static_cast<int>(n), kFilterDisplaySettings);

    if (g_InputDeviceParams.playbackNoiseReduction == kNoiseReductionOn) {
        // The device plays two channels: the difference goes to both.
        const int lag = NoiseReductionLag(g_OfflineAnalysisParams.maxDelayMs, g_InputWaveFormat.samplesPerSec);
        const std::vector<std::int16_t> mono = NoiseReducedDifference(samples, n, lag);
        if (mono.empty())
            return false;
        current.frames.resize(mono.size() * 2);
        for (std::size_t i = 0; i < mono.size(); ++i)
            current.frames[2 * i] = current.frames[2 * i + 1] = mono[i];
    } else {
        current.frames.assign(samples, samples + std::size_t{n} * 2);
    }
    current.record = {reinterpret_cast<std::uint8_t*>(current.frames.data()),
                      static_cast<std::uint32_t>(current.frames.size() * 2), 0, 0};
    current.done = false;
    SetFlag(true);

    if (current.device.open(g_PlaybackParams.deviceNumber, g_PlaybackParams.rate, window) != plat::WaveError::None) {
        Finish();
        return false;
    }
    if (current.device.write(current.record) != plat::WaveError::None) {
        Finish();
        plat::messageBox(window, "Cannot play buffer", "Play Bufer");
        return false;
    }
    if (wait)
        WaitUntilDone();
    return true;
}

void EndPlayBuffer()
{
    if (!Current().done)
        Finish();
}
