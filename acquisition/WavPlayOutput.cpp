/*
 * Limits the play position to what a card at the file's rate could have reached since open().
 * FramesDue() turns elapsed clock time into frames, position() caps the device's count with it,
 * and MsUntilDue() inverts it into a waiting time. open() must come first, because it sets the
 * start time and rate that the others use.
 */
#include "acquisition/WavPlayOutput.h"

#include "platform/core/Clock.h"

#include <algorithm>
#include <limits>

namespace {

// Frames due per millisecond are rate x PacePercent / 100000.
constexpr std::uint64_t PacePercent = 101;
constexpr std::uint64_t PerMsScale = 100 * 1000;

} // namespace

plat::WaveError WavPlayOutput::open(std::int32_t device, std::uint32_t rate, plat::WindowHandle window)
{
    openedMs_ = plat::clock().tickMs();
    rate_ = rate;
    return output_.open(device, rate, window);
}

std::uint64_t WavPlayOutput::FramesDue() const
{
    const std::uint64_t elapsed = plat::clock().tickMs() - openedMs_;
    // Multiplied before dividing, so the fraction is cut only once: 1 ms at 48000 gives 48 frames.
    return elapsed * rate_ * PacePercent / PerMsScale;
}

std::uint64_t WavPlayOutput::position() const
{
    return std::min(output_.position(), FramesDue());
}

std::uint32_t WavPlayOutput::MsUntilDue(std::uint64_t frames) const
{
    // Without a rate the division below would be by zero.
    if (rate_ == 0)
        return 0;
    // At 48000 this is 4848000: 4848 frames are due after exactly 100 ms, and 4849 round up to
    // 101.
    const std::uint64_t perMs = std::uint64_t{rate_} * PacePercent;
    // The first millisecond at which FramesDue() reaches `frames`.
    const std::uint64_t dueMs = (frames * PerMsScale + perMs - 1) / perMs;
    const std::uint64_t elapsed = plat::clock().tickMs() - openedMs_;
    const std::uint64_t wait = dueMs > elapsed ? dueMs - elapsed : 0;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(wait, std::numeric_limits<std::uint32_t>::max()));
}
