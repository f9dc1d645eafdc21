// nmea_server: stands in for the NMEA server program. It offers DDE service
// "NMEA" with the topics "System" (item "Status": the server's state as
// text), "Strings" (item "GPRMC": the latest RMC sentence) and "Command"
// (execute "quit" ends it, "status <texts>" sets the state texts), prints
// "ready <pid>" once registered and ends after a minute at most.
//
//   --status A,B,...     state texts answered in turn, the last one repeated (default OK)
//   --status-delay MS    wait before each state answer
//   --refuse-strings N   refuse the first N "Strings" conversations
//   --sentence TEXT      the RMC sentence (default: a valid fix)
//   --no-sentence        GPRMC requests get no data
//   --log FILE           appends "connect <topic>", "request <item>", "execute <text>" lines
#include "platform/core/MessageCore.h"
#include "platform/dde/DdeInstance.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

constexpr std::uint32_t kLifetimeMs = 60000;

struct Server {
    std::deque<std::string> states{"OK"};
    int stateDelayMs = 0;
    int refuseStrings = 0;
    bool noSentence = false;
    std::string sentence = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A";
    std::string logPath;

    void log(const std::string& line) const
    {
        if (!logPath.empty())
            std::ofstream(logPath, std::ios::app) << line << '\n';
    }

    void setStates(const std::string& list)
    {
        states.clear();
        std::size_t start = 0;
        for (std::size_t comma; (comma = list.find(',', start)) != std::string::npos; start = comma + 1)
            states.push_back(list.substr(start, comma - start));
        states.push_back(list.substr(start));
    }

    std::string nextState()
    {
        const std::string state = states.front();
        if (states.size() > 1)
            states.pop_front();
        return state;
    }

    plat::DdeAnswer answer(const plat::DdeTransaction& t)
    {
        using plat::sameDdeName;
        switch (t.kind) {
        case plat::DdeKind::Connect:
            log("connect " + t.topic);
            if (sameDdeName(t.topic, "Strings") && refuseStrings > 0) {
                --refuseStrings;
                return {};
            }
            return {sameDdeName(t.topic, "System") || sameDdeName(t.topic, "Strings")
                        || sameDdeName(t.topic, "Command"),
                    {}};
        case plat::DdeKind::Request:
            log("request " + t.item);
            if (sameDdeName(t.topic, "System") && sameDdeName(t.item, "Status")) {
                std::this_thread::sleep_for(std::chrono::milliseconds(stateDelayMs));
                return {true, plat::ddeBytes(nextState())};
            }
            if (sameDdeName(t.topic, "Strings") && sameDdeName(t.item, "GPRMC") && !noSentence)
                return {true, plat::ddeBytes(sentence)};
            return {};
        case plat::DdeKind::Execute: {
            const std::string command(t.data->begin(), t.data->end());
            log("execute " + command);
            if (command == "quit")
                plat::postQuitMessage(0);
            else if (command.rfind("status ", 0) == 0)
                setStates(command.substr(7));
            return {sameDdeName(t.topic, "Command"), {}};
        }
        default: return {};
        }
    }
};

class LifetimeWindow : public plat::MessageWindow {
public:
    plat::LResult handleMessage(std::uint32_t id, plat::WParam, plat::LParam) override
    {
        if (id == plat::WM_TIMER)
            plat::postQuitMessage(0);
        return 0;
    }
};

} // namespace

int main(int argc, char** argv)
{
    Server server;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : "";
        if (option == "--no-sentence") {
            server.noSentence = true;
            continue;
        }
        ++i;
        if (option == "--status")
            server.setStates(value);
        else if (option == "--status-delay")
            server.stateDelayMs = std::atoi(value);
        else if (option == "--refuse-strings")
            server.refuseStrings = std::atoi(value);
        else if (option == "--sentence")
            server.sentence = value;
        else if (option == "--log")
            server.logPath = value;
    }

    auto instance = plat::DdeInstance::create([&](const plat::DdeTransaction& t) { return server.answer(t); });
    if (!instance || !instance->registerService("NMEA")) {
        std::printf("cannot register\n");
        return 1;
    }
    LifetimeWindow lifetime;
    plat::setTimer(lifetime.create(), 1, kLifetimeMs);
    std::printf("ready %d\n", static_cast<int>(::getpid()));
    std::fflush(stdout);
    const int code = plat::runMessageLoop();
    instance.reset();
    lifetime.destroy();
    return code;
}
