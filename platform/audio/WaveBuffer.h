// A block of the caller's memory lent to a wave device: recorded into (input)
// or played from (output). The caller owns both the record and the memory.
//
// Threads: while the buffer is queued (from WaveInput::add / WaveOutput::write
// until its completion message arrives, or until reset()/close() returns) the
// device's own thread may write `data` (input) and `bytesRecorded`; the caller
// touches neither and keeps both alive. After that everything is the caller's
// again.
#pragma once
#include "platform/core/Message.h"

#include <cstdint>

namespace plat {

struct WaveBuffer {
    std::uint8_t* data = nullptr;     // e.g. one third of the circular buffer
    std::uint32_t length = 0;         // bytes; only whole 4-byte frames are used
    std::uint32_t bytesRecorded = 0;  // bytes recorded (input) or handed to the sound system (output)
    std::uintptr_t user = 0;          // the caller's own value, e.g. the index of the part
};

// The buffer a completion message (MM_WIM_DATA, MM_WOM_DONE) carries in lParam.
inline WaveBuffer* completedBuffer(LParam lParam) { return reinterpret_cast<WaveBuffer*>(lParam); }

} // namespace plat
