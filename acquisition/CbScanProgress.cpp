/*
 * Unrolls the board's circular index into a running total, against which copied chunks are
 * counted.
 */
#include "acquisition/CbScanProgress.h"

CbScanProgress::CbScanProgress(std::uint64_t samplesBefore)
    : total_(samplesBefore),
      done_(samplesBefore),
      lastIndex_(static_cast<std::uint32_t>(samplesBefore % BoardSamples)),
      readIndex_(lastIndex_)
{
}

void CbScanProgress::Completed(std::uint32_t index)
{
    // Going from 12200 to 100 wraps below zero; the lap added makes it 188. Reports must come less
    // than a lap apart.
    std::uint32_t added = index - lastIndex_;
    if (index < lastIndex_)
        added += BoardSamples;
    total_ += added;
    lastIndex_ = index;
}

std::uint32_t CbScanProgress::TakeChunk()
{
    const std::uint32_t first = readIndex_;
    done_ += ChunkSamples;
    readIndex_ += ChunkSamples;
    // One subtraction is enough: 10240 + 2048 becomes 0.
    if (readIndex_ >= BoardSamples)
        readIndex_ -= BoardSamples;
    return first;
}
