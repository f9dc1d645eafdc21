// Message numbers by name, agreed between processes without talking: the
// number is worked out from the name alone, so every process that registers
// "DetectorStatusMessage" gets the same number, run after run.
//
// Numbers lie in 0xC000..0xFFFF. Names compare without regard to ASCII case.
// Within one process two different names never share a number: a name whose
// number is already taken by another takes the next free one (wrapping within
// the range). Such a moved number depends on the order in which the names
// were registered, so two processes agree on it only if they register the
// colliding names in the same order; the names the program uses do not
// collide.
//
// Threads: any thread.
#pragma once
#include <cstdint>
#include <string>

namespace plat {

constexpr std::uint32_t kFirstRegisteredMessage = 0xC000;
constexpr std::uint32_t kLastRegisteredMessage = 0xFFFF;

// The number for the name; 0 for an empty name, or when the range is full.
std::uint32_t registerWindowMessage(const std::string& name);

} // namespace plat
