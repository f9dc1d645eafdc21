// Window handles, message numbers and the message record shared by every
// thread of the program. Message numbers keep their documented values.
#pragma once
#include <cstdint>

namespace plat {

using WindowHandle = std::uint32_t;   // 0 is "no window"
using ThreadId = std::uint32_t;       // 0 is "no thread"
using WParam = std::uintptr_t;
using LParam = std::intptr_t;
using LResult = std::intptr_t;

constexpr std::uint32_t WM_NULL = 0x0000;
constexpr std::uint32_t WM_CREATE = 0x0001;
constexpr std::uint32_t WM_DESTROY = 0x0002;
constexpr std::uint32_t WM_CLOSE = 0x0010;
constexpr std::uint32_t WM_QUIT = 0x0012;
constexpr std::uint32_t WM_KEYDOWN = 0x0100;
constexpr std::uint32_t WM_COMMAND = 0x0111;
constexpr std::uint32_t WM_TIMER = 0x0113;
constexpr std::uint32_t WM_USER = 0x0400;

struct Message {
    WindowHandle window = 0;   // 0 for a thread message
    std::uint32_t id = 0;
    WParam wParam = 0;
    LParam lParam = 0;
};

} // namespace plat
