/*
 * Three hash tables map ids to handlers, and the run functions look up, copy and call one entry.
 * Their false return means no entry was found, which lets a caller try the next target.
 */
#include "platform/ui/CommandTarget.h"

namespace plat {

void CommandTarget::onCommand(std::uint32_t id, CommandHandler handler) { commands_[id] = std::move(handler); }

void CommandTarget::onCommand(std::uint32_t id, std::function<void()> handler)
{
    // Wrapped to drop the id, so both overloads share one table and replace each other's entries.
    commands_[id] = [h = std::move(handler)](std::uint32_t) { h(); };
}

void CommandTarget::onEnable(std::uint32_t id, EnablerHandler enabler) { enablers_[id] = std::move(enabler); }

void CommandTarget::onMessage(std::uint32_t message, MessageHandler handler) { messages_[message] = std::move(handler); }

bool CommandTarget::handlesCommand(std::uint32_t id) const { return commands_.count(id) != 0; }

bool CommandTarget::hasEnabler(std::uint32_t id) const { return enablers_.count(id) != 0; }

bool CommandTarget::handlesMessage(std::uint32_t message) const { return messages_.count(message) != 0; }

bool CommandTarget::runCommand(std::uint32_t id)
{
    auto it = commands_.find(id);
    if (it == commands_.end())
        return false;
    auto handler = it->second;   // a handler may change the table
    handler(id);
    return true;
}

bool CommandTarget::runEnabler(CommandEnabler& enabler)
{
    auto it = enablers_.find(enabler.id());
    if (it == enablers_.end())
        return false;
    // Copied, as in runCommand, so that replacing the entry during the call does not destroy the
    // running function.
    auto handler = it->second;
    handler(enabler);
    return true;
}

bool CommandTarget::runMessage(std::uint32_t message, WParam wParam, LParam lParam, LResult& result)
{
    auto it = messages_.find(message);
    if (it == messages_.end())
        return false;
    auto handler = it->second;
    result = handler(wParam, lParam);
    return true;
}

bool CommandTarget::respond(std::uint32_t message, WParam wParam, LParam lParam, LResult& result)
{
    // A WM_COMMAND entry in the message table takes precedence over the whole command table.
    if (runMessage(message, wParam, lParam, result))
        return true;
    result = 0;
    // For a wParam of 0x10065 the id is 0x65, or 101. A handled command leaves the result 0.
    return message == WM_COMMAND && runCommand(commandId(wParam));
}

} // namespace plat
