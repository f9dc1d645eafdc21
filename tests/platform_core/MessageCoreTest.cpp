/*
 * Exercises the message core: posted messages that queue for a thread, sends that wait for an
 * answer, the pump and loop that deliver them, and the threads they run on. Most tests make
 * windows whose handlers record what they receive, either on the test thread or on a worker, and
 * then compare the order, the count or the answer. Threads meet through atomics, and a thread
 * blocked in waitFor() is woken with wakeThread() after the flag it watches has been set. Plain
 * containers filled by a worker are read only after that worker has ended.
 */
#include "tests/platform_core/TestWindows.h"

#include <gtest/gtest.h>

#include <barrier>
#include <map>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace plat;
using testing_core::FunctionWindow;
using testing_core::LoopThread;

namespace {

constexpr std::uint32_t kQuery = WM_USER + 1;
constexpr std::uint32_t kNote = WM_USER + 2;

// Counts the payloads freed by the core.
struct PayloadCounter {
    // Atomic because a payload may be freed on a worker thread that ends with messages waiting.
    std::atomic<int> freed{0};
    // The returned function captures this counter by address, so the counter must outlive each
    // message that carries it. It may run once only, as a second run would delete the string
    // twice.
    PayloadDeleter make()
    {
        auto* payload = new std::string("payload");
        return [this, payload] {
            delete payload;
            ++freed;
        };
    }
};

} // namespace

TEST(MessageCore, PostsFromSeveralThreadsKeepEachSendersOrder)
{
    constexpr int kSenders = 4, kEach = 2000;
    std::vector<std::pair<WParam, LParam>> seen;   // only the worker touches it until join
    std::atomic<int> count{0};
    // The handler runs on the worker, so it needs the test thread's id to wake it when the last of
    // the 8000 messages has been counted.
    const ThreadId main = currentThread();
    {
        auto record = [&](std::uint32_t id, WParam sender, LParam seq) -> LResult {
            if (id == kNote) {
                seen.emplace_back(sender, seq);
                if (++count == kSenders * kEach)
                    wakeThread(main);
            }
            return 0;
        };
        LoopThread worker(record);
        sendMessage(worker.window(), WM_NULL);   // make sure the loop runs
        std::vector<std::thread> senders;
        for (int s = 0; s < kSenders; ++s) {
            senders.emplace_back([&, s] {
                for (int i = 0; i < kEach; ++i)
                    postMessage(worker.window(), kNote, static_cast<WParam>(s), i);
            });
        }
        // Joining first means all posts have been made; the wait below is then only for their
        // delivery.
        for (auto& sender : senders)
            sender.join();
        ASSERT_TRUE(waitFor([&] { return count.load() == kSenders * kEach; }, std::chrono::seconds(30)));
    }
    // Starting at -1 makes 0 the first number accepted from each sender. A lost, doubled or
    // swapped post breaks the step of one, while the senders may interleave freely.
    std::vector<LParam> last(kSenders, -1);
    for (const auto& [sender, seq] : seen) {
        ASSERT_EQ(seq, last[sender] + 1) << "sender " << sender;
        last[sender] = seq;
    }
}

// A wait for something else leaves posts alone: what arrived meanwhile is
// there for the next getMessage(), and a post to a thread blocked in
// getMessage() wakes it.
TEST(MessageCore, PostsReachAThreadThatFirstWaitedForSomethingElse)
{
    std::atomic<bool> ready{false}, go{false};
    std::atomic<int> received{0};
    const ThreadId main = currentThread();
    Thread worker;
    worker.start([&] {
        currentThread();
        ready = true;
        // The first post arrives while the worker is blocked here. This wait must neither take it
        // from the queue nor lose it.
        waitFor([&] { return go.load(); }, std::chrono::seconds(30));
        Message message;
        // Ends after two messages. The first is already waiting when the loop begins, the second
        // has to wake getMessage().
        for (int i = 0; i < 2 && getMessage(message); ++i) {
            received += message.id == kNote;
            wakeThread(main);
        }
    });
    ASSERT_TRUE(waitFor([&] { return ready.load(); }, std::chrono::seconds(10)));
    EXPECT_TRUE(postThreadMessage(worker.id(), kNote));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The flag is set before the wake; the other way round the worker could check it too early and
    // go back to sleep.
    go = true;
    wakeThread(worker.id());
    EXPECT_TRUE(waitFor([&] { return received.load() == 1; }, std::chrono::seconds(10)));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));   // blocked in getMessage by now
    EXPECT_TRUE(postThreadMessage(worker.id(), kNote));
    EXPECT_TRUE(waitFor([&] { return received.load() == 2; }, std::chrono::seconds(10)));
    worker.join();
}

TEST(MessageCore, OneSenderToTwoWindowsOfAThreadIsDeliveredInPostingOrder)
{
    std::vector<std::pair<WindowHandle, LParam>> seen;
    std::atomic<WindowHandle> a{0}, b{0};
    Thread worker;
    worker.start([&] {
        // Here self is just the number 1 or 2 that marks the window in the record, not its real
        // handle. The inner function copies it because it outlives this call, while seen is shared
        // by reference.
        auto handler = [&](WindowHandle self) {
            return [&, self](std::uint32_t id, WParam, LParam seq) -> LResult {
                if (id == kNote)
                    seen.emplace_back(self, seq);
                return 0;
            };
        };
        FunctionWindow first(handler(1)), second(handler(2));
        a = first.create();
        // Stored after a, since the test thread waits on b alone and then uses both handles.
        b = second.create();
        b.notify_all();
        runMessageLoop();
    });
    b.wait(0);
    // Every third message, from 0 on, goes to the second window: 0 to b, 1 and 2 to a, 3 to b. A
    // separate queue for each window would deliver them in another order.
    for (int i = 0; i < 100; ++i)
        postMessage(i % 3 ? a.load() : b.load(), kNote, 0, i);
    // Posted after the hundred notes, so the loop ends only when they have been delivered.
    postThreadMessage(worker.id(), WM_QUIT);
    worker.join();
    ASSERT_EQ(seen.size(), 100u);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(seen[i].second, i);
        EXPECT_EQ(seen[i].first, i % 3 ? 1u : 2u);
    }
}

TEST(MessageCore, TwoThreadsSendingToEachOtherBothComplete)
{
    constexpr int kRounds = 500;
    std::atomic<WindowHandle> windows[2] = {0, 0};
    std::atomic<bool> done[2] = {false, false};
    std::atomic<ThreadId> ids[2] = {0, 0};
    std::atomic<int> wrong{0};
    // Holds both threads until each has stored its window and id, so neither sends to a handle
    // that is still 0.
    std::barrier ready(2);
    auto body = [&](int self) {
        const int other = 1 - self;
        FunctionWindow window([](std::uint32_t id, WParam w, LParam) -> LResult {
            return id == kQuery ? static_cast<LResult>(w * 2) : 0;
        });
        windows[self] = window.create();
        ids[self] = currentThread();
        ready.arrive_and_wait();
        for (int i = 0; i < kRounds; ++i) {
            // Both threads may be blocked in a send at the same moment, so each has to serve the
            // other's query while it waits for its own answer, or both would hang. Round 3 must
            // give 6.
            if (sendMessage(windows[other], kQuery, static_cast<WParam>(i)) != 2 * i)
                ++wrong;
        }
        // Set before the wake so that the other side finds it true. Returning at once would
        // destroy this window while the other side may still be sending to it.
        done[self] = true;
        wakeThread(ids[other]);
        // Keep answering until the other side has finished too.
        waitFor([&] { return done[other].load(); });
    };
    Thread first, second;
    first.start([&] { body(0); });
    second.start([&] { body(1); });
    first.join();
    second.join();
    EXPECT_EQ(wrong.load(), 0);
}

TEST(MessageCore, JoiningThreadAnswersASendFromTheThreadItWaitsFor)
{
    FunctionWindow window([](std::uint32_t id, WParam w, LParam) -> LResult {
        return id == kQuery ? static_cast<LResult>(w + 1) : 0;
    });
    // The window belongs to the test thread, which runs no loop and sits in join(). The worker's
    // send can finish only if join() serves it: 41 goes in, 42 comes back.
    const WindowHandle handle = window.create();
    LResult answer = 0;
    Thread worker;
    worker.start([&] { answer = sendMessage(handle, kQuery, 41); });
    worker.join();
    EXPECT_EQ(answer, 42);
}

TEST(MessageCore, SendReachesTheHandlerOrGivesZeroWhenTheWindowIsGone)
{
    const auto me = std::this_thread::get_id();
    std::thread::id ranOn;
    FunctionWindow own([&](std::uint32_t id, WParam w, LParam) -> LResult {
        ranOn = std::this_thread::get_id();
        return id == kQuery ? static_cast<LResult>(w) : 0;
    });
    own.create();
    EXPECT_EQ(sendMessage(own.handle(), kQuery, 5), 5);
    EXPECT_EQ(ranOn, me);   // called directly, no loop needed

    FunctionWindow gone([](std::uint32_t, WParam, LParam) -> LResult { return 9; });
    // The handlers of the dead windows would answer 9, so an answer of 0 proves that neither was
    // called.
    const WindowHandle goneHandle = gone.create();
    gone.destroy();
    // Unlike the window destroyed above, this one disappears because its thread has ended. Handle
    // 0 is the third case in the loop below.
    WindowHandle endedThreadWindow = 0;
    {
        LoopThread ended([](std::uint32_t, WParam, LParam) -> LResult { return 9; });
        endedThreadWindow = ended.window();
    }
    for (WindowHandle dead : {goneHandle, endedThreadWindow, WindowHandle{0}}) {
        EXPECT_FALSE(isWindow(dead));
        EXPECT_EQ(sendMessage(dead, kQuery, 1), 0) << dead;
    }
}

TEST(MessageCore, DroppedPostsFreeTheirPayloads)
{
    PayloadCounter payloads;
    // A post to a window that no longer exists.
    FunctionWindow window;
    window.create();
    const WindowHandle stale = window.handle();
    window.destroy();
    // A refused post still takes over the payload and frees it, so the caller must not free it
    // again after a false result.
    EXPECT_FALSE(postMessage(stale, kNote, 0, 0, payloads.make()));
    EXPECT_EQ(payloads.freed.load(), 1);

    // A window destroyed while its posts wait (a second window's post stays).
    FunctionWindow doomed, survivor;
    doomed.create();
    survivor.create();
    ASSERT_TRUE(postMessage(doomed.handle(), kNote, 0, 0, payloads.make()));
    ASSERT_TRUE(postMessage(survivor.handle(), kNote, 0, 0, payloads.make()));
    ASSERT_TRUE(postMessage(doomed.handle(), kNote, 0, 0, payloads.make()));
    // Frees the two payloads waiting for this window, taking the count from 1 to 3. The survivor's
    // post, queued between them, has to stay.
    doomed.destroy();
    EXPECT_EQ(payloads.freed.load(), 3);
    survivor.destroy();
    EXPECT_EQ(payloads.freed.load(), 4);

    // A thread that ends with posts and thread messages waiting.
    std::atomic<WindowHandle> idle{0};
    std::atomic<bool> go{false};
    Thread worker;
    worker.start([&] {
        FunctionWindow own;
        idle = own.create();
        idle.notify_all();
        // The worker waits without pumping, so both posts below are still queued when it ends.
        waitFor([&] { return go.load(); });
    });
    idle.wait(0);
    // One post is addressed to the window and one to the thread itself, as the two could be
    // dropped by different paths. Together they take the count from 4 to 6.
    ASSERT_TRUE(postMessage(idle, kNote, 0, 0, payloads.make()));
    ASSERT_TRUE(postThreadMessage(worker.id(), kNote, 0, 0, payloads.make()));
    go = true;
    wakeThread(worker.id());
    worker.join();
    EXPECT_EQ(payloads.freed.load(), 6);
    // The id of an ended thread is refused like a stale window, and the seventh payload is freed
    // on the spot.
    EXPECT_FALSE(postThreadMessage(worker.id(), kNote, 0, 0, payloads.make()));
    EXPECT_EQ(payloads.freed.load(), 7);
}

TEST(MessageCore, DeliveredPayloadBelongsToTheHandler)
{
    PayloadCounter payloads;
    std::string* received = nullptr;
    FunctionWindow window([&](std::uint32_t id, WParam, LParam l) -> LResult {
        if (id == kNote)
            received = reinterpret_cast<std::string*>(l);
        return 0;
    });
    window.create();
    auto* payload = new std::string("mine");
    // The deleter is meant only for a message that is dropped. After delivery it must not run, or
    // the delete at the end of the test would be the second one for the same string.
    postMessage(window.handle(), kNote, 0, reinterpret_cast<LParam>(payload), [payload, &payloads] {
        delete payload;
        ++payloads.freed;
    });
    pumpWaitingMessages();
    ASSERT_EQ(received, payload);
    EXPECT_EQ(payloads.freed.load(), 0);
    delete received;
}

TEST(MessageCore, RunMessageLoopEndsWithTheQuitCodeAfterEarlierPosts)
{
    std::vector<std::uint32_t> handled;
    FunctionWindow window([&](std::uint32_t id, WParam, LParam) -> LResult {
        // Leaves out messages below WM_USER, so that only those posted by the test are recorded.
        if (id >= WM_USER)
            handled.push_back(id);
        return 0;
    });
    window.create();
    postMessage(window.handle(), kNote);
    postMessage(window.handle(), kQuery);   // swallowed by the filter
    postQuitMessage(7);
    postMessage(window.handle(), kNote);    // after the quit: left for later
    // The filter returns true for a message it has dealt with, which then does not reach the
    // window. That is why only kNote is recorded, although kQuery was queued ahead of the quit as
    // well.
    const int code = runMessageLoop([](const Message& m) { return m.id == kQuery; });
    EXPECT_EQ(code, 7);
    EXPECT_EQ(handled, std::vector<std::uint32_t>{kNote});
    Message rest;
    // This peek takes the message out of the queue, so the next one finds nothing.
    ASSERT_TRUE(peekMessage(rest));
    EXPECT_EQ(rest.id, kNote);
    EXPECT_FALSE(peekMessage(rest));
}

TEST(MessageCore, WakerIsCalledOnceUntilThePumpAndSendsAreServedInANestedSend)
{
    std::atomic<int> wakes{0};
    // The waker refers to a local counter, so it has to be removed again before the test returns.
    setThreadWaker(currentThread(), [&] { ++wakes; });
    std::vector<LParam> notes;
    FunctionWindow gui([&](std::uint32_t id, WParam w, LParam l) -> LResult {
        if (id == kNote)
            notes.push_back(l);
        return id == kQuery ? static_cast<LResult>(w * 10) : 0;
    });
    gui.create();
    const WindowHandle guiHandle = gui.handle();
    {
        // The worker answers a query by asking the GUI thread first, while
        // the GUI thread is blocked in its own send to the worker.
        LoopThread worker([&](std::uint32_t id, WParam w, LParam) -> LResult {
            if (id != kQuery)
                return 0;
            postMessage(guiHandle, kNote, 0, 1);
            postMessage(guiHandle, kNote, 0, 2);
            // With 4 sent, the test thread answers 4 * 10 = 40 from inside its own blocked send,
            // and the worker returns 41.
            return sendMessage(guiHandle, kQuery, w) + 1;
        });
        EXPECT_EQ(sendMessage(worker.window(), kQuery, 4), 41);
    }
    // Only a lower bound, because the posts and the nested send may cause one wake or more
    // depending on timing.
    EXPECT_GE(wakes.load(), 1);
    const int wakesBeforePump = wakes.load();
    EXPECT_TRUE(notes.empty());   // posted messages wait for the pump
    pumpWaitingMessages();
    EXPECT_EQ(notes, (std::vector<LParam>{1, 2}));
    // Delivering what was waiting does not itself call the waker.
    EXPECT_EQ(wakes.load(), wakesBeforePump);
    // After the pump the next arrival wakes again, once.
    postMessage(guiHandle, kNote, 0, 3);
    postMessage(guiHandle, kNote, 0, 4);
    // Two posts but one wake: the second arrives while the first is still waiting to be pumped.
    EXPECT_EQ(wakes.load(), wakesBeforePump + 1);
    pumpWaitingMessages();
    setThreadWaker(currentThread(), {});
}

// A turn of the pump handles at most its share of what waits, in order;
// what it leaves does not wake the thread again (the caller takes the next
// turn), while what arrives after the turn began does, once.
TEST(MessageCore, ATurnOfThePumpStopsAtItsShareAndLeavesTheRestInOrder)
{
    std::atomic<int> wakes{0};
    setThreadWaker(currentThread(), [&] { ++wakes; });
    std::vector<LParam> notes;
    FunctionWindow window([&](std::uint32_t id, WParam, LParam l) -> LResult {
        if (id == kNote)
            notes.push_back(l);
        return 0;
    });
    window.create();
    const auto forever = std::chrono::nanoseconds::max();
    const struct {
        const char* name;
        // The two limits work together, and a turn ends at whichever is reached first. With a
        // limit of 4, ten messages take turns of 4, 4 and 2. A slice of zero still lets one
        // message through, so repeated turns always make progress.
        std::size_t most;
        std::chrono::nanoseconds slice;
        std::vector<std::size_t> turns;   // messages handled by each turn until none is left
    } cases[] = {
        {"by count", 4, forever, {4, 4, 2}},
        {"out of time: one a turn", 100, std::chrono::nanoseconds(0), {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"all at once", 100, forever, {10}},
    };
    for (const auto& c : cases) {
        notes.clear();
        for (LParam i = 0; i < 10; ++i)
            postMessage(window.handle(), kNote, 0, i);
        // Read after the ten posts, so the wake they caused is not counted against the turns.
        const int wakesBefore = wakes.load();
        std::vector<std::size_t> turns;
        // The pump returns true while messages remain, which tells the caller to take another
        // turn.
        for (bool left = true; left;) {
            const std::size_t before = notes.size();
            left = pumpWaitingMessages(MessageFilter{}, c.most, c.slice);
            turns.push_back(notes.size() - before);
        }
        EXPECT_EQ(turns, c.turns) << c.name;
        EXPECT_EQ(notes, (std::vector<LParam>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9})) << c.name;
        EXPECT_EQ(wakes.load(), wakesBefore) << c.name << ": the turns' leftovers woke the thread";
    }
    // An arrival during a turn is left for a later one, and wakes the thread.
    postMessage(window.handle(), kNote, 0, 10);
    postMessage(window.handle(), kNote, 0, 11);
    notes.clear();
    const int wakesBefore = wakes.load();
    // The filter posts 12 while 10 is being handled, then returns false so that 10 still reaches
    // the window. The limit of 1 ends the turn with 11 and 12 waiting, and 12 alone accounts for
    // the extra wake.
    EXPECT_TRUE(pumpWaitingMessages([&](const Message& m) {
        if (m.lParam == 10)
            postMessage(window.handle(), kNote, 0, 12);
        return false;
    }, 1, forever));
    EXPECT_EQ(wakes.load(), wakesBefore + 1);
    EXPECT_FALSE(pumpWaitingMessages(MessageFilter{}, 100, forever));
    EXPECT_EQ(notes, (std::vector<LParam>{10, 11, 12}));
    setThreadWaker(currentThread(), {});
}

TEST(MessageCore, ThreadsRunAtEveryPriority)
{
    for (auto priority : {Thread::Priority::Lowest, Thread::Priority::Normal, Thread::Priority::Highest}) {
        std::atomic<bool> ran{false};
        Thread thread;
        thread.start([&] { ran = true; }, priority);
        // The id is valid as soon as start() returns, without waiting for the thread's function to
        // run.
        EXPECT_NE(thread.id(), 0u);
        EXPECT_NE(thread.id(), currentThread());
        thread.join();
        EXPECT_TRUE(ran.load());
        EXPECT_FALSE(thread.running());
    }
}

// What the kernel says of the calling thread's scheduling.
struct Scheduling {
    cpu_set_t allowed{};
    int nice = 0;
    std::uint64_t slice = 0;   // 0 where the kernel keeps no slice per thread
};

// Reads the values from inside the thread concerned, as the calls refer to the caller. On Linux
// the nice value belongs to the single thread, so its kernel id is passed to getpriority().
Scheduling SchedulingHere()
{
    Scheduling here;
    sched_getaffinity(0, sizeof here.allowed, &here.allowed);
    here.nice = getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
    // Laid out as the kernel's sched_attr, 56 bytes in this order; fields must not be moved or
    // resized. The slice is read from runtime, and if the call fails it stays 0.
    struct {
        std::uint32_t size, policy;
        std::uint64_t flags;
        std::int32_t nice;
        std::uint32_t priority;
        std::uint64_t runtime, deadline, period;
        std::uint32_t utilMin, utilMax;
    } attributes{};
    if (syscall(SYS_sched_getattr, 0, &attributes, sizeof attributes, 0) == 0)
        here.slice = attributes.runtime;
    return here;
}

TEST(MessageCore, AStartedThreadMayRunWhereverItsCreatorMayAndOnlyTheAcquisitionsAsksForShortSlices)
{
    const Scheduling creator = SchedulingHere();
    // Keyed by priority alone, so the second placement overwrites the results of the first. The
    // affinity is checked inside the loop for all six combinations, while the nice values and
    // slices below come from OffCreatorsProcessor.
    std::map<Thread::Priority, Scheduling> seen;
    for (auto placement : {Thread::Placement::NearCreator, Thread::Placement::OffCreatorsProcessor})
        for (auto priority : {Thread::Priority::Lowest, Thread::Priority::Normal, Thread::Priority::Highest}) {
            std::atomic<bool> started{false};
            Thread thread;
            thread.start([&] {
                // A setting that start() makes only for the launch must be gone by the time it
                // returns, so the thread measures itself after that.
                started.wait(false);   // what the thread is left with once start() has returned
                seen[priority] = SchedulingHere();
            }, priority, placement);
            EXPECT_NE(thread.id(), 0u);
            started = true;
            started.notify_all();
            thread.join();
            EXPECT_TRUE(CPU_EQUAL(&seen[priority].allowed, &creator.allowed));
        }
    EXPECT_EQ(seen[Thread::Priority::Lowest].nice, 5);
    EXPECT_EQ(seen[Thread::Priority::Normal].nice, creator.nice);
    // Raising the priority can need a privilege the test may not have, so a value equal to the
    // creator's is accepted.
    EXPECT_LE(seen[Thread::Priority::Highest].nice, creator.nice);
    if (seen[Thread::Priority::Normal].slice == 0)
        GTEST_SKIP() << "this kernel keeps no time slice per thread";
    // The kernel counts in nanoseconds, so this is a tenth of a millisecond.
    EXPECT_EQ(seen[Thread::Priority::Highest].slice, 100'000u);
    EXPECT_NE(seen[Thread::Priority::Normal].slice, 100'000u);
    EXPECT_NE(seen[Thread::Priority::Lowest].slice, 100'000u);
}

TEST(MessageCore, WindowsAreFoundByClassAndTitle)
{
    FunctionWindow a, b;
    a.create("Marovane", "Monitor");
    b.create("Other", "Monitor");
    // The arguments come in the opposite order to those of create(). An empty string matches
    // anything, and where both windows fit, as with "Monitor" alone, the one created first is
    // found.
    EXPECT_EQ(findWindow("Monitor", "Other"), b.handle());
    EXPECT_EQ(findWindow("", "Marovane"), a.handle());
    EXPECT_EQ(findWindow("Monitor", ""), a.handle());
    EXPECT_EQ(findWindow("Nothing", ""), 0u);
    setWindowTitle(b.handle(), "Renamed");
    EXPECT_EQ(windowTitle(b.handle()), "Renamed");
    EXPECT_EQ(windowThread(a.handle()), currentThread());
}
