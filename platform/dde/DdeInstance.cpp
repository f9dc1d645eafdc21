/*
 * Joins a program's DDE services and client conversations to one callback that runs on the owner
 * thread. A hidden window is the bridge: service transactions are sent to it and wait for the
 * answer, while completions and advised data are posted to it. Outgoing calls look up their
 * conversation by id and go through Impl::call() or Impl::callAsync(). One mutex guards both
 * tables, and it is released before a conversation is called or closed and before a service is
 * stopped on unregistering or destruction. The services and conversations hold a plain pointer to
 * Impl, which must therefore outlive them.
 */
#include "platform/dde/DdeInstance.h"

#include "platform/core/MessageCore.h"
#include "platform/dde/DdeClientConversation.h"
#include "platform/dde/DdeServiceListener.h"
#include "platform/ipc/IpcFolder.h"

#include <map>
#include <mutex>
#include <vector>

namespace plat {

namespace {

// Messages of the instance's own window.
enum : std::uint32_t {
    kServeMessage = WM_USER + 0x7D00,     // sent: wParam a ServeCall
    kDeliverMessage = WM_USER + 0x7D01,   // posted: wParam an owned DdeTransaction
};

// Lives on the stack of the thread in serve(), which is enough because that thread waits in
// sendMessage() while the handler fills in the answer.
struct ServeCall {
    const DdeTransaction& transaction;
    DdeAnswer answer;
};

std::string lowerName(const std::string& name)
{
    std::string lower = name;
    // Only the ASCII letters A to Z change, whatever the locale: 'P' (80) becomes 80 - 65 + 97 =
    // 112, 'p'. Other bytes, such as those of UTF-8 letters, must match exactly.
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

} // namespace

// The window through which transactions reach the callback on the owner thread.
struct DdeInstance::Impl : MessageWindow {
    Impl(Callback cb, IpcFolder ipcFolder) : callback(std::move(cb)), folder(std::move(ipcFolder)) {}

    LResult handleMessage(std::uint32_t id, WParam wParam, LParam) override
    {
        if (id == kServeMessage) {
            auto* call = reinterpret_cast<ServeCall*>(wParam);
            call->answer = callback(call->transaction);
        } else if (id == kDeliverMessage) {
            // Takes ownership first, so the transaction is freed even if the callback throws. The
            // callback's answer is dropped, as nobody waits for it.
            const std::unique_ptr<DdeTransaction> transaction(reinterpret_cast<DdeTransaction*>(wParam));
            callback(*transaction);
        }
        return 0;
    }

    // Answers a service's transaction on the owner thread; refused when the
    // instance is going.
    DdeAnswer serve(const DdeTransaction& transaction)
    {
        // The answer starts out as a default DdeAnswer, and that is what the service gets if the
        // window is gone and no handler runs.
        ServeCall call{transaction, {}};
        sendMessage(window, kServeMessage, reinterpret_cast<WParam>(&call));
        return call.answer;
    }

    void deliver(DdeTransaction&& transaction)
    {
        auto* owned = new DdeTransaction(std::move(transaction));
        // Ownership travels with the message: the handler frees the transaction, and the function
        // passed last is there to free it when the message is dropped.
        postMessage(window, kDeliverMessage, reinterpret_cast<WParam>(owned), 0, [owned] { delete owned; });
    }

    std::shared_ptr<DdeClientConversation> find(DdeConversation id)
    {
        std::lock_guard lock(mutex);
        const auto found = conversations.find(id);
        // The caller gets its own reference, so a conversation that another thread disconnects
        // lives on until the call in progress returns.
        return found == conversations.end() ? nullptr : found->second;
    }

    std::optional<DdeWireMessage> call(DdeConversation id, DdeWireMessage message, std::chrono::milliseconds timeout)
    {
        const auto conversation = find(id);
        if (!conversation)
            return std::nullopt;
        auto reply = conversation->call(std::move(message), timeout);
        // A refusal is folded into the same empty result as a timeout or an unknown id, so callers
        // may read a value as consent.
        if (reply && !reply->ok)
            return std::nullopt;
        return reply;
    }

    std::uint32_t callAsync(DdeConversation id, DdeWireMessage message)
    {
        const auto conversation = find(id);
        return conversation ? conversation->callAsync(std::move(message)) : 0;
    }

    // The callback and the folder never change after construction and are read without the mutex.
    const Callback callback;
    const IpcFolder folder;
    // Set once in DdeInstance::create(), before any service or conversation exists that could send
    // to it.
    WindowHandle window = 0;
    // Guards conversations, nextConversation and services.
    std::mutex mutex;
    std::map<DdeConversation, std::shared_ptr<DdeClientConversation>> conversations;
    DdeConversation nextConversation = 1;
    std::map<std::string, std::unique_ptr<DdeServiceListener>> services;   // by lower-case name
};

std::unique_ptr<DdeInstance> DdeInstance::create(Callback callback)
{
    IpcFolder folder = IpcFolder::fromEnvironment();
    if (!folder.prepare())
        return nullptr;
    auto impl = std::make_unique<Impl>(std::move(callback), std::move(folder));
    // The window is made on the calling thread, which thereby becomes the owner on which the
    // callback runs.
    impl->window = impl->create("", "DdeInstance");
    return std::unique_ptr<DdeInstance>(new DdeInstance(std::move(impl)));
}

DdeInstance::DdeInstance(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

DdeInstance::~DdeInstance()
{
    // From here on transactions are refused and deliveries dropped.
    impl_->destroy();
    std::map<std::string, std::unique_ptr<DdeServiceListener>> services;
    std::map<DdeConversation, std::shared_ptr<DdeClientConversation>> conversations;
    {
        // The tables are emptied under the mutex but closed after it is released, so a thread
        // still in one of the functions below can take it and finish. Impl itself goes only after
        // this body, when nothing in the tables can call it any more.
        std::lock_guard lock(impl_->mutex);
        services.swap(impl_->services);
        conversations.swap(impl_->conversations);
    }
    for (auto& [name, service] : services)
        service->stop();
    for (auto& [id, conversation] : conversations)
        conversation->close();
}

bool DdeInstance::registerService(const std::string& service)
{
    std::lock_guard lock(impl_->mutex);
    // This makes an empty slot when the name is new. "Prices" and "PRICES" share the slot
    // "prices", so the second registration finds the first listener and succeeds.
    auto& listener = impl_->services[lowerName(service)];
    if (listener)
        return true;
    Impl* impl = impl_.get();
    // The listener gets the name as the caller spelled it; only the table key is lowered.
    listener = std::make_unique<DdeServiceListener>(
        service, [impl](const DdeTransaction& transaction) { return impl->serve(transaction); });
    if (listener->start(impl_->folder))
        return true;
    // The slot must not stay behind empty: advise() and unregisterService() call through its
    // pointer unchecked.
    impl_->services.erase(lowerName(service));
    return false;
}

void DdeInstance::unregisterService(const std::string& service)
{
    std::unique_ptr<DdeServiceListener> listener;
    {
        std::lock_guard lock(impl_->mutex);
        const auto found = impl_->services.find(lowerName(service));
        if (found == impl_->services.end())
            return;
        listener = std::move(found->second);
        impl_->services.erase(found);
    }
    // Stopped outside the mutex, so a callback still at work for this service can use the instance
    // meanwhile.
    listener->stop();
}

DdeConversation DdeInstance::connect(const std::string& service, const std::string& topic,
                                     std::chrono::milliseconds timeout)
{
    DdeConversation id = 0;
    {
        std::lock_guard lock(impl_->mutex);
        // The id is needed before connecting, because the conversation stamps it on what it
        // delivers. A failed attempt uses its id up: if the first connect fails with 1, the next
        // one gets 2.
        id = impl_->nextConversation++;
    }
    Impl* impl = impl_.get();
    // Runs without the mutex, since it may block for the whole timeout and would hold up every
    // other call on the instance.
    std::shared_ptr<DdeClientConversation> conversation = DdeClientConversation::open(
        impl_->folder, id, service, topic, timeout,
        [impl](DdeTransaction&& transaction) { impl->deliver(std::move(transaction)); });
    if (!conversation)
        return 0;
    std::lock_guard lock(impl_->mutex);
    impl_->conversations[id] = std::move(conversation);
    return id;
}

void DdeInstance::disconnect(DdeConversation conversation)
{
    std::shared_ptr<DdeClientConversation> ending;
    {
        std::lock_guard lock(impl_->mutex);
        const auto found = impl_->conversations.find(conversation);
        if (found == impl_->conversations.end())
            return;
        ending = std::move(found->second);
        impl_->conversations.erase(found);
    }
    // From the erase on, new calls with this id fail in find(); the close itself needs no lock on
    // the table.
    ending->close();
}

std::optional<DdeData> DdeInstance::request(DdeConversation conversation, const std::string& item,
                                            std::uint32_t format, std::chrono::milliseconds timeout)
{
    auto reply = impl_->call(conversation, {DdeWireKind::Request, false, 0, format, item, {}}, timeout);
    if (!reply)
        return std::nullopt;
    // An accepted request without data gives an empty value, which differs from the nothing
    // returned for a refusal or timeout.
    return reply->data ? std::move(reply->data) : DdeData{};
}

bool DdeInstance::poke(DdeConversation conversation, const std::string& item, std::uint32_t format,
                       const DdeData& data, std::chrono::milliseconds timeout)
{
    return impl_->call(conversation, {DdeWireKind::Poke, false, 0, format, item, data}, timeout).has_value();
}

bool DdeInstance::execute(DdeConversation conversation, const DdeData& command, std::chrono::milliseconds timeout)
{
    // A command has no item name: it travels in the data field, with CF_TEXT as its format.
    return impl_->call(conversation, {DdeWireKind::Execute, false, 0, CF_TEXT, {}, command}, timeout).has_value();
}

std::uint32_t DdeInstance::requestAsync(DdeConversation conversation, const std::string& item, std::uint32_t format)
{
    // The 0 in the transaction field is only a placeholder; the conversation numbers the message
    // before sending it, and that number is returned.
    return impl_->callAsync(conversation, {DdeWireKind::Request, false, 0, format, item, {}});
}

std::uint32_t DdeInstance::pokeAsync(DdeConversation conversation, const std::string& item, std::uint32_t format,
                                     const DdeData& data)
{
    return impl_->callAsync(conversation, {DdeWireKind::Poke, false, 0, format, item, data});
}

bool DdeInstance::adviseStart(DdeConversation conversation, const std::string& item, std::uint32_t format,
                              std::chrono::milliseconds timeout)
{
    return impl_->call(conversation, {DdeWireKind::AdviseStart, false, 0, format, item, {}}, timeout).has_value();
}

bool DdeInstance::adviseStop(DdeConversation conversation, const std::string& item, std::chrono::milliseconds timeout)
{
    // Only the item is named; the format field is 0, so the format given to adviseStart() is not
    // repeated.
    return impl_->call(conversation, {DdeWireKind::AdviseStop, false, 0, 0, item, {}}, timeout).has_value();
}

void DdeInstance::advise(const std::string& topic, const std::string& item, std::uint32_t format,
                         const DdeData& data)
{
    // Held for the whole loop, so no service can be registered or removed under it. Each service
    // is offered the data, and the topic and item go along for it to choose its conversations.
    std::lock_guard lock(impl_->mutex);
    for (auto& [name, service] : impl_->services)
        service->advise(topic, item, format, data);
}

} // namespace plat
