// The block a caller of AdcMsgQuery owns and hands over with the query (the
// detection thread keeps one for a whole program run). The acquisition
// thread writes frameCount and reads framesConsumed inside the query, while
// the caller waits in its send; both are atomic all the same, since the
// block is shared between the two threads.
#pragma once
#include <atomic>
#include <cstdint>

struct AdcQueryBlock {
    std::atomic<std::uint32_t> frameCount{0};      // written by the query: the device's frame counter
    std::atomic<std::uint32_t> framesConsumed{0};  // written by the caller: frames it has consumed so far
};
