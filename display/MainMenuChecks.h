// The check marks of the main window's menu items, by command id, as the
// display's commands set and read them. Without a main window (tests of the
// display on its own) nothing is checked.
//
// Threads: GUI thread only.
#pragma once
#include <cstdint>
#include <optional>

void CheckMainMenuItem(std::uint32_t id, bool checked);
// The item's check mark; nothing without a main window.
std::optional<bool> MainMenuItemChecked(std::uint32_t id);
