/*
 * Turns requests and replies into flat bytes and back. Encoding fills a zeroed packed record and,
 * for a request, appends the two names; decoding reads the leading record, checks it and the total
 * length, and only then builds a value. Input that fails a check gives nothing, so a caller does
 * not see a half-filled request or reply.
 */
#include "platform/ipc/IpcProtocol.h"

#include "platform/ipc/WireRecord.h"

namespace plat {

namespace {

// Relies on the kinds being consecutive: 1 to 3 pass, 0 and 4 do not. A kind added after Send
// needs this bound moved, or decodeRequest() turns it away.
bool knownKind(std::uint8_t kind)
{
    return kind >= std::uint8_t(IpcRequestKind::Find) && kind <= std::uint8_t(IpcRequestKind::Send);
}

bool knownStatus(std::uint8_t status)
{
    return status <= std::uint8_t(IpcStatus::Refused);
}

} // namespace

std::optional<std::vector<std::uint8_t>> encodeRequest(const IpcRequest& request)
{
    // Must come before the casts below: a length of at most 1024 fits the 16-bit header fields,
    // while a longer one could be cut short.
    if (request.className.size() > kIpcMaxNameBytes || request.title.size() > kIpcMaxNameBytes)
        return std::nullopt;
    IpcRequestHeader header{};
    header.magic = kIpcMagic;
    header.version = kIpcVersion;
    header.kind = std::uint8_t(request.kind);
    header.window = request.window;
    header.message = request.message;
    header.wParam = request.wParam;
    header.lParam = request.lParam;
    header.classBytes = static_cast<std::uint16_t>(request.className.size());
    header.titleBytes = static_cast<std::uint16_t>(request.title.size());

    std::vector<std::uint8_t> bytes = recordBytes(header);
    bytes.insert(bytes.end(), request.className.begin(), request.className.end());
    bytes.insert(bytes.end(), request.title.begin(), request.title.end());
    return bytes;
}

std::optional<IpcRequest> decodeRequest(std::span<const std::uint8_t> bytes)
{
    const std::optional<IpcRequestHeader> leading = readLeadingRecord<IpcRequestHeader>(bytes);
    if (!leading)
        return std::nullopt;
    const IpcRequestHeader& header = *leading;
    const std::size_t classBytes = header.classBytes;
    const std::size_t titleBytes = header.titleBytes;
    // The size must match exactly, so surplus bytes are refused as well as missing ones. A class
    // name of 3 bytes and a title of 5 need 36 + 3 + 5 = 44 bytes.
    if (header.magic != kIpcMagic || header.version != kIpcVersion || !knownKind(header.kind)
        || classBytes > kIpcMaxNameBytes || titleBytes > kIpcMaxNameBytes
        || bytes.size() != sizeof header + classBytes + titleBytes)
        return std::nullopt;

    IpcRequest request;
    request.kind = IpcRequestKind(header.kind);
    request.window = header.window;
    request.message = header.message;
    request.wParam = header.wParam;
    request.lParam = header.lParam;
    // The exact size checked above keeps these ranges inside the received bytes; the title is
    // whatever follows the class name.
    const auto names = bytes.subspan(sizeof header);
    request.className.assign(names.begin(), names.begin() + classBytes);
    request.title.assign(names.begin() + classBytes, names.end());
    return request;
}

std::vector<std::uint8_t> encodeReply(const IpcReply& reply)
{
    IpcReplyRecord record{};
    record.magic = kIpcMagic;
    record.status = std::uint8_t(reply.status);
    record.window = reply.window;
    record.result = reply.result;
    return recordBytes(record);
}

std::optional<IpcReply> decodeReply(std::span<const std::uint8_t> bytes)
{
    const std::optional<IpcReplyRecord> record = readLeadingRecord<IpcReplyRecord>(bytes);
    if (!record || bytes.size() != sizeof(IpcReplyRecord))
        return std::nullopt;
    if (record->magic != kIpcMagic || !knownStatus(record->status))
        return std::nullopt;
    return IpcReply{IpcStatus(record->status), record->window, record->result};
}

} // namespace plat
