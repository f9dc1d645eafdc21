/*
 * Copies records between memory and the click file in the very layout of their structs. Every
 * append ends in AppendRecord, which hands header and payload to the stream in a single call, so
 * they land together or not at all. The readers fill the caller's variable only after a complete
 * read. None of them looks at the record's kind, so the caller must pass an offset where a record
 * of the right kind begins.
 */
#include "model/ClickFileRecords.h"

#include <array>
#include <bit>

static_assert(std::endian::native == std::endian::little, "records are stored little-endian as they lie in memory");

namespace {

template <class Record>
std::span<const std::byte> Bytes(const Record& record)
{
    return std::as_bytes(std::span<const Record, 1>(&record, 1));
}

} // namespace

std::optional<std::uint64_t> AppendRecord(ClickFileStream& file, const ClickHeader& header,
                                          std::span<const std::byte> payload)
{
    const std::array<std::span<const std::byte>, 2> pieces{Bytes(header), payload};
    return file.append(pieces);
}

std::optional<std::uint64_t> AppendClickRecord(ClickFileStream& file, const ClickHeader& header,
                                               const std::int16_t* samples)
{
    // A frame is two 16-bit values: 100 samples make 400 bytes. With 0 samples a null pointer is
    // accepted and only the header is written.
    std::size_t bytes = std::size_t{4} * header.Samples;
    if (bytes > 0 && !samples)
        return std::nullopt;
    return AppendRecord(file, header, {reinterpret_cast<const std::byte*>(samples), bytes});
}

std::optional<std::uint64_t> AppendNoiseRecord(ClickFileStream& file, const ClickHeader& header)
{
    return AppendRecord(file, header);
}

std::optional<std::uint64_t> AppendGpsRecord(ClickFileStream& file, const GPSINFO& fix)
{
    ClickHeader header;
    header.Kind = static_cast<std::uint8_t>(RecordKind::Gps);
    return AppendRecord(file, header, Bytes(fix));
}

bool RewriteRecordHeader(ClickFileStream& file, std::uint64_t offset, const ClickHeader& header)
{
    return file.writeAt(offset, &header, sizeof header);
}

bool ReadRecordHeader(ClickFileStream& file, std::uint64_t offset, ClickHeader& header)
{
    ClickHeader read;
    if (!file.readExactAt(offset, &read, sizeof read))
        return false;
    header = read;
    return true;
}

bool ReadClickSamples(ClickFileStream& file, std::uint64_t offset, std::uint16_t n, std::vector<std::int16_t>& samples)
{
    // For n = 100 this is 200 values, read from 36 bytes past offset; a failed read leaves the
    // caller's vector as it was.
    std::vector<std::int16_t> read(std::size_t{2} * n);
    if (!file.readExactAt(offset + kRecordHeaderSize, read.data(), read.size() * sizeof(std::int16_t)))
        return false;
    samples = std::move(read);
    return true;
}

bool ReadGpsRecord(ClickFileStream& file, std::uint64_t offset, GPSINFO& fix)
{
    GPSINFO read;
    if (!file.readExactAt(offset + kRecordHeaderSize, &read, sizeof read))
        return false;
    fix = read;
    return true;
}
