// ipc_peer: another program of the same user that reaches our windows across
// processes, and offers a window of its own. Used by tests.
//
//   ipc_peer register <name>                          prints the message number
//   ipc_peer post <class> <title> <msg> <wParam> <lParam>   prints "posted" or "not found"
//   ipc_peer send <class> <title> <msg> <wParam> <lParam>   prints "result <n>", "not found" or "no answer"
//   ipc_peer serve <class> <title> [<ask class>]      prints "ready <pid> <window>", then answers every
//                                                     message from WM_USER to WM_USER + 0x3FF and every
//                                                     registered one with wParam * 1000 + lParam until WM_CLOSE;
//                                                     the registered message "IpcPeerAskBack" it forwards
//                                                     as WM_USER + 0x101 to the window of <ask class>
//                                                     (in any process) and answers with that one's result
//
// A class or title of "-" is empty (matches any). Numbers are decimal.
// Exit status: 0 done, 1 not found or no answer, 2 bad arguments.
#include "platform/core/MessageCore.h"
#include "platform/ipc/IpcService.h"
#include "platform/ipc/RegisteredMessage.h"
#include "platform/ipc/RemoteAccess.h"
#include "platform/ipc/RemoteWindow.h"
#include "tools/common/ServedWindow.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <unistd.h>
#include <vector>

namespace {

using Arguments = std::vector<std::string>;

// Serving ends by itself after this long, so a test that dies leaves nothing running.
constexpr std::uint32_t kServeLifetimeMs = 60000;

std::string nameArgument(const std::string& text)
{
    return text == "-" ? std::string() : text;
}

template <typename Number>
std::optional<Number> numberArgument(const std::string& text)
{
    Number value{};
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    if (text.empty() || error != std::errc() || end != last)
        return std::nullopt;
    return value;
}

struct MessageArguments {
    plat::RemoteWindow window;
    std::uint32_t id = 0;
    plat::WParam wParam = 0;
    plat::LParam lParam = 0;
};

// Parses "<class> <title> <msg> <wParam> <lParam>" and finds the window.
// Prints the reason and returns nothing when it cannot.
std::optional<MessageArguments> findTarget(const Arguments& args)
{
    const auto id = numberArgument<std::uint32_t>(args[2]);
    const auto wParam = numberArgument<plat::WParam>(args[3]);
    const auto lParam = numberArgument<plat::LParam>(args[4]);
    if (!id || !wParam || !lParam) {
        std::printf("bad number\n");
        return std::nullopt;
    }
    const auto window = plat::findWindowAnyProcess(nameArgument(args[0]), nameArgument(args[1]));
    if (!window) {
        std::printf("not found\n");
        return std::nullopt;
    }
    return MessageArguments{*window, *id, *wParam, *lParam};
}

int registerCommand(const Arguments& args)
{
    std::printf("%u\n", plat::registerWindowMessage(args[0]));
    return 0;
}

int postCommand(const Arguments& args)
{
    const auto target = findTarget(args);
    if (!target)
        return 1;
    const bool posted = plat::postRemote(target->window, target->id, target->wParam, target->lParam);
    std::printf(posted ? "posted\n" : "not found\n");
    return posted ? 0 : 1;
}

int sendCommand(const Arguments& args)
{
    const auto target = findTarget(args);
    if (!target)
        return 1;
    const auto result = plat::sendRemote(target->window, target->id, target->wParam, target->lParam);
    if (!result) {
        std::printf("no answer\n");
        return 1;
    }
    std::printf("result %lld\n", static_cast<long long>(*result));
    return 0;
}

class PeerWindow : public tools::ServedWindow {
public:
    explicit PeerWindow(std::string askClass) : askClass_(std::move(askClass)) {}

protected:
    plat::LResult handleServed(std::uint32_t id, plat::WParam wParam, plat::LParam lParam) override
    {
        if (id == askBack_)
            return askBack(wParam, lParam);
        return static_cast<plat::LResult>(wParam) * 1000 + lParam;
    }

private:
    plat::LResult askBack(plat::WParam wParam, plat::LParam lParam)
    {
        const auto window = plat::findWindowAnyProcess(askClass_, "");
        const auto result = window ? plat::sendRemote(*window, plat::WM_USER + 0x101, wParam, lParam) : std::nullopt;
        return result.value_or(-1);
    }

    std::string askClass_;
    std::uint32_t askBack_ = plat::registerWindowMessage("IpcPeerAskBack");
};

int serveCommand(const Arguments& args)
{
    // A test's stand-in: it takes any message of its own range or a registered one.
    plat::acceptFromOtherProcesses(plat::WM_USER, plat::WM_USER + 0x3FF);
    plat::acceptFromOtherProcesses(plat::kFirstRegisteredMessage, plat::kLastRegisteredMessage);
    PeerWindow window(args.size() > 2 ? args[2] : std::string());
    return tools::ServeWindow(window, nameArgument(args[1]), nameArgument(args[0]), kServeLifetimeMs);
}

struct Command {
    const char* name;
    std::size_t fewestArguments;
    std::size_t mostArguments;
    int (*run)(const Arguments&);
};

constexpr Command kCommands[] = {
    {"register", 1, 1, registerCommand},
    {"post", 5, 5, postCommand},
    {"send", 5, 5, sendCommand},
    {"serve", 2, 3, serveCommand},
};

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2) {
        const Arguments args(argv + 2, argv + argc);
        for (const Command& command : kCommands) {
            if (std::strcmp(argv[1], command.name) == 0 && args.size() >= command.fewestArguments
                && args.size() <= command.mostArguments) {
                const int code = command.run(args);
                plat::stopIpc();
                return code;
            }
        }
    }
    std::fprintf(stderr, "usage: ipc_peer register|post|send|serve ... (see the source)\n");
    return 2;
}
