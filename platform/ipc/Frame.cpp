#include "platform/ipc/Frame.h"

#include <algorithm>
#include <array>
#include <limits>

namespace plat {

namespace {

using CountBytes = std::array<std::uint8_t, 4>;

// How much of a frame is read into the buffer at a time.
constexpr std::size_t kFramePart = 64 * 1024;

CountBytes encodeCount(std::uint32_t count)
{
    return {static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(count >> 8),
            static_cast<std::uint8_t>(count >> 16), static_cast<std::uint8_t>(count >> 24)};
}

std::uint32_t decodeCount(const CountBytes& bytes)
{
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16
        | std::uint32_t(bytes[3]) << 24;
}

} // namespace

bool writeFrame(UnixSocket& socket, std::span<const std::uint8_t> payload, const Deadline& deadline)
{
    if (payload.size() > std::numeric_limits<std::uint32_t>::max())
        return false;
    // One buffer, so the frame leaves in one write where it fits.
    const CountBytes count = encodeCount(static_cast<std::uint32_t>(payload.size()));
    FrameBytes frame(count.begin(), count.end());
    frame.insert(frame.end(), payload.begin(), payload.end());
    return socket.sendAll(frame.data(), frame.size(), deadline);
}

std::optional<FrameBytes> readFrame(UnixSocket& socket, std::size_t maxBytes, const Deadline& deadline)
{
    CountBytes count{};
    if (!socket.receiveAll(count.data(), count.size(), deadline))
        return std::nullopt;
    const std::uint32_t size = decodeCount(count);
    if (size > maxBytes)
        return std::nullopt;
    // The buffer grows with the bytes that came, never by the count alone: a
    // peer that announces a large frame and sends nothing holds no memory.
    FrameBytes payload;
    while (payload.size() < size) {
        const std::size_t had = payload.size();
        payload.resize(had + std::min<std::size_t>(size - had, kFramePart));
        if (!socket.receiveAll(payload.data() + had, payload.size() - had, deadline))
            return std::nullopt;
    }
    return payload;
}

std::optional<FrameBytes> readFrame(UnixSocket& socket, std::size_t maxBytes, const Deadline& firstByte,
                                    std::chrono::milliseconds whole)
{
    if (!socket.waitReadable(firstByte))
        return std::nullopt;
    return readFrame(socket, maxBytes, Deadline(whole));
}

} // namespace plat
