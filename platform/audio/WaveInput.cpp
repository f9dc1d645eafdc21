/*
 * Starts and stops capture through the stream; both calls return only after the device thread has
 * handled the request.
 */
#include "platform/audio/WaveInput.h"

#include "platform/audio/WaveStream.h"

namespace plat {

WaveError WaveInput::start()
{
    if (!stream())
        return WaveError::InvalidHandle;
    stream()->start();
    return WaveError::None;
}

WaveError WaveInput::stop()
{
    if (!stream())
        return WaveError::InvalidHandle;
    stream()->stop();
    return WaveError::None;
}

} // namespace plat
