// The string table: the status-bar hint of each menu item and tool-bar button,
// under the item's command id.
//
// Threads: constant data, any thread.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace res {

// The string of that id, or none.
std::optional<std::string_view> LoadString(std::uint32_t id);

} // namespace res
