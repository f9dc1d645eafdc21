// One registered DDE service of this process: a socket that clients connect
// to, a thread that accepts them, and a conversation per client whose
// transactions are answered by the given function. At most 16 conversations
// are held; when all are taken, a new client takes the place of an idle one
// (one that never opened a topic first, then the one quiet longest). Also sends the updates of
// an item to every conversation that advises on it.
//
// Threads: start(), stop() and the destructor from one thread at a time
// (the instance's); advise() from any thread. The answer function runs on
// the conversations' own threads.
#pragma once
#include "platform/dde/DdeTypes.h"
#include "platform/ipc/IpcFolder.h"
#include "platform/ipc/UnixSocket.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace plat {

class DdeServiceListener {
public:
    using Answer = std::function<DdeAnswer(const DdeTransaction&)>;

    DdeServiceListener(std::string service, Answer answer);
    ~DdeServiceListener();   // stops
    DdeServiceListener(const DdeServiceListener&) = delete;
    DdeServiceListener& operator=(const DdeServiceListener&) = delete;

    // False when a living process already serves the name, or the socket
    // cannot be made.
    bool start(const IpcFolder& folder);
    // Stops accepting, removes the socket and ends every conversation.
    void stop();
    void advise(const std::string& topic, const std::string& item, std::uint32_t format, const DdeData& data);

private:
    class Conversation;
    void run();
    void dropEnded();
    // Makes room for one more conversation, hanging up on an idle one when
    // all places are taken; false when none is idle.
    bool makeRoom();

    std::string service_;
    Answer answer_;
    std::string path_;
    UnixSocket listening_;
    std::atomic<bool> stopping_ = false;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Conversation>> conversations_;
};

} // namespace plat
