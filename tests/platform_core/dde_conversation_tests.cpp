// DDE conversations between two instances of this process, each on a thread
// of its own: the service's instance on a worker running its message loop,
// the client's on the test thread. Each test gets a runtime folder of its own.
#include "ScratchFolder.h"
#include "TestWindows.h"

#include "platform/core/MessageCore.h"
#include "platform/dde/DdeInstance.h"
#include "platform/dde/DdeServiceSocket.h"
#include "platform/dde/DdeWire.h"
#include "platform/ipc/IpcFolder.h"
#include "platform/ipc/UnixSocket.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using plat::DdeAnswer;
using plat::DdeData;
using plat::DdeInstance;
using plat::DdeKind;
using plat::DdeTransaction;

// A service whose answers a test sets; it records every transaction it sees.
class ServiceThread {
public:
    using Answer = std::function<DdeAnswer(const DdeTransaction&)>;

    // Returns only after the worker has tried to create and register its instance, so registered()
    // and instance() can be read from then on without a lock. The callback holds a pointer to this
    // object.
    ServiceThread(const std::string& service, Answer answer) : answer_(std::move(answer))
    {
        thread_.start([this, service] {
            // The instance is a local of the worker's function, so it is created and destroyed on
            // the thread whose loop serves it.
            auto instance = DdeInstance::create([this](const DdeTransaction& t) { return take(t); });
            instance_ = instance.get();
            // Without an instance this is false too, so a test that checks registered() also
            // learns that instance() may be used.
            registered_ = instance && instance->registerService(service);
            // Set last: the atomic store publishes the two plain members written before it to the
            // waiting constructor.
            ready_.store(true);
            ready_.notify_all();
            plat::runMessageLoop();
            // Cleared before the instance itself goes, at the end of this function.
            instance_ = nullptr;
        });
        ready_.wait(false);
    }
    // Quits the loop and waits for the worker, so the instance is gone before the mutex, the list
    // and the answer function that its callback uses.
    ~ServiceThread()
    {
        plat::postThreadMessage(thread_.id(), plat::WM_QUIT);
        thread_.join();
    }

    bool registered() const { return registered_; }
    DdeInstance& instance() { return *instance_; }
    plat::ThreadId thread() const { return thread_.id(); }
    // Gives out a copy made under the lock, because the worker may add to the list at the same
    // time.
    std::vector<DdeTransaction> seen()
    {
        std::lock_guard lock(mutex_);
        return seen_;
    }

private:
    // Runs for each transaction the instance reports, and checks that this happens on the worker
    // that owns the instance.
    DdeAnswer take(const DdeTransaction& transaction)
    {
        EXPECT_EQ(plat::currentThread(), thread_.id());
        {
            // The lock covers only the recording. An answer may sleep for hundreds of
            // milliseconds, and seen() must not wait for it.
            std::lock_guard lock(mutex_);
            seen_.push_back(transaction);
        }
        return answer_(transaction);
    }

    Answer answer_;
    plat::Thread thread_;
    DdeInstance* instance_ = nullptr;
    bool registered_ = false;
    std::atomic<bool> ready_ = false;
    std::mutex mutex_;
    std::vector<DdeTransaction> seen_;
};

// Answers topic "System", item "Data" with bytes that hold zeros, takes
// pokes and executes, and agrees to advise.
DdeAnswer systemService(const DdeTransaction& t)
{
    // An answer is a yes or no and optional data; the empty answer is a refusal. The zeros in the
    // data would cut it short if anything on the way treated it as a C string.
    switch (t.kind) {
    case DdeKind::Connect: return {plat::sameDdeName(t.topic, "System"), {}};
    case DdeKind::Request:
        if (plat::sameDdeName(t.item, "Data"))
            return {true, DdeData{0, 1, 0, 255, 'x'}};
        return {};
    case DdeKind::Poke:
    case DdeKind::Execute:
    case DdeKind::AdviseStart:
    case DdeKind::AdviseStop: return {true, {}};
    default: return {};
    }
}

class DdeConversations : public ::testing::Test {
protected:
    // Handles the test thread's messages until done() holds or 5 s passed.
    static bool pumpUntil(const std::function<bool()>& done)
    {
        // The steady clock keeps the limit right even if the system time is changed.
        const auto end = std::chrono::steady_clock::now() + 5s;
        while (!done() && std::chrono::steady_clock::now() < end) {
            plat::pumpWaitingMessages();
            std::this_thread::sleep_for(1ms);
        }
        // Asked once more, so a condition met by the last pump counts even if the time ran out
        // with it.
        return done();
    }

    // The callback fills two lists in step, so the same index gives a delivery and its thread.
    // They need no lock as long as deliveries come on the test thread, which the asynchronous test
    // checks.
    std::unique_ptr<DdeInstance> makeClient()
    {
        return DdeInstance::create([this](const DdeTransaction& t) {
            delivered_.push_back(t);
            deliveredOnThread_.push_back(plat::currentThread());
            return DdeAnswer{};
        });
    }

    // Declared before env_, which needs its path. In reverse, the variable is restored before the
    // folder is removed.
    testing_core::ScratchFolder runtime_;
    testing_core::ScopedEnv env_{"XDG_RUNTIME_DIR", runtime_.path().string()};
    std::vector<DdeTransaction> delivered_;
    std::vector<plat::ThreadId> deliveredOnThread_;
};

TEST_F(DdeConversations, RequestPokeAndExecuteCarryAnyBytesAndNamesIgnoreCase)
{
    ServiceThread service("Velmora", systemService);
    ASSERT_TRUE(service.registered());
    auto client = makeClient();
    ASSERT_TRUE(client);

    // Connecting gives 0 both when the service refuses the topic, as here, and when no such
    // service exists, as in the next line.
    EXPECT_EQ(client->connect("Velmora", "Other", 1s), 0u);
    EXPECT_EQ(client->connect("Nobody", "System", 1s), 0u);
    const auto conversation = client->connect("VELMORA", "system", 1s);
    ASSERT_NE(conversation, 0u);

    EXPECT_EQ(client->request(conversation, "data", plat::CF_TEXT, 1s), (DdeData{0, 1, 0, 255, 'x'}));
    EXPECT_FALSE(client->request(conversation, "Missing", plat::CF_TEXT, 1s));
    // Zeros in the middle and at the end have to survive, so the length must travel with the data.
    const DdeData record{'a', 0, 0, 'b', 0};
    EXPECT_TRUE(client->poke(conversation, "Item", plat::CF_TEXT, record, 1s));
    EXPECT_TRUE(client->execute(conversation, plat::ddeBytes("[quit]"), 1s));
    client->disconnect(conversation);
    // The conversation is closed, so the request fails without reaching the service; the count
    // below has no entry for it.
    EXPECT_FALSE(client->request(conversation, "Data", plat::CF_TEXT, 1s));

    const auto seen = service.seen();
    // Two connects, two requests, the poke and the execute. The connect to Nobody found no
    // service, so it is not among them.
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[0].topic, "Other");
    EXPECT_EQ(seen[2].kind, DdeKind::Request);
    // Names arrive as the client spelled them; ignoring case is left to the comparison in the
    // service's answer function.
    EXPECT_EQ(seen[2].topic, "system");
    EXPECT_EQ(seen[4].kind, DdeKind::Poke);
    EXPECT_EQ(seen[4].item, "Item");
    EXPECT_EQ(seen[4].data, record);
    EXPECT_EQ(seen[5].kind, DdeKind::Execute);
    EXPECT_EQ(seen[5].data, plat::ddeBytes("[quit]"));
}

// The names differ only in case, so they count as the same service.
TEST_F(DdeConversations, ServiceNameIsTakenOncePerLivingServer)
{
    ServiceThread first("NMEA", systemService);
    ASSERT_TRUE(first.registered());
    ServiceThread second("nmea", systemService);
    EXPECT_FALSE(second.registered());
    // The first server's instance is still alive here, so it is the unregistering, not the end of
    // a server, that frees the name for the third.
    first.instance().unregisterService("Nmea");
    ServiceThread third("nmea", systemService);
    EXPECT_TRUE(third.registered());
}

// A slow service: the request gives up at its timeout; meanwhile a message
// sent to the caller's thread waits until the request has returned.
TEST_F(DdeConversations, SynchronousRequestTimesOutAndRunsNoHandlerOfTheCaller)
{
    // Tells the sender thread that the request has reached the service and the caller is waiting.
    std::atomic<bool> inService = false;
    ServiceThread service("Slow", [&](const DdeTransaction& t) -> DdeAnswer {
        if (t.kind == DdeKind::Connect)
            return {true, {}};
        inService = true;
        // Well over the 100 ms the first request allows, while two such answers in a row still fit
        // into the 2 s of the last request.
        std::this_thread::sleep_for(400ms);
        return {true, plat::ddeBytes("late")};
    });
    auto client = makeClient();
    const auto conversation = client->connect("Slow", "System", 1s);
    ASSERT_NE(conversation, 0u);

    std::atomic<bool> requestReturned = false;
    // Needs no atomic: the window belongs to the test thread, so its handler runs on the thread
    // that reads this.
    bool handledDuringRequest = false;
    testing_core::FunctionWindow window([&](std::uint32_t id, plat::WParam, plat::LParam) -> plat::LResult {
        if (id == plat::WM_USER)
            handledDuringRequest = !requestReturned;
        return 0;
    });
    const auto handle = window.create();
    std::thread sender([&] {
        // Sending starts only once the service is at work, so the message arrives while the caller
        // is inside its request.
        while (!inService)
            std::this_thread::sleep_for(1ms);
        // Blocks the sender until the test thread has run the window's handler.
        plat::sendMessage(handle, plat::WM_USER);
    });

    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(client->request(conversation, "Status", plat::CF_TEXT, 100ms));
    // Set before the test thread handles messages again, so a handler that runs later sees true
    // and records false.
    requestReturned = true;
    // Below the service's 400 ms, so the request cannot have waited for the answer.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 350ms);
    // The condition never holds, so this handles messages for the whole 50 ms. It has to come
    // before the join: the sender is blocked until its message is handled, and joining first would
    // wait for ever.
    plat::waitFor([] { return false; }, 50ms);   // now the sent message is handled
    sender.join();
    EXPECT_FALSE(handledDuringRequest);

    // The late reply is dropped; the next request gets its own answer.
    EXPECT_EQ(client->request(conversation, "Status", plat::CF_TEXT, 2s), plat::ddeBytes("late"));
}

TEST_F(DdeConversations, AsynchronousCallsCompleteOnTheInstanceThread)
{
    ServiceThread service("Quorvex", [](const DdeTransaction& t) -> DdeAnswer {
        if (t.kind == DdeKind::Connect)
            return {true, {}};
        // The first part of the answer accepts or refuses and the second carries the data.
        // Anything but the item GPRMC is refused; of the pokes below, only Good is accepted.
        if (t.kind == DdeKind::Request)
            return {t.item == "GPRMC", t.item == "GPRMC" ? std::optional(plat::ddeBytes("$GPRMC")) : std::nullopt};
        return {t.item == "Good", {}};
    });
    auto client = makeClient();
    const auto conversation = client->connect("Quorvex", "EventsService", 1s);
    ASSERT_NE(conversation, 0u);

    // Each call returns a transaction number at once, 0 if it could not start. The outcome comes
    // later through the client's callback, which carries the same number.
    const auto gprmc = client->requestAsync(conversation, "GPRMC", plat::CF_TEXT);
    const auto missing = client->requestAsync(conversation, "None", plat::CF_TEXT);
    const auto good = client->pokeAsync(conversation, "Good", plat::CF_TEXT, {1, 2});
    const auto bad = client->pokeAsync(conversation, "Bad", plat::CF_TEXT, {1, 2});
    EXPECT_TRUE(gprmc && missing && good && bad);
    // The completions are delivered only while this thread handles messages. Stopping here on a
    // wrong count also protects the indexing below.
    ASSERT_TRUE(pumpUntil([&] { return delivered_.size() == 4; }));

    // Data that is present, even if empty, means success, as for the accepted poke; no data means
    // refusal. The completions are expected in the order of the calls.
    const std::vector<std::tuple<std::uint32_t, std::string, std::optional<DdeData>>> expected = {
        {gprmc, "GPRMC", plat::ddeBytes("$GPRMC")}, {missing, "None", std::nullopt},
        {good, "Good", DdeData{}}, {bad, "Bad", std::nullopt}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(delivered_[i].kind, DdeKind::Complete);
        EXPECT_EQ(delivered_[i].transaction, std::get<0>(expected[i]));
        EXPECT_EQ(delivered_[i].item, std::get<1>(expected[i]));
        EXPECT_EQ(delivered_[i].data, std::get<2>(expected[i]));
        EXPECT_EQ(delivered_[i].conversation, conversation);
        EXPECT_EQ(deliveredOnThread_[i], plat::currentThread());
    }
}

TEST_F(DdeConversations, AsynchronousCallOpenWhenTheServiceGoesCompletesWithoutData)
{
    auto service = std::make_unique<ServiceThread>("Gone", [](const DdeTransaction& t) -> DdeAnswer {
        if (t.kind == DdeKind::Connect)
            return {true, {}};
        // Keeps the request unanswered long enough for the client to disconnect while it is still
        // open.
        std::this_thread::sleep_for(100ms);
        return {true, {}};
    });
    auto client = makeClient();
    const auto conversation = client->connect("Gone", "System", 1s);
    ASSERT_NE(conversation, 0u);
    const auto transaction = client->requestAsync(conversation, "Status", plat::CF_TEXT);
    // It is the client that ends the conversation here; the service object lives on to the end of
    // the test. The open request must still complete, once and without data, so that its caller is
    // not left waiting.
    client->disconnect(conversation);
    ASSERT_TRUE(pumpUntil([&] { return delivered_.size() == 1; }));
    EXPECT_EQ(delivered_[0].transaction, transaction);
    EXPECT_FALSE(delivered_[0].data);
    // On a closed conversation no transaction starts, hence the number 0.
    EXPECT_EQ(client->requestAsync(conversation, "Status", plat::CF_TEXT), 0u);
}

TEST_F(DdeConversations, AdvisedItemUpdatesReachTheClientUntilStopped)
{
    ServiceThread service("NMEA", systemService);
    auto client = makeClient();
    const auto conversation = client->connect("NMEA", "System", 1s);
    ASSERT_NE(conversation, 0u);
    ASSERT_TRUE(client->adviseStart(conversation, "Status", plat::CF_TEXT, 1s));

    // Topic and item match the client's System and Status without regard to case. The next update
    // is for an item nobody asked to be advised of, so it must not arrive.
    service.instance().advise("SYSTEM", "status", plat::CF_TEXT, plat::ddeBytes("OK"));
    service.instance().advise("System", "Other", plat::CF_TEXT, plat::ddeBytes("no"));
    ASSERT_TRUE(pumpUntil([&] { return delivered_.size() == 1; }));
    EXPECT_EQ(delivered_[0].kind, DdeKind::AdviseData);
    // The item comes in the spelling the service used to advise, not in the one the client used to
    // subscribe.
    EXPECT_EQ(delivered_[0].item, "status");
    EXPECT_EQ(delivered_[0].data, plat::ddeBytes("OK"));

    ASSERT_TRUE(client->adviseStop(conversation, "STATUS", 1s));
    service.instance().advise("System", "Status", plat::CF_TEXT, plat::ddeBytes("Idle"));
    // A full round trip to the service and back gives an update sent by mistake time to arrive.
    // The pump that follows would then deliver it and raise the count.
    EXPECT_EQ(client->request(conversation, "Data", plat::CF_TEXT, 1s).has_value(), true);
    plat::pumpWaitingMessages();
    EXPECT_EQ(delivered_.size(), 1u);
}

// Every malformed message is refused before anything is made of it.
TEST(DdeWire, DecodingChecksEveryLength)
{
    plat::DdeWireMessage message{plat::DdeWireKind::Poke, true, 7, plat::CF_TEXT, "Item", DdeData{0, 1, 2}};
    // Encoding gives no value for a message it refuses; this one is valid, so its bytes are taken
    // directly.
    const auto bytes = *plat::encodeDdeMessage(message);
    const auto back = plat::decodeDdeMessage(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, "Item");
    EXPECT_EQ(back->data, message.data);
    EXPECT_EQ(back->transaction, 7u);

    // Changes one byte in a fresh copy, so each bad input differs from a valid message in a single
    // place.
    const auto spoilt = [&](std::size_t offset, std::uint8_t value) {
        auto copy = bytes;
        copy[offset] = value;
        return copy;
    };
    // The name has 4 bytes and the data 3, so the lengths 5 and 4 below each claim one byte more
    // than there is. The kinds 0 and 9 are refused as unknown.
    const std::vector<std::vector<std::uint8_t>> bad = {
        {},
        std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 1),   // data cut short
        spoilt(0, 0),                                               // magic
        spoilt(4, 0),                                               // kind
        spoilt(4, 9),
        spoilt(6, 5),                                               // name length
        spoilt(16, 4),                                              // data length
        spoilt(5, 1),                                               // data without its flag
    };
    for (const auto& input : bad)
        EXPECT_FALSE(plat::decodeDdeMessage(input));
    // A name of 256 characters is refused on the sending side already.
    EXPECT_FALSE(plat::encodeDdeMessage({plat::DdeWireKind::Request, false, 0, 0, std::string(256, 'n'), {}}));
}

} // namespace

namespace {

// True once the service has hung up on the socket (the end of the stream is
// all there is to read), false when the deadline passes first.
bool hungUp(plat::UnixSocket& socket, const plat::Deadline& deadline)
{
    // A closed stream counts as readable but yields no byte, so waiting succeeds and receiving
    // fails. If the service did send something, the byte is used up and the answer is false, the
    // same as when the deadline passes.
    char byte = 0;
    return socket.waitReadable(deadline) && !socket.receiveAll(&byte, 1, plat::Deadline(0s));
}

// Connects, waiting while the service's queue is full.
plat::UnixSocket connectToService(const std::string& service)
{
    // The folder comes from the environment, so this finds the service only while the fixture's
    // XDG_RUNTIME_DIR is set.
    const std::string path = plat::ddeServiceSocketPath(plat::IpcFolder::fromEnvironment(), service);
    const plat::Deadline deadline(20s);
    int error = 0;
    plat::UnixSocket socket = plat::UnixSocket::connectTo(path, &error);
    // On a Unix socket EAGAIN means that the listener's queue is full, which passes. Any other
    // error ends the loop at once, and the caller gets an invalid socket to check for.
    while (!socket.valid() && error == EAGAIN && !deadline.expired()) {
        std::this_thread::sleep_for(5ms);
        socket = plat::UnixSocket::connectTo(path, &error);
    }
    return socket;
}

} // namespace

// A client that begins a message and stops half-way is hung up on once the
// message's deadline has passed, however long the conversation may stay quiet
// between messages.
TEST_F(DdeConversations, MessageBegunAndNeverEndedIsHungUpOn)
{
    ServiceThread service("Velmora", systemService);
    ASSERT_TRUE(service.registered());
    plat::UnixSocket stalled = connectToService("Velmora");
    ASSERT_TRUE(stalled.valid());
    // The first four bytes are the length, lowest byte first. With 197 bytes still to come, the
    // service is left waiting inside a message.
    const std::uint8_t half[] = {200, 0, 0, 0, 'V', 'D', 'D'};   // 200 bytes announced, 3 sent
    ASSERT_TRUE(stalled.sendAll(half, sizeof half, plat::Deadline(5s)));
    // The 60 s are only an upper limit; the wait ends as soon as the service hangs up.
    EXPECT_TRUE(hungUp(stalled, plat::Deadline(60s)));
}

// Clients that connect and say nothing take places that a new client gets
// back, the oldest first: a conversation asked for after them is served.
TEST_F(DdeConversations, SilentClientsMakeRoomForOneThatAsks)
{
    ServiceThread service("Velmora", systemService);
    ASSERT_TRUE(service.registered());
    // The sockets stay open in this list, oldest first. Closing them would free their places and
    // leave nothing to make room for.
    std::vector<plat::UnixSocket> silent;
    for (int i = 0; i < 24; ++i) {
        silent.push_back(connectToService("Velmora"));
        ASSERT_TRUE(silent.back().valid()) << i;
    }
    auto client = makeClient();
    // The limit is long because the service may first have to work through the silent clients
    // ahead of this one.
    const auto conversation = client->connect("Velmora", "System", 20s);
    ASSERT_NE(conversation, 0u);
    EXPECT_EQ(client->request(conversation, "Data", plat::CF_TEXT, 20s), (DdeData{0, 1, 0, 255, 'x'}));
    EXPECT_TRUE(hungUp(silent.front(), plat::Deadline(20s))) << "the oldest silent client makes room";
    // A deadline of zero looks only at the present state. It comes after the oldest has been hung
    // up on, when room has already been made.
    EXPECT_FALSE(hungUp(silent.back(), plat::Deadline(0s))) << "the newest keeps its place";
}
