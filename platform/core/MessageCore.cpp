/*
 * Carries messages between threads, using a registry of windows and one queue per thread. A post
 * goes into the owning thread's queue together with the deleter of its payload; a send calls the
 * handler directly on the owning thread, or else queues a record and blocks for the answer. The
 * receiving side takes a message, remembers it in a thread-local, and dispatches it, which is
 * where the deleter is matched up again. Queues come into being on first use and end with their
 * thread, and destroying a window takes its timers and waiting posts along.
 */
#include "platform/core/MessageCore.h"

#include "platform/core/ThreadQueue.h"
#include "platform/core/TimerService.h"
#include "platform/core/WindowRegistry.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace plat {
namespace detail {
namespace {

WindowRegistry& registry() { return WindowRegistry::instance(); }

// Owns the calling thread's queue; ends it when the thread exits.
struct QueueHolder {
    std::shared_ptr<ThreadQueue> queue;
    ~QueueHolder() { endCurrentThread(); }
};
thread_local QueueHolder t_holder;

// The last message this thread took from its queue, with its payload's
// deleter, until it is dispatched. Dispatching it to a window that has gone
// meanwhile (or as a thread message nobody handles) frees the payload.
thread_local Posted t_lastTaken;

// Loops pass a plain Message around, without its deleter; equal fields are what tie it to the
// message last taken.
bool sameMessage(const Message& a, const Message& b)
{
    return a.window == b.window && a.id == b.id && a.wParam == b.wParam && a.lParam == b.lParam;
}

// Overwriting drops the previous deleter uncalled. That is right for a message a filter swallowed,
// since the filter then owns the payload.
Message remember(Posted&& taken)
{
    t_lastTaken = std::move(taken);
    return t_lastTaken.message;
}

void callWaker(const std::function<void()>& wake)
{
    if (wake)
        wake();
}

} // namespace

// The queue is registered as soon as it is made, so other threads can find it by id. After
// endCurrentThread() has emptied the holder, another call here would make a fresh queue with a
// newly requested id.
const std::shared_ptr<ThreadQueue>& currentQueue()
{
    if (!t_holder.queue) {
        t_holder.queue = std::make_shared<ThreadQueue>(registry().newThreadId());
        registry().addThread(t_holder.queue);
    }
    return t_holder.queue;
}

std::shared_ptr<ThreadQueue> queueOf(ThreadId thread)
{
    return registry().thread(thread);
}

void freePayloads(std::deque<Posted>& dropped)
{
    for (Posted& posted : dropped) {
        if (posted.freePayload)
            posted.freePayload();
    }
}

bool destroyWindow(WindowHandle window)
{
    // Looked up before the removal, because the handle leads nowhere afterwards.
    std::shared_ptr<ThreadQueue> queue = registry().queueOfWindow(window);
    // A false from remove() means the window was already gone, so the cleanup below is not done
    // twice.
    if (!queue || !registry().remove(window))
        return false;
    TimerService::instance().killWindow(window);
    // Posts that landed before the removal are purged here; later ones fail.
    auto dropped = queue->removeIf([window](const Posted& p) { return p.message.window == window; });
    // The deleters run after removeIf() has returned, on messages that are no longer in the queue.
    freePayloads(dropped);
    return true;
}

void endCurrentThread()
{
    // Moving the queue out makes a second call, such as the one from the holder's destructor,
    // return at once. The local pointer keeps the queue alive until the cleanup is finished.
    std::shared_ptr<ThreadQueue> queue = std::move(t_holder.queue);
    if (!queue)
        return;
    // Windows go first, then the thread's id, then the queue's contents: new messages lose their
    // routes to the queue before what is left in it is dropped.
    for (WindowHandle window : registry().removeWindowsOf(queue->id()))
        TimerService::instance().killWindow(window);
    registry().removeThread(queue->id());
    auto dropped = queue->discard();
    freePayloads(dropped);
    // A message taken but never dispatched was delivered: its payload is the loop's.
    t_lastTaken = Posted{};
}

LResult callHandler(const Message& message)
{
    if (message.window == 0)
        return 0;
    MessageWindow* object = registry().objectOn(message.window, currentQueue()->id());
    return object ? object->handleMessage(message.id, message.wParam, message.lParam) : 0;
}

} // namespace detail

using detail::Posted;
using detail::registry;

ThreadId currentThread()
{
    return detail::currentQueue()->id();
}

bool isWindow(WindowHandle window)
{
    return registry().exists(window);
}

ThreadId windowThread(WindowHandle window)
{
    return registry().threadOf(window);
}

std::string windowTitle(WindowHandle window)
{
    return registry().title(window);
}

void setWindowTitle(WindowHandle window, const std::string& title)
{
    registry().setTitle(window, title);
}

WindowHandle findWindow(const std::string& className, const std::string& title)
{
    return registry().find(className, title);
}

// Whatever the result, the payload is out of the caller's hands: on false its deleter has already
// run, on true the receiver may already have handled it.
bool postMessage(WindowHandle window, std::uint32_t id, WParam wParam, LParam lParam,
                 PayloadDeleter freePayload)
{
    Posted posted{Message{window, id, wParam, lParam}, std::move(freePayload)};
    Posted rejected;
    std::function<void()> wake;
    if (!registry().post(window, std::move(posted), rejected, wake)) {
        if (rejected.freePayload)
            rejected.freePayload();
        return false;
    }
    // Called after post() has returned, since the waker is foreign code that may do anything,
    // including posting again.
    detail::callWaker(wake);
    return true;
}

bool postThreadMessage(ThreadId thread, std::uint32_t id, WParam wParam, LParam lParam,
                       PayloadDeleter freePayload)
{
    Posted posted{Message{0, id, wParam, lParam}, std::move(freePayload)};
    Posted rejected;
    std::function<void()> wake;
    // The shared pointer keeps the queue alive even if its thread ends during the post.
    auto queue = detail::queueOf(thread);
    if (!queue) {
        // An unknown thread joins the path of a refused post, so the payload is freed in one
        // place.
        rejected = std::move(posted);
    } else if (queue->post(std::move(posted), rejected, wake)) {
        detail::callWaker(wake);
        return true;
    }
    if (rejected.freePayload)
        rejected.freePayload();
    return false;
}

LResult sendMessage(WindowHandle window, std::uint32_t id, WParam wParam, LParam lParam)
{
    const auto& self = detail::currentQueue();
    // The record lives in this stack frame and the answer is read from it, so the function must
    // not return before the wait is over.
    detail::SentRecord record{Message{window, id, wParam, lParam}, self};
    std::function<void()> wake;
    switch (registry().send(window, &record, self->id(), wake)) {
    case detail::WindowRegistry::SendRoute::Gone:
        return 0;
    case detail::WindowRegistry::SendRoute::Direct:
        // On the owning thread a queued send would wait for itself, hence the direct call.
        return detail::callHandler(record.message);
    case detail::WindowRegistry::SendRoute::Queued:
        break;
    }
    detail::callWaker(wake);
    self->waitForAnswer(record);
    return record.result;
}

bool getMessage(Message& out)
{
    Posted taken;
    detail::currentQueue()->take(taken, true);
    // Filled in for WM_QUIT as well: runMessageLoop() reads the exit code from its wParam.
    out = detail::remember(std::move(taken));
    return out.id != WM_QUIT;
}

// Leaves out untouched when nothing waits. WM_QUIT comes back as true like any other message, so a
// caller that cares must check the id.
bool peekMessage(Message& out)
{
    Posted taken;
    if (!detail::currentQueue()->take(taken, false))
        return false;
    out = detail::remember(std::move(taken));
    return true;
}

LResult dispatchMessage(const Message& message)
{
    PayloadDeleter freePayload;
    if (detail::sameMessage(detail::t_lastTaken.message, message)) {
        // Taken out before the handler runs, because a handler with a message loop of its own
        // overwrites t_lastTaken. On delivery this local deleter is destroyed uncalled, and the
        // handler owns the payload.
        freePayload = std::move(detail::t_lastTaken.freePayload);
        detail::t_lastTaken = Posted{};
    }
    if (message.window != 0) {
        if (MessageWindow* object = registry().objectOn(message.window, currentThread()))
            return object->handleMessage(message.id, message.wParam, message.lParam);
    }
    // Reached by thread messages and by messages whose window has no object on this thread.
    if (freePayload)
        freePayload();
    return 0;
}

void postQuitMessage(int exitCode)
{
    // Going through unsigned keeps negative codes intact: -1 travels as 4,294,967,295 and
    // runMessageLoop() casts it back to -1.
    postThreadMessage(currentThread(), WM_QUIT, static_cast<WParam>(static_cast<unsigned>(exitCode)));
}

int runMessageLoop(const MessageFilter& filter)
{
    Message message;
    while (getMessage(message)) {
        if (filter && filter(message))
            continue;
        dispatchMessage(message);
    }
    return static_cast<int>(message.wParam);
}

void pumpWaitingMessages()
{
    pumpWaitingMessages(MessageFilter{});
}

void pumpWaitingMessages(const MessageFilter& filter)
{
    pumpWaitingMessages(filter, std::numeric_limits<std::size_t>::max(), std::chrono::nanoseconds::max());
}

// The count of waiting messages is raised to at least 1, so peekMessage() runs once even with no
// posts; it also handles sent messages.
bool pumpWaitingMessages(const MessageFilter& filter, std::size_t most, std::chrono::nanoseconds slice)
{
    using Steady = std::chrono::steady_clock;
    const auto& queue = detail::currentQueue();
    // Arrivals from now on wake the thread again.
    queue->clearWakeRequest();
    // Only what waits now: handlers that post again run at the next wake.
    std::size_t waiting = std::max<std::size_t>(queue->postedCount(), 1);
    const auto start = Steady::now();
    // An unlimited slice added to the current time would overflow, so a slice that does not fit
    // before the clock's maximum means no time limit.
    const bool timed = slice < Steady::time_point::max() - start;
    const auto end = timed ? start + slice : Steady::time_point::max();
    Message message;
    for (std::size_t handled = 0; waiting-- > 0; ++handled) {
        // With 5 waiting and most = 2, the third round stops here and reports the rest. Swallowed
        // messages count too, and handled > 0 lets one through even when most is 0.
        if (handled > 0 && (handled >= most || (timed && Steady::now() >= end)))
            return queue->postedCount() > 0;
        // The queue can run dry before the count does, for instance when a handler destroys a
        // window and its posts are purged.
        if (!peekMessage(message))
            break;
        if (filter && filter(message))
            continue;
        dispatchMessage(message);
    }
    return false;
}

bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    using Steady = std::chrono::steady_clock;
    // Setters that call wakeThread() get a prompt answer; others are seen at
    // the next re-check.
    constexpr auto recheck = std::chrono::milliseconds(10);
    const auto& queue = detail::currentQueue();
    const auto start = Steady::now();
    // From 100 years up the timeout counts as endless; adding milliseconds::max() to a time in
    // nanoseconds would overflow.
    const bool forever = timeout >= std::chrono::hours(24 * 365 * 100);
    const auto deadline = forever ? Steady::time_point::max() : start + timeout;
    for (;;) {
        // Read before the predicate: a nudge that arrives between done() and the wait changes the
        // count, so the wait can notice it.
        const std::uint64_t seen = queue->nudges();
        if (done())
            return true;
        const auto now = Steady::now();
        // Checked after the predicate, so a zero timeout still tests it once.
        if (now >= deadline)
            return false;
        queue->waitForNudge(seen, std::min(deadline, now + recheck));
    }
}

void wakeThread(ThreadId thread)
{
    if (auto queue = detail::queueOf(thread))
        queue->nudge();
}

bool setTimer(WindowHandle window, std::uint32_t id, std::uint32_t intervalMs)
{
    return detail::TimerService::instance().set(window, id, intervalMs);
}

bool killTimer(WindowHandle window, std::uint32_t id)
{
    return detail::TimerService::instance().kill(window, id);
}

void setThreadWaker(ThreadId thread, std::function<void()> wake)
{
    if (auto queue = detail::queueOf(thread))
        queue->setWaker(std::move(wake));
}

// ---- MessageWindow ----

MessageWindow::MessageWindow() = default;

MessageWindow::~MessageWindow()
{
    // No WM_DESTROY here: the derived part is already gone.
    if (handle_ != 0)
        detail::destroyWindow(std::exchange(handle_, 0));
}

WindowHandle MessageWindow::create(const std::string& title, const std::string& className)
{
    if (handle_ != 0)
        return handle_;
    handle_ = registry().add(this, detail::currentQueue(), title, className);
    // handle_ is already set, so the handler can use handle(), set timers or post to itself during
    // WM_CREATE.
    handleMessage(WM_CREATE, 0, 0);
    // Read again rather than saved: it is 0 if the handler destroyed the window.
    return handle_;
}

void MessageWindow::destroy()
{
    if (handle_ == 0)
        return;
    // WM_DESTROY is handed over while the window is still registered, and skipped on a foreign
    // thread, where handlers must not run.
    if (registry().objectOn(handle_, currentThread()) == this)
        handleMessage(WM_DESTROY, 0, 0);
    // handle_ is zeroed before the cleanup, so a destroy() called from a payload's deleter finds
    // nothing to do.
    detail::destroyWindow(std::exchange(handle_, 0));
}

ThreadId MessageWindow::thread() const
{
    return windowThread(handle_);
}

} // namespace plat
