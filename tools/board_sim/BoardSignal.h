// The known signal of the simulated board libraries, the pipe stand-in's
// (PipeSignal.h): frame n of channel c. The 16-bit NI boards deliver it as
// it is; the 12-bit ComputerBoards board delivers its top 12 bits as an
// unsigned code, which the program turns into code - 2048.
#pragma once
#include "tools/adc_pipe/PipeSignal.h"

#include <cstdint>

inline std::uint16_t CbSignalCode(std::uint32_t frame, std::uint32_t channel)
{
    return static_cast<std::uint16_t>(static_cast<std::uint16_t>(PipeSignalSample(frame, channel)) >> 4);
}

// The sample the program makes of the code.
inline std::int16_t CbSignalSample(std::uint32_t frame, std::uint32_t channel)
{
    return static_cast<std::int16_t>(CbSignalCode(frame, channel) - 2048);
}
