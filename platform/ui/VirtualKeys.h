// Key codes of WM_KEYDOWN / WM_KEYUP (wParam), with their usual numbers.
// Letters and digits are their upper-case ASCII codes.
#pragma once
#include <cstdint>

namespace plat {

constexpr std::uint32_t WM_KEYUP = 0x0101;

enum : std::uint32_t {
    VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11, VK_MENU = 0x12,
    VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24,
    VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_INSERT = 0x2D, VK_DELETE = 0x2E,
    VK_F1 = 0x70,   // F2..F12 follow
};

// lParam of a key message: the repeat count in the low word; bit 30 set
// when the key was already down (auto-repeat); bit 31 set for WM_KEYUP.
constexpr std::uint32_t KeyWasDown = 1u << 30;
constexpr std::uint32_t KeyReleased = 1u << 31;

} // namespace plat
