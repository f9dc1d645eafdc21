/*
 * Maps errno values to the fixed codes and codes to user texts, adding detail from the latest
 * failed open. noteWaveOpen stores that detail in one process-wide record, which waveErrorText
 * uses only while the code matches. A later open of any wave device therefore replaces or clears
 * it.
 */
#include "platform/audio/WaveError.h"

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace plat {
namespace {

constexpr std::pair<int, WaveError> kFromErrno[] = {
    {ENOENT, WaveError::BadDevice},
    {ENXIO, WaveError::BadDevice},
    {ENODEV, WaveError::NoDriver},
    {ESHUTDOWN, WaveError::NoDriver},
    {EBUSY, WaveError::Busy},
    {EAGAIN, WaveError::Busy},
    {ENOMEM, WaveError::NoMemory},
    {EINVAL, WaveError::InvalidParameter},
    {EBADFD, WaveError::InvalidHandle},
};

// Each text ends in a full stop, which waveErrorText overwrites when it appends the detail.
constexpr std::pair<WaveError, const char*> kTexts[] = {
    {WaveError::None, "The sound device reported no error."},
    {WaveError::Failed, "The sound system reported an unspecified error."},
    {WaveError::BadDevice, "There is no sound device with this number or name."},
    {WaveError::Busy, "The sound device is in use by another program."},
    {WaveError::InvalidHandle, "The sound device is not open."},
    {WaveError::NoDriver, "The sound device is no longer present."},
    {WaveError::NoMemory, "There is not enough memory for the sound device."},
    {WaveError::InvalidParameter, "The sound device was given an invalid parameter."},
    {WaveError::BadFormat, "The sound device cannot record or play 2 channels of 16 bits at this sample rate."},
    {WaveError::StillQueued, "The buffer is still queued on the sound device."},
};

// The latest failed open: its code and what names the device and the reason.
struct OpenFailure {
    std::uint32_t code = 0;
    std::string detail;
};

std::mutex g_failureMutex;
OpenFailure g_failure;

std::string baseText(std::uint32_t code)
{
    for (const auto& [wave, text] : kTexts)
        if (waveErrorCode(wave) == code)
            return text;
    return "Unknown sound device error " + std::to_string(code) + ".";
}

} // namespace

WaveError waveErrorFromErrno(int error)
{
    // ALSA returns negated errno values, so -EBUSY and EBUSY both give Busy.
    const int code = std::abs(error);
    if (code == 0)
        return WaveError::None;
    for (const auto& [value, wave] : kFromErrno)
        if (value == code)
            return wave;
    return WaveError::Failed;
}

std::string waveErrorText(std::uint32_t code)
{
    std::string text = baseText(code);
    std::lock_guard lock(g_failureMutex);
    // Code 0 is also the record's empty state, so it never takes a detail. With Busy noted for
    // "hw:0", the text ends: by another program: "hw:0" (ALSA: Device or resource busy).
    if (code != 0 && code == g_failure.code && !g_failure.detail.empty()) {
        // "There is no sound device ...: "name" (ALSA: reason)." in place of the full stop.
        text.back() = ':';
        text += ' ' + g_failure.detail + '.';
    }
    return text;
}

void noteWaveOpen(WaveError error, const std::string& detail)
{
    std::lock_guard lock(g_failureMutex);
    // A success stores an empty record, so an old failure's device isn't named for a later error
    // with the same code.
    g_failure = error == WaveError::None ? OpenFailure{} : OpenFailure{waveErrorCode(error), detail};
}

} // namespace plat
