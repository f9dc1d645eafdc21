#include "acquisition/WavPlay.h"

#include "acquisition/AdcSettings.h"
#include "acquisition/AdcStatus.h"
#include "acquisition/ShowMessageBox.h"
#include "acquisition/WavDataReader.h"
#include "acquisition/WavFormatCheck.h"
#include "acquisition/WavFrames.h"
#include "acquisition/WaveDeviceRun.h"
#include "model/OpenFileState.h"
#include "platform/audio/WaveOutput.h"
#include "platform/system/MessageBeep.h"

namespace {

WaveDeviceRun<plat::WaveOutput> g_waveOut;
WavDataReader g_reader;
WavChannelLayout g_layout;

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
        ShowMessageBox(g_AdcWindow, plat::waveErrorText(plat::waveErrorCode(error)).substr(0, 127),
                       "Error starting Soundcard", 0);
        ++g_AdcFailuresShown;
        g_waveOut.Close();
        AdcSetStatus(AdcIdle);
        return;
    }
    const float startSeconds = settings.device.wavStartSeconds;
    WavPlaySeek(static_cast<std::uint32_t>(startSeconds * static_cast<float>(settings.format.samplesPerSec)));
    WavPlayFill(0);
    WavPlayFill(1);
    // Nothing to play (an empty data part): end the run here rather than
    // leave a device running that never reports.
    if (!g_WaveParts.AnyQueued()) {
        g_waveOut.Close();
        AdcSetStatus(AdcIdle);
        return;
    }
    if (g_AdcStatus == AdcStarting)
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
            AdcSetStatus(AdcStopping);
            return;
        }
    } else if (bytes < partLength) {
        // The tail that does not fill a part is skipped: play on from the start of the data.
        g_reader.Rewind();
        bytes = ReadPart(index);
        if (bytes < partLength) {
            AdcSetStatus(AdcStopping);
            return;
        }
    }
    plat::WaveBuffer& header = g_WaveParts.headers[index];
    header.length = bytes;
    g_WaveParts.queued[index] = g_waveOut->write(header) == plat::WaveError::None;
}

void WavPlayBufferDone(plat::WParam device, plat::LParam buffer)
{
    const int part = g_waveOut.PartOf(device, buffer);
    if (part < 0)
        return;
    g_WaveParts.queued[part] = false;
    const int next = (part + 2) % WaveParts::Count;
    if (g_AdcStatus == AdcRunning && !g_WaveParts.queued[next])
        WavPlayFill(next);
    if (!g_WaveParts.AnyQueued())
        WavPlayClose();
}

void WavPlayStop()
{
    AdcSetStatus(AdcStopping);
    if (g_waveOut.IsOpen())
        g_waveOut->reset();
    if (!g_WaveParts.AnyQueued())
        WavPlayClose();
}

void WavPlayClose()
{
    if (g_AdcStatus == AdcIdle) {
        ShowMessageBox(g_AdcWindow, "WavFileStopped a second time", "Information", 0);
        return;
    }
    g_waveOut.Close();
    AdcSetStatus(AdcIdle);
}

std::uint32_t WavPlayFrameCount()
{
    return g_waveOut.FrameCount();
}

void WavPlayRelease()
{
    if (g_waveOut.IsOpen())
        g_waveOut.Close();
}

void WavPlayResetPosition()
{
    g_waveOut.ResetPosition();
}
