// What the main window keeps of the detector's messages: the tick count
// at the start of the open file's first section (for the automatic new
// file), and the road of one click as a function that tests and benchmarks
// can run on a click of their own.
//
// Threads: GUI thread only.
#pragma once
#include <cstdint>
#include <memory>

class OldClick;

// tickCount() when the first section of the open file started.
extern std::uint32_t g_FileStartTick;

// The new-click handling of the main window: tests, numbers, lists, stores
// and shows a click of the current section (it takes the click over).
// False when the click was dropped (no section, or it failed a test).
bool StoreNewClick(std::unique_ptr<OldClick> click);
