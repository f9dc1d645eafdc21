/*
 * Serves a bounded range of a file through a one-block buffer filled in advance. Begin fixes the
 * range and must succeed before reading. Read empties the buffer first and then goes to the file,
 * while each seek discards the buffer.
 */
#include "acquisition/WavDataReader.h"

#include <algorithm>
#include <cstring>

bool WavDataReader::Begin(BinaryFile& file, const WavHeader& header, std::uint64_t skipBytes)
{
    file_ = &file;
    dataStart_ = header.dataOffset;
    const std::int64_t size = file.size();
    const std::uint64_t fileEnd = size > 0 ? static_cast<std::uint64_t>(size) : 0;
    const std::uint64_t dataSize = header.dataSize;
    // Data at 44 with a stated size of 1000 in an 800-byte file end at 800.
    dataEnd_ = dataSize == 0 || dataStart_ + dataSize > fileEnd ? fileEnd : dataStart_ + dataSize;
    // A data offset beyond the file's end gives an empty range, not an end before the start.
    dataEnd_ = std::max(dataEnd_, dataStart_);
    return SeekTo(std::min(dataStart_ + skipBytes, dataEnd_));
}

bool WavDataReader::Rewind()
{
    return SeekTo(dataStart_);
}

std::size_t WavDataReader::Read(void* buffer, std::size_t bytes)
{
    const std::size_t held = std::min(bytes, ahead_.size() - aheadTaken_);
    if (held > 0)
        std::memcpy(buffer, ahead_.data() + aheadTaken_, held);
    aheadTaken_ += held;
    if (held == bytes)
        return held;
    return held + ReadFile(static_cast<std::uint8_t*>(buffer) + held, bytes - held);
}

void WavDataReader::ReadAhead(std::size_t bytes)
{
    // position_ is already past the held bytes, so overwriting them would lose them from the
    // stream.
    if (aheadTaken_ < ahead_.size())
        return;
    ahead_.resize(bytes);
    // Shrinks to what arrived, so Read never hands out the unfilled rest.
    ahead_.resize(ReadFile(ahead_.data(), bytes));
    aheadTaken_ = 0;
}

std::size_t WavDataReader::ReadFile(void* buffer, std::size_t bytes)
{
    if (!file_ || position_ >= dataEnd_)
        return 0;
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(bytes, dataEnd_ - position_));
    const std::size_t got = file_->read(buffer, wanted);
    position_ += got;
    return got;
}

bool WavDataReader::SeekTo(std::uint64_t offset)
{
    // Held bytes belong to the old position and must not precede data from the new one.
    ahead_.clear();
    aheadTaken_ = 0;
    if (!file_ || file_->seek(static_cast<std::int64_t>(offset)) < 0)
        return false;
    position_ = offset;
    return true;
}
