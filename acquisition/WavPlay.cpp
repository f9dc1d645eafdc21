#include "acquisition/WavPlay.h"

#include "acquisition/AdcSettings.h"
#include "acquisition/AdcStatus.h"
#include "acquisition/ShowMessageBox.h"
#include "acquisition/WavDataReader.h"
#include "acquisition/WavFormatCheck.h"
#include "acquisition/WavFrames.h"
#include "acquisition/WavPlayOutput.h"
#include "acquisition/WaveDeviceRun.h"
#include "model/OpenFileState.h"
#include "platform/core/MessageCore.h"
#include "platform/system/MessageBeep.h"

#include <array>
#include <deque>
#include <memory>

namespace {

WaveDeviceRun<WavPlayOutput> g_waveOut;
WavDataReader g_reader;
WavChannelLayout g_layout;

void TakeDueParts();

// Wakes the acquisition thread when the first held part is due.
class HeldPartsTimer : public plat::MessageWindow {
public:
    HeldPartsTimer() { create(); }
    ~HeldPartsTimer() override { destroy(); }
    void WakeIn(std::uint32_t ms) { plat::setTimer(handle(), TimerId, ms); }
    plat::LResult handleMessage(std::uint32_t id, plat::WParam, plat::LParam) override
    {
        if (id != plat::WM_TIMER)
            return 0;
        plat::killTimer(handle(), TimerId);
        // Last: the run may end here, and this window with it.
        TakeDueParts();
        return 0;
    }

private:
    static constexpr std::uint32_t TimerId = 1;
};

// The parts the device gave back before their frames were due (see
// WavPlayOutput), held in the order played; a stop holds none. Made on
// the acquisition thread when the device opens, dropped when it closes.
struct HeldParts {
    std::uint64_t written = 0;                          // frames written to the device in this run
    std::array<std::uint64_t, WaveParts::Count> ends{}; // `written` once part i was written
    std::deque<int> parts;
    bool stopping = false;
    std::unique_ptr<HeldPartsTimer> timer = std::make_unique<HeldPartsTimer>();
};
std::unique_ptr<HeldParts> g_held;

// Reads one part's worth of frames into part `index`; the bytes of whole
// frames written there.
std::uint32_t ReadPart(int index)
{
    const std::uint32_t partLength = g_WaveParts.partLength;
    std::uint8_t* part = g_WaveParts.headers[index].data;
    if (g_layout.channels == 2)
        return static_cast<std::uint32_t>(g_reader.Read(part, partLength)) & ~3u;
    std::vector<std::uint8_t>& raw = g_WaveParts.conversion;
    const std::uint32_t frames = static_cast<std::uint32_t>(g_reader.Read(raw.data(), raw.size()) / 2 / g_layout.channels);
    BuildFrames(raw.data(), frames, g_layout, part);
    return frames * 4;
}

// The file has no more to play: the run stops once what is queued has
// played. While it starts, the start decides (nothing queued: no run).
void NoMoreToPlay()
{
    if (g_AdcStatus != AdcStarting)
        AdcSetStatus(AdcStopping);
}

} // namespace

void WavPlayStart()
{
    // Only 16-bit PCM can be played as it is analysed.
    if (!g_WavFile || !IsPcm16Header(g_WavHeader))
        return;
    const AdcRunSettings& settings = g_AdcSettings;
    const std::uint32_t channels = g_WavHeader.channels;
    if (!AdcAllocBuffer(settings.device.bufferSeconds, settings.playback.rate, channels))
        return;
    AdcCheckWavChannels(channels);
    g_layout = ChannelLayout(channels, g_AdcSettings.device);
    AdcSetStatus(AdcStarting);

    const std::int16_t device = settings.playback.deviceNumber;
    const plat::WaveError error = g_waveOut.Open().open(device, settings.playback.rate, g_AdcWindow);
    if (error != plat::WaveError::None) {
        plat::messageBeep();
        AdcShowFailure(g_AdcWindow, plat::waveErrorText(plat::waveErrorCode(error)).substr(0, 127),
                       "Error starting Soundcard");
        g_waveOut.Close();
        AdcSetStatus(AdcIdle);
        return;
    }
    g_held = std::make_unique<HeldParts>();
    const float startSeconds = settings.device.wavStartSeconds;
    WavPlaySeek(static_cast<std::uint32_t>(startSeconds * static_cast<float>(settings.format.samplesPerSec)));
    WavPlayFill(0);
    WavPlayFill(1);
    // Nothing to play (an empty data part): end the run here rather than
    // leave a device running that never reports.
    if (!g_WaveParts.AnyQueued()) {
        WavPlayClose();
        return;
    }
    // Running, also when the whole file fitted in the first part: the fill
    // after it has played finds the end again and the run stops.
    AdcSetStatus(AdcRunning);
}

void WavPlaySeek(std::uint32_t frames)
{
    // A file frame is channels x 2 bytes, whatever the buffer's frames are.
    if (g_WavFile)
        g_reader.Begin(*g_WavFile, g_WavHeader, std::uint64_t{frames} * g_layout.channels * 2);
}

void WavPlayFill(int index)
{
    const std::uint32_t partLength = g_WaveParts.partLength;
    std::uint32_t bytes = ReadPart(index);
    if (!g_AdcSettings.device.continuousLoop) {
        if (bytes == 0) {
            NoMoreToPlay();
            return;
        }
    } else if (bytes < partLength) {
        // The tail that does not fill a part is skipped: play on from the start of the data.
        g_reader.Rewind();
        bytes = ReadPart(index);
        if (bytes < partLength) {
            NoMoreToPlay();
            return;
        }
    }
    plat::WaveBuffer& header = g_WaveParts.headers[index];
    header.length = bytes;
    g_WaveParts.queued[index] = g_waveOut->write(header) == plat::WaveError::None;
    if (g_WaveParts.queued[index]) {
        g_held->written += bytes / 4;
        g_held->ends[index] = g_held->written;
    }
}

namespace {

// A part that has played: the one before it is filled next, so two stay
// queued while this one keeps its frames for the detector.
void PartPlayed(int part)
{
    g_WaveParts.queued[part] = false;
    const int next = (part + 2) % WaveParts::Count;
    if (g_AdcStatus == AdcRunning && !g_WaveParts.queued[next])
        WavPlayFill(next);
}

// Takes the held parts whose frames are due, in order; the timer wakes the
// thread for the next one. The device closes once none is queued.
void TakeDueParts()
{
    for (std::deque<int>& parts = g_held->parts; !parts.empty(); parts.pop_front()) {
        if (!g_held->stopping)
            if (const std::uint32_t wait = g_waveOut->MsUntilDue(g_held->ends[parts.front()]); wait > 0) {
                g_held->timer->WakeIn(wait);
                return;
            }
        PartPlayed(parts.front());
    }
    if (!g_WaveParts.AnyQueued())
        WavPlayClose();
}

} // namespace

void WavPlayBufferDone(plat::WParam device, plat::LParam buffer)
{
    const int part = g_waveOut.PartOf(device, buffer);
    if (part < 0)
        return;
    g_held->parts.push_back(part);
    TakeDueParts();
}

void WavPlayStop()
{
    AdcSetStatus(AdcStopping);
    if (g_held)
        g_held->stopping = true;
    if (g_waveOut.IsOpen()) {
        g_waveOut->reset();
        TakeDueParts();
    } else if (!g_WaveParts.AnyQueued()) {
        WavPlayClose();
    }
}

void WavPlayClose()
{
    if (g_AdcStatus == AdcIdle) {
        ShowMessageBox(g_AdcWindow, "WavFileStopped a second time", "Information", 0);
        return;
    }
    g_held.reset();
    g_waveOut.Close();
    AdcSetStatus(AdcIdle);
}

std::uint32_t WavPlayFrameCount()
{
    return g_waveOut.FrameCount();
}

void WavPlayRelease()
{
    g_held.reset();
    if (g_waveOut.IsOpen())
        g_waveOut.Close();
}

void WavPlayResetPosition()
{
    g_waveOut.ResetPosition();
}
