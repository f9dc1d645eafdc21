// Private to platform_gui: the GUI thread and running code on it.
//
// Threads: any thread.
#pragma once
#include <functional>

namespace plat {

// True on the thread that runs the Qt application (false before it exists).
bool isGuiThread();
// Queues the function to run on the GUI thread's event loop; returns at once.
void runOnGuiThread(std::function<void()> function);

} // namespace plat
