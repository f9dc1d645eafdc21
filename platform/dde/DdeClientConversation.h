// This process's end of a conversation with a DDE service: synchronous
// transactions wait for their reply (blocking only the caller, which handles
// no messages meanwhile); asynchronous ones and the updates of advised items
// are handed to a delivery function, which the instance points at its thread.
//
// Threads: any thread; the delivery function runs on the conversation's
// reader thread.
#pragma once
#include "platform/dde/DdeLink.h"
#include "platform/ipc/IpcFolder.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace plat {

class DdeClientConversation {
public:
    using Deliver = std::function<void(DdeTransaction&&)>;

    // Connects and asks the service for the topic; nothing when no such
    // service listens, it refuses the topic or does not answer in time.
    static std::unique_ptr<DdeClientConversation> open(const IpcFolder& folder, DdeConversation id,
                                                       const std::string& service, const std::string& topic,
                                                       std::chrono::milliseconds timeout, Deliver deliver);
    ~DdeClientConversation();   // closes

    // Sends the message and waits for its reply; nothing when the service
    // is gone or did not answer in time (a late reply is dropped).
    std::optional<DdeWireMessage> call(DdeWireMessage message, std::chrono::milliseconds timeout);
    // Sends the message; its reply is delivered as a Complete transaction.
    // The transaction id, or 0 when the message could not be sent.
    std::uint32_t callAsync(DdeWireMessage message);
    // Ends the conversation; asynchronous calls still open complete without data.
    void close();

private:
    struct Pending {
        bool async = false;
        std::string item;
        std::uint32_t format = 0;
        std::optional<DdeWireMessage> reply;
    };

    DdeClientConversation(UnixSocket socket, DdeConversation id, std::string service, std::string topic,
                          Deliver deliver);
    std::uint32_t enter(const DdeWireMessage& message, bool async);
    bool receive(DdeWireMessage&& message);
    void ended();
    DdeTransaction completion(std::uint32_t transaction, const Pending& pending,
                              std::optional<DdeData> data) const;

    const DdeConversation id_;
    const std::string service_;
    const std::string topic_;
    const Deliver deliver_;
    std::mutex mutex_;
    std::condition_variable replied_;
    std::map<std::uint32_t, Pending> pending_;
    std::uint32_t nextTransaction_ = 1;
    bool closed_ = false;
    DdeLink link_;   // last: its reader uses the members above
};

} // namespace plat
