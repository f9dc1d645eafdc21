#include "platform/dde/DdeServiceListener.h"

#include "platform/dde/DdeLink.h"
#include "platform/dde/DdeServiceSocket.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <unistd.h>
#include <utility>

namespace plat {

namespace {

using namespace std::chrono_literals;

// How long a reply may take to leave; a client that reads nothing is dropped.
constexpr auto kReplyTimeout = 5s;
// Conversations held at once, each with a thread of its own.
constexpr std::size_t kMaxConversations = 16;

// The callback's transaction for a message on an open conversation.
constexpr DdeKind kindOf(DdeWireKind kind)
{
    switch (kind) {
    case DdeWireKind::Request: return DdeKind::Request;
    case DdeWireKind::Poke: return DdeKind::Poke;
    case DdeWireKind::Execute: return DdeKind::Execute;
    case DdeWireKind::AdviseStart: return DdeKind::AdviseStart;
    case DdeWireKind::AdviseStop: return DdeKind::AdviseStop;
    default: return DdeKind::Connect;
    }
}

} // namespace

// The service's end of one client's conversation: the first message must
// ask for a topic; then each transaction gets one reply, in order.
class DdeServiceListener::Conversation {
public:
    Conversation(UnixSocket socket, const std::string& service, const Answer& answer)
        : link_(std::move(socket)), service_(service), answer_(answer)
    {
        link_.start([this](DdeWireMessage&& message) { return receive(std::move(message)); }, [] {});
    }

    // The reader uses the members below, so it ends before they go.
    ~Conversation() { link_.close(); }

    bool finished() const { return link_.finished(); }
    void close() { link_.close(); }

    // Idle: not inside a transaction. A conversation that never opened a
    // topic is given up before one that did, then the one quiet longest.
    bool idle() const { return !busy_ && !dropped_; }
    auto quietSince() const { return std::make_pair(open_.load(), lastActive_.load()); }
    void drop()
    {
        dropped_ = true;
        link_.hangUp();
    }
    bool dropped() const { return dropped_; }

    void advise(const std::string& topic, const std::string& item, std::uint32_t format, const DdeData& data)
    {
        {
            std::lock_guard lock(mutex_);
            if (!sameDdeName(topic, topic_)
                || std::ranges::none_of(links_, [&](const std::string& linked) { return sameDdeName(linked, item); }))
                return;
        }
        link_.send({DdeWireKind::AdviseData, true, 0, format, item, data}, Deadline(kReplyTimeout));
    }

private:
    bool receive(DdeWireMessage&& message)
    {
        busy_ = true;
        const bool answered = answer(std::move(message));
        lastActive_ = std::chrono::steady_clock::now().time_since_epoch().count();
        busy_ = false;
        return answered;
    }

    bool answer(DdeWireMessage&& message)
    {
        const bool opening = !open_;
        if (opening != (message.kind == DdeWireKind::Connect) || message.kind == DdeWireKind::Reply
            || message.kind == DdeWireKind::AdviseData)
            return false;
        DdeTransaction transaction;
        transaction.kind = opening ? DdeKind::Connect : kindOf(message.kind);
        transaction.service = service_;
        transaction.topic = opening ? message.name : topic_;
        transaction.item = opening ? std::string() : message.name;
        transaction.format = message.format;
        transaction.data = std::move(message.data);

        const DdeAnswer answer = answer_(transaction);
        DdeWireMessage reply{DdeWireKind::Reply, answer.accepted, message.transaction, message.format, {}, {}};
        if (transaction.kind == DdeKind::Request) {
            reply.ok = answer.data.has_value();
            reply.data = answer.data;
        }
        // Updates of an item go out only once the client has been told it may have them.
        if (reply.ok)
            remember(transaction);
        open_ = open_ || (opening && reply.ok);
        return link_.send(reply, Deadline(kReplyTimeout)) && open_;
    }

    void remember(const DdeTransaction& transaction)
    {
        std::lock_guard lock(mutex_);
        const auto linked = [&](const std::string& item) { return sameDdeName(item, transaction.item); };
        if (transaction.kind == DdeKind::Connect)
            topic_ = transaction.topic;
        else if (transaction.kind == DdeKind::AdviseStart && std::ranges::none_of(links_, linked))
            links_.push_back(transaction.item);
        else if (transaction.kind == DdeKind::AdviseStop)
            std::erase_if(links_, linked);
    }

    DdeLink link_;
    const std::string service_;
    const Answer answer_;
    std::atomic<bool> open_ = false;   // the topic was accepted (written by the reader thread only)
    std::atomic<bool> busy_ = false;   // inside a transaction
    std::atomic<bool> dropped_ = false;   // hung up on to make room; its reader is ending
    std::atomic<std::int64_t> lastActive_ = std::chrono::steady_clock::now().time_since_epoch().count();
    std::mutex mutex_;
    std::string topic_;                // written under the lock by the reader thread only
    std::vector<std::string> links_;   // items the client advises on
};

DdeServiceListener::DdeServiceListener(std::string service, Answer answer)
    : service_(std::move(service)), answer_(std::move(answer))
{
}

DdeServiceListener::~DdeServiceListener()
{
    stop();
}

bool DdeServiceListener::start(const IpcFolder& folder)
{
    if (thread_.joinable())
        return true;
    if (!folder.prepare())
        return false;
    path_ = ddeServiceSocketPath(folder, service_);
    // A socket that answers belongs to a living server; one that does not is
    // left over and replaced.
    if (UnixSocket::connectTo(path_).valid())
        return false;
    listening_ = UnixSocket::listenOn(path_);
    if (!listening_.valid())
        return false;
    stopping_ = false;
    thread_ = std::thread([this] { run(); });
    return true;
}

void DdeServiceListener::stop()
{
    if (!thread_.joinable())
        return;
    // A connection of its own wakes the accepting thread, which then sees
    // that it is to stop.
    stopping_ = true;
    const UnixSocket wake = UnixSocket::connectTo(path_);
    thread_.join();
    ::unlink(path_.c_str());
    listening_.close();
    std::vector<std::unique_ptr<Conversation>> ending;
    {
        std::lock_guard lock(mutex_);
        ending.swap(conversations_);
    }
    for (auto& conversation : ending)
        conversation->close();
}

void DdeServiceListener::advise(const std::string& topic, const std::string& item, std::uint32_t format,
                                const DdeData& data)
{
    std::lock_guard lock(mutex_);
    for (auto& conversation : conversations_)
        conversation->advise(topic, item, format, data);
}

void DdeServiceListener::dropEnded()
{
    std::vector<std::unique_ptr<Conversation>> ended;
    {
        std::lock_guard lock(mutex_);
        const auto split = std::stable_partition(conversations_.begin(), conversations_.end(),
                                                 [](const auto& c) { return !c->finished(); });
        std::move(split, conversations_.end(), std::back_inserter(ended));
        conversations_.erase(split, conversations_.end());
    }
}

bool DdeServiceListener::makeRoom()
{
    std::lock_guard lock(mutex_);
    const auto held = std::ranges::count_if(conversations_, [](const auto& c) { return !c->dropped(); });
    if (static_cast<std::size_t>(held) < kMaxConversations)
        return true;
    Conversation* given = nullptr;
    for (const auto& conversation : conversations_) {
        if (conversation->idle() && (!given || conversation->quietSince() < given->quietSince()))
            given = conversation.get();
    }
    if (!given)
        return false;
    given->drop();
    return true;
}

void DdeServiceListener::run()
{
    while (!stopping_) {
        // The wait is bounded in case the waking connection cannot reach the socket.
        UnixSocket connection = listening_.accept(Deadline(std::chrono::seconds(1)));
        dropEnded();
        if (!connection.valid() || stopping_)
            continue;
        if (!makeRoom())
            continue;   // every conversation is inside a transaction: the new one is closed
        auto conversation = std::make_unique<Conversation>(std::move(connection), service_, answer_);
        std::lock_guard lock(mutex_);
        conversations_.push_back(std::move(conversation));
    }
}

} // namespace plat
