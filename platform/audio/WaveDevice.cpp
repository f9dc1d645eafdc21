/*
 * Guards a WaveStream that exists only while the device is open: without one, actions are refused
 * with InvalidHandle, and position, queue size and handle read as zero.
 */
#include "platform/audio/WaveDevice.h"

#include "platform/audio/WaveStream.h"

namespace plat {

WaveDevice::WaveDevice(AudioDirection direction) : direction_(direction) {}

// Defined here because destroying the stream needs the complete WaveStream type.
WaveDevice::~WaveDevice() = default;

WaveError WaveDevice::open(std::int32_t device, std::uint32_t sampleRate, WindowHandle window)
{
    if (stream_)
        return WaveError::InvalidHandle;
    return WaveStream::open(direction_, device, sampleRate, window, stream_);
}

WaveError WaveDevice::reset()
{
    if (!stream_)
        return WaveError::InvalidHandle;
    stream_->reset();
    return WaveError::None;
}

WaveError WaveDevice::close()
{
    if (!stream_)
        return WaveError::InvalidHandle;
    // Destroys the stream, unlike stream_->reset() above: its destructor returns the queued
    // buffers, ends the thread and then closes the PCM.
    stream_.reset();
    return WaveError::None;
}

bool WaveDevice::isOpen() const { return stream_ != nullptr; }

std::uint64_t WaveDevice::position() const { return stream_ ? stream_->position() : 0; }

std::size_t WaveDevice::queued() const { return stream_ ? stream_->queued() : 0; }

WParam WaveDevice::handle() const { return stream_ ? stream_->handle() : 0; }

WaveError WaveDevice::queue(WaveBuffer& buffer)
{
    return stream_ ? stream_->queue(buffer) : WaveError::InvalidHandle;
}

} // namespace plat
