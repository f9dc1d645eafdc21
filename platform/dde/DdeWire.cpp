/*
 * Turns a message into one flat run of bytes and back. No separators stand between the parts, so
 * the lengths in the header alone tell where the name ends and the data begins. Both directions
 * apply the same limits on name and data, and both give nothing instead of a partial result when a
 * check fails.
 */
#include "platform/dde/DdeWire.h"

#include "platform/ipc/WireRecord.h"

#include <cstring>

namespace plat {

namespace {

enum : std::uint8_t { FlagOk = 1, FlagData = 2 };

} // namespace

std::optional<std::vector<std::uint8_t>> encodeDdeMessage(const DdeWireMessage& message)
{
    const std::size_t dataBytes = message.data ? message.data->size() : 0;
    if (message.name.size() > kDdeMaxNameBytes || dataBytes > kDdeMaxDataBytes)
        return std::nullopt;
    DdeWireHeader header{};
    header.magic = kDdeMagic;
    header.kind = static_cast<std::uint8_t>(message.kind);
    // FlagData tells empty data from none: both have dataBytes 0, but only empty data sets the bit
    // and so is decoded as an empty vector.
    header.flags = static_cast<std::uint8_t>((message.ok ? FlagOk : 0) | (message.data ? FlagData : 0));
    header.nameBytes = static_cast<std::uint16_t>(message.name.size());
    header.transaction = message.transaction;
    header.format = message.format;
    header.dataBytes = static_cast<std::uint32_t>(dataBytes);

    std::vector<std::uint8_t> bytes = recordBytes(header, message.name.size() + dataBytes);
    std::memcpy(bytes.data() + sizeof header, message.name.data(), message.name.size());
    // Skipped for absent data, which must not be dereferenced, and for empty data, whose pointer
    // may be null.
    if (dataBytes > 0)
        std::memcpy(bytes.data() + sizeof header + message.name.size(), message.data->data(), dataBytes);
    return bytes;
}

std::optional<DdeWireMessage> decodeDdeMessage(std::span<const std::uint8_t> bytes)
{
    const std::optional<DdeWireHeader> leading = readLeadingRecord<DdeWireHeader>(bytes);
    if (!leading)
        return std::nullopt;
    const DdeWireHeader& header = *leading;
    const std::uint32_t magic = header.magic;
    const std::size_t nameBytes = header.nameBytes;
    const std::size_t dataBytes = header.dataBytes;
    const std::uint8_t kind = header.kind;
    const std::uint8_t flags = header.flags;
    // The total must match exactly: a 5-byte name with 10 bytes of data needs 35, and a longer or
    // shorter message is refused. The subspans and the cast to DdeWireKind below rely on these
    // checks; a kind added after Reply needs the upper bound moved.
    if (magic != kDdeMagic || kind < static_cast<std::uint8_t>(DdeWireKind::Connect)
        || kind > static_cast<std::uint8_t>(DdeWireKind::Reply) || nameBytes > kDdeMaxNameBytes
        || dataBytes > kDdeMaxDataBytes || bytes.size() != sizeof header + nameBytes + dataBytes
        || (dataBytes > 0 && !(flags & FlagData)))
        return std::nullopt;

    DdeWireMessage message;
    message.kind = static_cast<DdeWireKind>(kind);
    message.ok = (flags & FlagOk) != 0;
    message.transaction = header.transaction;
    message.format = header.format;
    const auto name = bytes.subspan(sizeof header, nameBytes);
    message.name.assign(name.begin(), name.end());
    if (flags & FlagData) {
        const auto data = bytes.subspan(sizeof header + nameBytes, dataBytes);
        message.data.emplace(data.begin(), data.end());
    }
    return message;
}

} // namespace plat
