// A program's DDE instance: the services it offers and the conversations it
// holds with the services of other programs (or its own), over Unix-domain
// sockets in the IPC folder ($XDG_RUNTIME_DIR, else /tmp; see
// platform/ipc/IpcFolder.h). Service, topic and item names compare without
// regard to case; data is any bytes.
//
// The callback runs on the thread that created the instance, from its
// message loop (or while that thread waits in sendMessage(), waitFor() or a
// join): for the services' transactions (Connect, Request, Poke, Execute,
// AdviseStart, AdviseStop) and for what comes back unasked on this process's
// own conversations (Complete of an asynchronous call, AdviseData). A
// synchronous call blocks only its caller and handles no messages at all
// meanwhile, so no handler of the caller's thread runs in between.
//
// Threads: create and destroy the instance on one thread (its owner, which
// must run a message loop); the other functions may be called from any
// thread.
#pragma once
#include "platform/dde/DdeTypes.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace plat {

class DdeInstance {
public:
    using Callback = std::function<DdeAnswer(const DdeTransaction&)>;

    // Nothing when the IPC folder cannot be used.
    static std::unique_ptr<DdeInstance> create(Callback callback);
    ~DdeInstance();   // unregisters every service and ends every conversation
    DdeInstance(const DdeInstance&) = delete;
    DdeInstance& operator=(const DdeInstance&) = delete;

    // False when another living process offers a service of that name, or
    // its socket cannot be made. Registering a name twice is harmless.
    bool registerService(const std::string& service);
    void unregisterService(const std::string& service);

    // A conversation with the service on the topic; 0 when no such service
    // runs, or it refuses the topic or does not answer within the timeout.
    DdeConversation connect(const std::string& service, const std::string& topic,
                            std::chrono::milliseconds timeout = std::chrono::seconds(1));
    // Ends the conversation; asynchronous calls still open complete without data.
    void disconnect(DdeConversation conversation);

    // The item's data; nothing when the service has none for it, is gone or
    // did not answer within the timeout.
    std::optional<DdeData> request(DdeConversation conversation, const std::string& item, std::uint32_t format,
                                   std::chrono::milliseconds timeout);
    // True when the service took the data.
    bool poke(DdeConversation conversation, const std::string& item, std::uint32_t format, const DdeData& data,
              std::chrono::milliseconds timeout);
    bool execute(DdeConversation conversation, const DdeData& command, std::chrono::milliseconds timeout);

    // Asynchronous request and poke: the call returns once the message has
    // left (0 when it could not be sent); the answer comes to the callback as
    // a Complete transaction with that id (its data none when the call failed).
    std::uint32_t requestAsync(DdeConversation conversation, const std::string& item, std::uint32_t format);
    std::uint32_t pokeAsync(DdeConversation conversation, const std::string& item, std::uint32_t format,
                            const DdeData& data);

    // Asks for the item's updates, which come to the callback as AdviseData;
    // true when the service agreed.
    bool adviseStart(DdeConversation conversation, const std::string& item, std::uint32_t format,
                     std::chrono::milliseconds timeout);
    bool adviseStop(DdeConversation conversation, const std::string& item, std::chrono::milliseconds timeout);
    // Service side: sends the item's new data to every conversation of this
    // process's services on the topic that advises on the item.
    void advise(const std::string& topic, const std::string& item, std::uint32_t format, const DdeData& data);

private:
    struct Impl;
    explicit DdeInstance(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace plat
