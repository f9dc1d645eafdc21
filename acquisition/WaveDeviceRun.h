// The wave device of a sound-card run (input or output) with its frame
// counter: open while the run lasts, closed together with the buffers it
// worked in. The count of the last position read stays for queries after
// the run.
//
// Threads: the acquisition thread.
#pragma once
#include "acquisition/FrameCounter.h"
#include "acquisition/WaveParts.h"
#include "platform/core/Message.h"

#include <memory>

template <class Device>
class WaveDeviceRun {
public:
    Device& Open()
    {
        device_ = std::make_unique<Device>();
        return *device_;
    }
    Device* operator->() const { return device_.get(); }
    bool IsOpen() const { return device_ != nullptr; }

    // The part of this device that a completion message names, or -1 for a
    // message of a device already closed or a buffer that is not a part.
    int PartOf(plat::WParam device, plat::LParam buffer) const
    {
        return device_ && device == device_->handle() ? g_WaveParts.Index(buffer) : -1;
    }

    // Closes the device (the parts come back first) and frees the buffers.
    void Close()
    {
        if (device_) {
            FrameCount();
            device_->close();
        }
        device_.reset();
        AdcFreeBuffer();
    }

    std::uint32_t FrameCount()
    {
        if (device_)
            lastCount_ = counter_.Update(static_cast<std::uint32_t>(device_->position()));
        return lastCount_;
    }

    void ResetPosition()
    {
        counter_.Reset();
        lastCount_ = 0;
    }

private:
    std::unique_ptr<Device> device_;
    FrameCounter counter_;
    std::uint32_t lastCount_ = 0;
};
