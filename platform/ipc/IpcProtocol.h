// The requests one process makes of another's message listener, and the
// replies, as they travel in frames (see Frame.h). Only the message number
// and the two integers cross; pointers and payloads never do.
//
// A request is a packed header followed by the class name and then the title
// (lengths in the header; both empty except for Find). A reply is one packed
// record. Decoding checks every length against the bytes received.
//
// Threads: plain functions on values; any thread.
#pragma once
#include "platform/core/Message.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace plat {

enum class IpcRequestKind : std::uint8_t { Find = 1, Post = 2, Send = 3 };

enum class IpcStatus : std::uint8_t {
    Ok = 0,
    NoWindow = 1,     // no window matched, or the window is gone
    BadRequest = 2,   // the request could not be read
    Refused = 3,      // the message is not one this process takes from others (RemoteAccess.h)
};

struct IpcRequest {
    IpcRequestKind kind = IpcRequestKind::Find;
    WindowHandle window = 0;       // Post, Send
    std::uint32_t message = 0;     // Post, Send
    std::uint64_t wParam = 0;
    std::int64_t lParam = 0;
    std::string className;         // Find
    std::string title;             // Find
};

struct IpcReply {
    IpcStatus status = IpcStatus::BadRequest;
    WindowHandle window = 0;       // Find: the window found
    std::int64_t result = 0;       // Send: the handler's result
};

#pragma pack(push, 1)
struct IpcRequestHeader {
    std::uint32_t magic;
    std::uint16_t version;
    std::uint8_t kind;
    std::uint8_t reserved;
    std::uint32_t window;
    std::uint32_t message;
    std::uint64_t wParam;
    std::int64_t lParam;
    std::uint16_t classBytes;
    std::uint16_t titleBytes;
};
struct IpcReplyRecord {
    std::uint32_t magic;
    std::uint8_t status;
    std::uint8_t reserved[3];
    std::uint32_t window;
    std::int64_t result;
};
#pragma pack(pop)
static_assert(sizeof(IpcRequestHeader) == 36);
static_assert(sizeof(IpcReplyRecord) == 20);

constexpr std::uint32_t kIpcMagic = 0x43504956;   // "VIPC"
constexpr std::uint16_t kIpcVersion = 1;
// Longest class name or title a request carries.
constexpr std::size_t kIpcMaxNameBytes = 1024;
constexpr std::size_t kIpcMaxRequestBytes = sizeof(IpcRequestHeader) + 2 * kIpcMaxNameBytes;

// Nothing when a name is longer than kIpcMaxNameBytes.
std::optional<std::vector<std::uint8_t>> encodeRequest(const IpcRequest& request);
std::optional<IpcRequest> decodeRequest(std::span<const std::uint8_t> bytes);

std::vector<std::uint8_t> encodeReply(const IpcReply& reply);
std::optional<IpcReply> decodeReply(std::span<const std::uint8_t> bytes);

} // namespace plat
