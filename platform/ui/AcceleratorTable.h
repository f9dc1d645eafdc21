// Keyboard accelerators as a data table: a key combination in portable text
// ("Ctrl+O", "Alt+F4", "F5") and the command id it chooses.
//
// Threads: plain data, read on the GUI thread by Frame::setAccelerators.
#pragma once
#include <cstdint>
#include <span>

namespace plat {

struct Accelerator {
    const char* keys = "";
    std::uint32_t id = 0;
};

using AcceleratorTable = std::span<const Accelerator>;

} // namespace plat
