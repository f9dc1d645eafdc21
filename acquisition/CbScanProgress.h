// Where the ComputerBoards background scan stands: the board fills its
// memory of 12288 samples (channels 0 and 1 interleaved) round and round and
// reports the index of the last sample it completed; the program copies
// whole chunks of 2048 samples out of it, in order, once more than a chunk
// beyond what it copied has completed.
//
// The counts of completed and copied samples are kept in 64 bits, so the
// test of a waiting chunk holds across 2^32 samples (13.5 hours at 44.1 kHz)
// and the frame counter, the 32-bit count of copied frames, only grows (and
// wraps as an unsigned count does).
//
// Threads: a plain value (the acquisition thread's).
#pragma once
#include <cstdint>

class CbScanProgress {
public:
    static constexpr std::uint32_t BoardSamples = 12288;
    static constexpr std::uint32_t ChunkSamples = 2048;

    // A scan that starts at sample `samplesBefore` (0 for a new scan).
    explicit CbScanProgress(std::uint64_t samplesBefore = 0);

    // The board's index of its last completed sample now (0..12287): the
    // samples completed since the last report count, a wrap of the memory
    // included.
    void Completed(std::uint32_t index);
    // More than a whole chunk waits beyond the samples copied.
    bool ChunkWaiting() const { return total_ - done_ > ChunkSamples; }
    // The board index where the next chunk starts; the chunk counts as copied.
    std::uint32_t TakeChunk();
    // Frames copied: the frame counter of device 3.
    std::uint32_t FrameCount() const { return static_cast<std::uint32_t>(done_ / 2); }

private:
    std::uint64_t total_;
    std::uint64_t done_;
    std::uint32_t lastIndex_;
    std::uint32_t readIndex_;
};
