// DDE messages as they travel in frames (see platform/ipc/Frame.h) between a
// client's conversation and the service's: a packed header, then the name
// (topic or item), then the data. Decoding checks every length against the
// bytes received.
//
// Threads: plain functions on values; any thread.
#pragma once
#include "platform/dde/DdeTypes.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace plat {

enum class DdeWireKind : std::uint8_t {
    Connect = 1,   // name: the topic
    Request,       // name: the item
    Poke,
    Execute,
    AdviseStart,
    AdviseStop,
    AdviseData,    // service to client, unasked
    Reply,         // service to client: ok, and data for a request
};

struct DdeWireMessage {
    DdeWireKind kind = DdeWireKind::Reply;
    bool ok = false;
    std::uint32_t transaction = 0;
    std::uint32_t format = 0;
    std::string name;
    std::optional<DdeData> data;
};

#pragma pack(push, 1)
struct DdeWireHeader {
    std::uint32_t magic;
    std::uint8_t kind;
    std::uint8_t flags;          // bit 0 ok, bit 1 data present
    std::uint16_t nameBytes;
    std::uint32_t transaction;
    std::uint32_t format;
    std::uint32_t dataBytes;
};
#pragma pack(pop)
static_assert(sizeof(DdeWireHeader) == 20);

constexpr std::uint32_t kDdeMagic = 0x45444456;   // "VDDE"
constexpr std::size_t kDdeMaxNameBytes = 255;
constexpr std::size_t kDdeMaxDataBytes = 16u << 20;
constexpr std::size_t kDdeMaxMessageBytes = sizeof(DdeWireHeader) + kDdeMaxNameBytes + kDdeMaxDataBytes;

// Nothing when the name or the data is too long.
std::optional<std::vector<std::uint8_t>> encodeDdeMessage(const DdeWireMessage& message);
std::optional<DdeWireMessage> decodeDdeMessage(std::span<const std::uint8_t> bytes);

} // namespace plat
