#include "platform/audio/WaveError.h"

#include <cerrno>
#include <cstdlib>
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

} // namespace

WaveError waveErrorFromErrno(int error)
{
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
    for (const auto& [wave, text] : kTexts)
        if (waveErrorCode(wave) == code)
            return text;
    return "Unknown sound device error " + std::to_string(code) + ".";
}

} // namespace plat
