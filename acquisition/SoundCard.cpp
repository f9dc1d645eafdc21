/*
 * Runs sound card input by handing buffer parts to the wave device and queuing each again when its
 * message comes back. Start queues the parts and then starts the device; stop asks for them back,
 * and the last one returned closes it. g_AdcStatus decides what a returned part leads to, and
 * g_WaveParts.queued tells which parts the device holds.
 */
#include "acquisition/SoundCard.h"

#include "acquisition/AdcSettings.h"
#include "acquisition/AdcStatus.h"
#include "acquisition/ShowMessageBox.h"
#include "acquisition/WaveDeviceRun.h"
#include "platform/audio/WaveInput.h"

namespace {

WaveDeviceRun<plat::WaveInput> g_waveIn;

// Needs an open device. The flag is set only if the device took the part, so a stop does not wait
// for one it refused.
bool Queue(int part)
{
    g_WaveParts.queued[part] = g_waveIn->add(g_WaveParts.headers[part]) == plat::WaveError::None;
    return g_WaveParts.queued[part];
}

} // namespace

void SoundCardStart()
{
    const AdcRunSettings& settings = g_AdcSettings;
    const std::uint32_t rate = settings.format.samplesPerSec;
    // Always two channels of 16 bits, whatever channel count the format
    // block still holds: that is the frame layout of the buffer.
    if (!AdcAllocBuffer(settings.device.bufferSeconds, rate, 2))
        return;
    AdcSetStatus(AdcStarting);
    const std::uint32_t device = settings.device.deviceNumber;
    plat::WaveError error = g_waveIn.Open().open(static_cast<std::int32_t>(device), rate, g_AdcWindow);
    // The parts are queued before the start; the first refusal ends the loop and skips the start.
    for (int i = 0; i < WaveParts::Count && error == plat::WaveError::None; ++i)
        if (!Queue(i))
            error = plat::WaveError::Failed;
    if (error == plat::WaveError::None)
        error = g_waveIn->start();
    if (error != plat::WaveError::None) {
        AdcPostError(plat::waveErrorCode(error), 1);
        g_waveIn.Close();
        AdcSetStatus(AdcIdle);
        return;
    }
    AdcSetStatus(AdcRunning);
}

void SoundCardStop()
{
    // Set before the reset, so that parts coming back are not queued again.
    AdcSetStatus(AdcStopping);
    if (g_waveIn.IsOpen()) {
        g_waveIn->stop();
        g_waveIn->reset();
    }
    // The parts come back as messages; with none out, close now.
    if (!g_WaveParts.AnyQueued())
        SoundCardClose();
}

void SoundCardClose()
{
    // Idle means there is no run left to close, so a second call only reports that.
    if (g_AdcStatus == AdcIdle) {
        ShowMessageBox(g_AdcWindow, "Sound Card stopped a second time", "Information", 0);
        return;
    }
    g_waveIn.Close();
    AdcSetStatus(AdcIdle);
}

void SoundCardBufferDone(plat::WParam device, plat::LParam buffer)
{
    const int part = g_waveIn.PartOf(device, buffer);
    // A negative part means the message matches no part of this run, so it is dropped.
    if (part < 0)
        return;
    g_WaveParts.queued[part] = false;
    if (g_AdcStatus == AdcStopping) {
        if (!g_WaveParts.AnyQueued())
            SoundCardClose();
        return;
    }
    // Nothing is queued once idle, because Queue needs an open device.
    if (g_AdcStatus != AdcIdle)
        Queue(part);
}

std::uint32_t SoundCardFrameCount()
{
    return g_waveIn.FrameCount();
}

std::size_t SoundCardPartsAtDevice()
{
    return g_waveIn.IsOpen() ? g_waveIn->queued() : 0;
}

void SoundCardRelease()
{
    // Unlike SoundCardClose, this leaves the status alone and shows no box.
    if (g_waveIn.IsOpen())
        g_waveIn.Close();
}

void SoundCardResetPosition()
{
    g_waveIn.ResetPosition();
}
