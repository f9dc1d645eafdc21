// Private to platform_gui: Qt key codes to the program's key codes.
#pragma once
#include <cstdint>

namespace plat {

// The key code of a Qt key (Qt::Key value); 0 for keys the program has no code for.
std::uint32_t virtualKeyOf(int qtKey);

} // namespace plat
