// quorvex_logger: stands in for the logging program. It offers DDE service
// "Quorvex" with the topics "EventsService" and "UDFSERVICE", writes one
// line per poke to its log, "<topic> <item> <format> <data as hex>", prints
// "ready <pid>" once registered and ends on WM_CLOSE or after a minute.
//
//   --log FILE        where the pokes are written (default: standard output)
//   --window TITLE    also offers a window with that title to other processes
//   --refuse          refuses every conversation
#include "platform/core/MessageCore.h"
#include "platform/dde/DdeInstance.h"
#include "platform/ipc/IpcService.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

constexpr std::uint32_t kLifetimeMs = 60000;

class LoggerWindow : public plat::MessageWindow {
public:
    plat::LResult handleMessage(std::uint32_t id, plat::WParam, plat::LParam) override
    {
        if (id == plat::WM_TIMER || id == plat::WM_CLOSE)
            plat::postQuitMessage(0);
        return 0;
    }
};

std::string hex(const plat::DdeData& data)
{
    std::string text;
    char digits[3];
    for (const std::uint8_t byte : data) {
        std::snprintf(digits, sizeof digits, "%02x", byte);
        text += digits;
    }
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    std::string logPath, title;
    bool refuse = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--refuse")
            refuse = true;
        else if (option == "--log" && i + 1 < argc)
            logPath = argv[++i];
        else if (option == "--window" && i + 1 < argc)
            title = argv[++i];
    }

    auto instance = plat::DdeInstance::create([&](const plat::DdeTransaction& t) -> plat::DdeAnswer {
        if (t.kind == plat::DdeKind::Connect)
            return {!refuse && (plat::sameDdeName(t.topic, "EventsService") || plat::sameDdeName(t.topic, "UDFSERVICE")), {}};
        if (t.kind != plat::DdeKind::Poke)
            return {};
        const std::string line =
            t.topic + " " + t.item + " " + std::to_string(t.format) + " " + hex(t.data.value_or(plat::DdeData{}));
        if (logPath.empty()) {
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        } else {
            std::ofstream(logPath, std::ios::app) << line << '\n';
        }
        return {true, {}};
    });
    if (!instance || !instance->registerService("Quorvex")) {
        std::printf("cannot register\n");
        return 1;
    }
    if (!title.empty() && !plat::startIpc()) {
        std::printf("cannot listen\n");
        return 1;
    }
    LoggerWindow window;
    plat::setTimer(window.create(title, "QuorvexLogger"), 1, kLifetimeMs);
    std::printf("ready %d\n", static_cast<int>(::getpid()));
    std::fflush(stdout);
    const int code = plat::runMessageLoop();
    instance.reset();
    window.destroy();
    plat::stopIpc();
    return code;
}
