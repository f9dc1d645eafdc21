// A response table: command ids to handlers, command ids to enablers, and
// window message numbers to handlers. Frames, MDI clients, MDI children,
// dialogs and the application object each carry one; a command travels along
// a route of targets and the first target that handles it wins.
//
// Threads: GUI thread only.
#pragma once
#include "platform/core/Message.h"
#include "platform/ui/CommandEnabler.h"

#include <cstdint>
#include <functional>
#include <unordered_map>

namespace plat {

class CommandTarget {
public:
    using CommandHandler = std::function<void(std::uint32_t id)>;
    using EnablerHandler = std::function<void(CommandEnabler&)>;
    using MessageHandler = std::function<LResult(WParam, LParam)>;

    virtual ~CommandTarget() = default;

    // Table entries; a later entry for the same id replaces the earlier one.
    void onCommand(std::uint32_t id, CommandHandler handler);
    void onCommand(std::uint32_t id, std::function<void()> handler);
    void onEnable(std::uint32_t id, EnablerHandler enabler);
    void onMessage(std::uint32_t message, MessageHandler handler);

    bool handlesCommand(std::uint32_t id) const;
    bool hasEnabler(std::uint32_t id) const;
    bool handlesMessage(std::uint32_t message) const;

    // Runs the handler of the command; false when this target has none.
    bool runCommand(std::uint32_t id);
    // Runs the enabler of the command; false when this target has none.
    bool runEnabler(CommandEnabler& enabler);
    // Runs the message's handler into result; false when there is none.
    bool runMessage(std::uint32_t message, WParam wParam, LParam lParam, LResult& result);
    // A window's default response: the message table, then for WM_COMMAND
    // the command table (the id in the low word of wParam).
    bool respond(std::uint32_t message, WParam wParam, LParam lParam, LResult& result);

    static std::uint32_t commandId(WParam wParam) { return static_cast<std::uint32_t>(wParam & 0xFFFF); }

private:
    std::unordered_map<std::uint32_t, CommandHandler> commands_;
    std::unordered_map<std::uint32_t, EnablerHandler> enablers_;
    std::unordered_map<std::uint32_t, MessageHandler> messages_;
};

} // namespace plat
