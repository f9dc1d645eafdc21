// Frames on a stream socket: a 32-bit little-endian byte count, then that
// many bytes. A reader names the largest frame it accepts, so a wrong or
// hostile count is refused before anything is allocated or read.
//
// Threads: as the socket used (one thread per socket at a time).
#pragma once
#include "platform/ipc/Deadline.h"
#include "platform/ipc/UnixSocket.h"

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

} // namespace plat
