// Frames on a stream socket: a 32-bit little-endian byte count, then that
// many bytes. A reader names the largest frame it accepts, so a wrong or
// hostile count is refused before anything is read, and the buffer grows
// only with the bytes that arrive.
//
// Threads: as the socket used (one thread per socket at a time).
#pragma once
#include "platform/ipc/Deadline.h"
#include "platform/ipc/UnixSocket.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace plat {

using FrameBytes = std::vector<std::uint8_t>;

// Writes one frame; false when the peer is gone or the deadline passes.
bool writeFrame(UnixSocket& socket, std::span<const std::uint8_t> payload, const Deadline& deadline);

// Reads one frame of at most maxBytes; nothing on a larger count, a short
// stream, an error or the deadline.
std::optional<FrameBytes> readFrame(UnixSocket& socket, std::size_t maxBytes, const Deadline& deadline);
// The same for a peer that may stay quiet between frames: waits until
// firstByte for a frame to begin, and then gives the whole frame at most
// `whole` to come.
std::optional<FrameBytes> readFrame(UnixSocket& socket, std::size_t maxBytes, const Deadline& firstByte,
                                    std::chrono::milliseconds whole);

} // namespace plat
