// The check marks of the main window's menu items, by command id, as the
// display's commands set and read them, and commands posted to the main
// window, which routes them as its menu's. Without a main window (tests of
// the display on its own) nothing is checked and nothing posted.
//
// Threads: GUI thread only.
#pragma once
#include <cstdint>
#include <optional>

void CheckMainMenuItem(std::uint32_t id, bool checked);
// The item's check mark; nothing without a main window.
std::optional<bool> MainMenuItemChecked(std::uint32_t id);
void PostMainWindowCommand(std::uint32_t id);
