// Reads the sample data of the open WAV input file, and nothing after it:
// the data part ends where the header's data size says, so a chunk that
// follows it (a LIST chunk is common) is never taken for sound. When that
// size is 0 or runs past the end of the file (a recording that was cut off
// before its header was finished), the data run to the end of the file.
//
// Threads: the acquisition thread, while its WAV device runs.
#pragma once
#include "model/BinaryFile.h"
#include "model/WavHeader.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class WavDataReader {
public:
    // Takes the file and its header and goes to the start of the data plus
    // `skipBytes` (clipped to the end of the data). False when the file
    // cannot be positioned.
    bool Begin(BinaryFile& file, const WavHeader& header, std::uint64_t skipBytes = 0);
    // Back to the first byte of the data.
    bool Rewind();
    // Bytes read, at most what is left of the data; 0 at its end or on an error.
    std::size_t Read(void* buffer, std::size_t bytes);
    // Reads the next `bytes` of the data (fewer at its end) into the
    // reader's own buffer, unless it still holds some: the following Reads
    // take them from there first, so the data come out the same, with the
    // file's wait spent beforehand.
    void ReadAhead(std::size_t bytes);

private:
    bool SeekTo(std::uint64_t offset);
    std::size_t ReadFile(void* buffer, std::size_t bytes);

    BinaryFile* file_ = nullptr;
    std::uint64_t dataStart_ = 0;
    std::uint64_t dataEnd_ = 0;
    std::uint64_t position_ = 0;   // in the file: after what was read ahead
    std::vector<std::uint8_t> ahead_;
    std::size_t aheadTaken_ = 0;
};
