// The message core: windows addressed by integer handles, each owned by the
// thread that created it; posted messages queued FIFO per receiving thread;
// sent messages that block the sender until the owning thread has handled
// them; thread messages; timers by id per window; message loops.
//
// Threads: every function here may be called from any thread. A handler runs
// on the thread that owns its window. A thread blocked in sendMessage(), in
// waitFor() or in Thread::join() still handles messages *sent* to it (posted
// ones wait for its loop), so two threads that send to each other never
// deadlock.
#pragma once
#include "platform/core/Message.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace plat {

// Frees the payload of a posted message when the message is dropped (its
// window is gone, or its thread's queue is discarded). When the message is
// delivered the handler owns the payload and the deleter is not called.
using PayloadDeleter = std::function<void()>;

// Sees a message before it is dispatched; returns true to swallow it (the
// filter then owns its payload).
using MessageFilter = std::function<bool(const Message&)>;

// Base of everything that receives messages. create() binds the window to the
// calling thread and hands WM_CREATE to the handler; destroy() hands it
// WM_DESTROY (when called on the owning thread) and unregisters it; the
// destructor unregisters it silently. Once unregistered, posts to its handle
// drop (freeing their payloads), waiting posts are freed, its timers stop and
// sends return 0. A window is destroyed by its own thread, or when that
// thread ends.
class MessageWindow {
public:
    MessageWindow();
    virtual ~MessageWindow();
    MessageWindow(const MessageWindow&) = delete;
    MessageWindow& operator=(const MessageWindow&) = delete;

    WindowHandle create(const std::string& title = {}, const std::string& className = {});
    void destroy();
    WindowHandle handle() const { return handle_; }
    ThreadId thread() const;

    // Called on the owning thread for every message to this window,
    // including WM_TIMER (wParam the timer id).
    virtual LResult handleMessage(std::uint32_t id, WParam wParam, LParam lParam) = 0;

private:
    WindowHandle handle_ = 0;
};

// Identity of the calling thread within the message core (created on first use).
ThreadId currentThread();

bool isWindow(WindowHandle window);
ThreadId windowThread(WindowHandle window);
std::string windowTitle(WindowHandle window);
void setWindowTitle(WindowHandle window, const std::string& title);

// Finds a window of this process by class and/or title (an empty string
// matches any); 0 when none. Across processes see platform/ipc.
WindowHandle findWindow(const std::string& className, const std::string& title);

// Queues a message for the window's thread. Returns false, and frees the
// payload, when the window does not exist.
bool postMessage(WindowHandle window, std::uint32_t id, WParam wParam = 0, LParam lParam = 0,
                 PayloadDeleter freePayload = {});

// Queues a message with no window for a thread (seen by getMessage()).
bool postThreadMessage(ThreadId thread, std::uint32_t id, WParam wParam = 0, LParam lParam = 0,
                       PayloadDeleter freePayload = {});

// Handles the message on the window's thread and returns the handler's
// result; 0 when the window does not exist. On the owning thread it calls
// the handler directly.
LResult sendMessage(WindowHandle window, std::uint32_t id, WParam wParam = 0, LParam lParam = 0);

// Waits for the next posted message of the calling thread, handling sent
// messages and due timers meanwhile. Returns false for WM_QUIT.
bool getMessage(Message& out);
// Takes the next posted message if there is one (handles sent messages first).
bool peekMessage(Message& out);
// Hands a message to its window's handler (thread messages go nowhere). A
// message just taken by getMessage()/peekMessage() whose window has gone
// meanwhile, or a thread message, has its payload freed here.
LResult dispatchMessage(const Message& message);
void postQuitMessage(int exitCode);

// The worker threads' loop: getMessage/dispatch until WM_QUIT; returns its code.
// The optional filter sees every message first and returns true to swallow it.
int runMessageLoop(const MessageFilter& filter = {});

// Handles every message already waiting for the calling thread, then returns.
// Messages posted meanwhile wait for the next call (the waker says when).
void pumpWaitingMessages();
// The same, with a filter that sees each message first (thread messages too).
void pumpWaitingMessages(const MessageFilter& filter);
// One turn of the same: it stops early once it has handled `most` messages
// or spent `slice` of real time (it handles at least one), so that a loop
// that shares the thread with other events gets its turn however fast
// other threads post. True when it stopped early with messages left: they
// do not wake the thread again, the caller takes another turn for them.
bool pumpWaitingMessages(const MessageFilter& filter, std::size_t most, std::chrono::nanoseconds slice);

// Handles sent messages (only) until the predicate holds or the timeout runs
// out; true when the predicate holds. Used by Thread::join and by code that
// must wait without running its own posted messages. The timeout is real
// time (not the core's clock). Whoever makes the predicate true should call
// wakeThread() for the waiter; otherwise it is re-checked every 10 ms.
bool waitFor(const std::function<bool()>& done,
             std::chrono::milliseconds timeout = std::chrono::milliseconds::max());
// Makes a thread blocked in waitFor() re-check its predicate now.
void wakeThread(ThreadId thread);

// Timers: WM_TIMER with wParam = id is posted to the window every interval on
// the core's clock (see Clock.h). Setting an existing id restarts it. At most
// one WM_TIMER per timer waits in a queue at any time; killTimer() also
// removes the one waiting. With the system clock timers fire in real time;
// with a ManualClock when it is advanced.
bool setTimer(WindowHandle window, std::uint32_t id, std::uint32_t intervalMs);
bool killTimer(WindowHandle window, std::uint32_t id);

// A thread of the program with a message queue of its own.
class Thread {
public:
    enum class Priority { Lowest, Normal, Highest };
    // Where the new thread begins. OffCreatorsProcessor is for a thread whose
    // creator stays busy after starting it (the GUI thread makes a run's
    // windows right after it starts the detector): kernels that pack threads
    // would begin it on the creator's processor, behind the creator. It
    // begins on another one, and the creator waits for its first step
    // without sleeping, which would bring the creator over to it. It costs
    // the start a processor's wake-up (tens of microseconds).
    enum class Placement { NearCreator, OffCreatorsProcessor };
    Thread() = default;
    ~Thread();   // joins
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts the body on a new thread; returns once the thread has its ThreadId.
    // Priorities are best effort (raising one needs privileges; failures are
    // ignored). When the body returns the thread's queue ends: its windows
    // are destroyed, waiting posts freed and waiting senders answered 0.
    void start(std::function<void()> body, Priority priority = Priority::Normal,
               Placement placement = Placement::NearCreator);
    ThreadId id() const { return id_; }
    bool running() const;
    // Waits for the thread to end, handling messages sent to the caller meanwhile.
    void join();

private:
    struct State;
    std::shared_ptr<State> state_;
    ThreadId id_ = 0;
};

// The GUI toolkit plugs its own loop in: wake() is called (from any thread)
// whenever a message, timer or send becomes due for the given thread, which
// must then call pumpWaitingMessages() on itself soon.
void setThreadWaker(ThreadId thread, std::function<void()> wake);

} // namespace plat
