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

// While a hold exists on the GUI thread, the program's posted messages wait:
// code that lets the toolkit handle its window events inside a busy
// operation (to get a window on screen) runs none of the program's handlers.
class MessagePumpHold {
public:
    MessagePumpHold();
    ~MessagePumpHold();
    MessagePumpHold(const MessagePumpHold&) = delete;
    MessagePumpHold& operator=(const MessagePumpHold&) = delete;
};
// GUI thread: true when a hold exists; the pump is then run when the last
// hold ends instead of now.
bool deferPumpWhileHeld(std::function<void()> pump);

} // namespace plat
