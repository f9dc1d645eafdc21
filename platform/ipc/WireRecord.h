// Fixed-size records at the front of a message sent between processes:
// copied in and out byte by byte, since the records are packed and the
// bytes may sit at any alignment. Any thread.
#pragma once
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

namespace plat {

// The record at the start of bytes; none when bytes are shorter than it.
template <class Record>
std::optional<Record> readLeadingRecord(std::span<const std::uint8_t> bytes)
{
    static_assert(std::is_trivially_copyable_v<Record>);
    if (bytes.size() < sizeof(Record))
        return std::nullopt;
    Record record;
    std::memcpy(&record, bytes.data(), sizeof record);
    return record;
}

// The record's bytes followed by room for `extra` more bytes.
template <class Record>
std::vector<std::uint8_t> recordBytes(const Record& record, std::size_t extra = 0)
{
    static_assert(std::is_trivially_copyable_v<Record>);
    std::vector<std::uint8_t> bytes(sizeof record + extra);
    std::memcpy(bytes.data(), &record, sizeof record);
    return bytes;
}

} // namespace plat
