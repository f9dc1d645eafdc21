/*
 * Runs the client end of one DDE conversation over a socket. open() does the connect handshake by
 * itself, then hands the socket to a DdeLink whose reader calls receive() for each message and
 * ended() at the end. Calls are matched to replies by transaction number in pending_: a
 * synchronous caller sleeps until its entry holds the reply, while an asynchronous entry is turned
 * into a Complete transaction for the delivery function. That function is called without the mutex
 * held.
 */
#include "platform/dde/DdeClientConversation.h"

#include "platform/dde/DdeServiceSocket.h"

namespace plat {

namespace {

using namespace std::chrono_literals;

// How long an asynchronous call may take to leave.
constexpr auto kSendTimeout = 2s;

} // namespace

std::unique_ptr<DdeClientConversation> DdeClientConversation::open(const IpcFolder& folder, DdeConversation id,
                                                                   const std::string& service,
                                                                   const std::string& topic,
                                                                   std::chrono::milliseconds timeout,
                                                                   Deliver deliver)
{
    // One deadline covers connecting, sending and waiting: if connecting takes 300 of 1000 ms, 700
    // are left for the rest.
    const Deadline deadline(timeout);
    UnixSocket socket = UnixSocket::connectBefore(ddeServiceSocketPath(folder, service), deadline);
    if (!socket.valid() || !sendDdeMessage(socket, {DdeWireKind::Connect, false, 0, 0, topic, {}}, deadline))
        return nullptr;
    // The reply is read straight from the socket, which works only because the link and its reader
    // do not exist yet.
    const auto reply = receiveDdeMessage(socket, deadline);
    if (!reply || reply->kind != DdeWireKind::Reply || !reply->ok)
        return nullptr;
    return std::unique_ptr<DdeClientConversation>(
        new DdeClientConversation(std::move(socket), id, service, topic, std::move(deliver)));
}

DdeClientConversation::DdeClientConversation(UnixSocket socket, DdeConversation id, std::string service,
                                             std::string topic, Deliver deliver)
    : id_(id), service_(std::move(service)), topic_(std::move(topic)), deliver_(std::move(deliver)),
      link_(std::move(socket))
{
    // Started last, since the reader may call receive() before the constructor returns.
    link_.start([this](DdeWireMessage&& message) { return receive(std::move(message)); }, [this] { ended(); });
}

DdeClientConversation::~DdeClientConversation()
{
    close();
}

void DdeClientConversation::close()
{
    link_.close();
}

std::uint32_t DdeClientConversation::enter(const DdeWireMessage& message, bool async)
{
    std::lock_guard lock(mutex_);
    if (closed_)
        return 0;
    // 0 means that the conversation is closed, so after 4294967295 the count goes on at 1.
    const std::uint32_t transaction = nextTransaction_++;
    if (nextTransaction_ == 0)
        nextTransaction_ = 1;
    pending_[transaction] = Pending{async, message.name, message.format, {}};
    return transaction;
}

std::optional<DdeWireMessage> DdeClientConversation::call(DdeWireMessage message, std::chrono::milliseconds timeout)
{
    const Deadline deadline(timeout);
    // The entry is made before the message leaves, as the reply may arrive before send() returns.
    message.transaction = enter(message, false);
    if (message.transaction == 0)
        return std::nullopt;
    const bool sent = link_.send(message, deadline);
    std::unique_lock lock(mutex_);
    // The lookup creates nothing: a synchronous entry is erased only by its own call, further
    // down, while receive() and ended() leave it in place.
    const auto answered = [&] { return closed_ || pending_[message.transaction].reply.has_value(); };
    while (sent && !answered() && !deadline.expired())
        replied_.wait_for(lock, std::chrono::milliseconds(deadline.remainingMs()));
    // A reply that came before the conversation closed is still returned. Erasing the entry is
    // what makes a later reply count as unknown in receive().
    auto reply = std::move(pending_[message.transaction].reply);
    pending_.erase(message.transaction);
    return reply;
}

std::uint32_t DdeClientConversation::callAsync(DdeWireMessage message)
{
    message.transaction = enter(message, true);
    if (message.transaction == 0)
        return 0;
    if (link_.send(message, Deadline(kSendTimeout)))
        return message.transaction;
    std::lock_guard lock(mutex_);
    // Without this, the entry of a call that never left would stay until the conversation ends.
    pending_.erase(message.transaction);
    return 0;
}

DdeTransaction DdeClientConversation::completion(std::uint32_t transaction, const Pending& pending,
                                                 std::optional<DdeData> data) const
{
    // Item and format come from the call as it was entered, so a completion names them even when
    // no reply came.
    return {DdeKind::Complete, id_, service_, topic_, pending.item, pending.format, std::move(data), transaction};
}

bool DdeClientConversation::receive(DdeWireMessage&& message)
{
    if (message.kind == DdeWireKind::AdviseData) {
        deliver_({DdeKind::AdviseData, id_, service_, topic_, message.name, message.format, std::move(message.data), 0});
        return true;
    }
    if (message.kind != DdeWireKind::Reply)
        return false;
    std::unique_lock lock(mutex_);
    const auto found = pending_.find(message.transaction);
    if (found == pending_.end())
        return true;   // its caller gave up waiting
    if (!found->second.async) {
        found->second.reply = std::move(message);
        // Callers on several threads share this condition variable; waking just one could pick a
        // caller whose reply is not the one that came.
        replied_.notify_all();
        return true;
    }
    const Pending pending = std::move(found->second);
    pending_.erase(found);
    // The entry is already out of the table, so ended() cannot complete it a second time, and the
    // delivery function may call back in without blocking on the mutex.
    lock.unlock();
    // A refused poke completes without data, like a request that got none.
    std::optional<DdeData> data;
    // Success without data becomes an empty DdeData, as for an accepted poke; no value at all is
    // left to mean refusal.
    if (message.ok)
        data = message.data ? std::move(message.data) : std::optional<DdeData>(DdeData{});
    deliver_(completion(message.transaction, pending, std::move(data)));
    return true;
}

void DdeClientConversation::ended()
{
    std::map<std::uint32_t, Pending> open;
    {
        std::lock_guard lock(mutex_);
        // Set under the lock that enter() takes, so no call can slip in after the sweep below and
        // wait for a reply that cannot come.
        closed_ = true;
        for (auto it = pending_.begin(); it != pending_.end();) {
            if (it->second.async)
                open.insert(pending_.extract(it++));
            else
                ++it;
        }
        replied_.notify_all();
    }
    for (const auto& [transaction, pending] : open)
        deliver_(completion(transaction, pending, std::nullopt));
}

} // namespace plat
