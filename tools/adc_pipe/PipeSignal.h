// The known signal the stand-in pipe program writes: frame n holds two
// samples that differ in every frame and between the channels, so a lost
// byte or a swapped channel shows at once.
#pragma once
#include <cstdint>

inline std::int16_t PipeSignalSample(std::uint32_t frame, std::uint32_t channel)
{
    return static_cast<std::int16_t>(frame * 13u + channel * 5003u + 7u);
}
