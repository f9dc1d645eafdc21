// SIGTERM, SIGHUP and SIGINT (logout and shutdown, a closed terminal,
// Ctrl+C) taken into the GUI thread's loop. While a watch exists, the first
// of them posts a message to a window (wParam the signal's number); the
// handler itself only writes the number to a pipe that the toolkit's loop
// watches. From that first signal on the three have their default action
// again, so that a second one ends the program at once, whatever it is
// doing then.
//
// The pipe is closed on exec: programs the program starts inherit nothing
// of the watch (and a caught signal is back at its default in them).
//
// Threads: construct and destroy on the GUI thread; one watch at a time.
#pragma once
#include "platform/core/MessageCore.h"

#include <array>
#include <csignal>
#include <cstdint>
#include <memory>

namespace plat {

class EndSignalWatch {
public:
    static constexpr std::array<int, 3> Signals{SIGTERM, SIGHUP, SIGINT};

    EndSignalWatch(WindowHandle window, std::uint32_t message);
    // The three signals are handled again as they were before the watch.
    ~EndSignalWatch();
    EndSignalWatch(const EndSignalWatch&) = delete;
    EndSignalWatch& operator=(const EndSignalWatch&) = delete;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace plat
