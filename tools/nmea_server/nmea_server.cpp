// nmea_server: stands in for the NMEA server program. It offers DDE service
// "NMEA" with the topics "System" (item "Status": the server's state as
// text), "Strings" (item "GPRMC": the latest RMC sentence) and "Command"
// (execute "quit" ends it, "status <texts>" sets the state texts), prints
// "ready <pid>" once registered and ends with the process that started it,
// or after ten minutes at most (tests on a busy machine may take minutes).
//
//   --status A,B,...     state texts answered in turn, the last one repeated (default OK)
//   --status-delay MS    wait before each state answer
//   --refuse-strings N   refuse the first N "Strings" conversations
//   --sentence TEXT      the RMC sentence (default: a valid fix)
//   --track LAT,LON,COURSE,KNOTS[,SECONDS]
//                        a ship under way instead: the first GPRMC answer is at
//                        LAT,LON (signed decimal degrees, north and east
//                        positive), each later one SECONDS (default 60) further
//                        along at COURSE (degrees true) and KNOTS, its time of
//                        day from 12:00:00 on by the same step
//   --no-sentence        GPRMC requests get no data
//   --log FILE           appends "connect <topic>", "request <item>", "execute <text>" lines
#include "platform/core/MessageCore.h"
#include "platform/dde/DdeInstance.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

constexpr std::uint32_t kLifetimeMs = 600000;

// A ship steaming a straight course at a steady speed, reckoned on a flat
// chart: a minute of latitude is a nautical mile, a minute of longitude is
// scaled by the cosine of the mean latitude.
struct Track {
    double latitude = 0.0;    // minutes of arc at the first answer
    double longitude = 0.0;
    double course = 0.0;      // degrees true
    double knots = 0.0;
    double stepSeconds = 60.0;
    int answers = 0;

    // "LAT,LON,COURSE,KNOTS[,SECONDS]"; false when a field is missing.
    bool parse(const std::string& text)
    {
        double field[5] = {0.0, 0.0, 0.0, 0.0, stepSeconds};
        const int read = std::sscanf(text.c_str(), "%lf,%lf,%lf,%lf,%lf", &field[0], &field[1], &field[2], &field[3],
                                     &field[4]);
        if (read < 4 || !(field[4] > 0.0))
            return false;
        latitude = field[0] * 60.0;
        longitude = field[1] * 60.0;
        course = field[2];
        knots = field[3];
        stepSeconds = field[4];
        return true;
    }

    // The RMC sentence of the next answer, with its checksum.
    std::string nextSentence()
    {
        const double seconds = stepSeconds * answers++;
        const double miles = knots * seconds / 3600.0;
        const double radians = course * M_PI / 180.0;
        const double lat = latitude + miles * std::cos(radians);
        const double meanLatitude = (latitude + lat) / 2.0 / 60.0 * M_PI / 180.0;
        const double lon = longitude + miles * std::sin(radians) / std::cos(meanLatitude);
        const long time = (12L * 3600 + std::lround(seconds)) % 86400;
        char body[128];
        std::snprintf(body, sizeof body, "GPRMC,%02ld%02ld%02ld,A,%s,%c,%s,%c,%05.1f,%05.1f,230394,,", time / 3600,
                      time / 60 % 60, time % 60, Ddmm(lat, 2).c_str(), lat < 0 ? 'S' : 'N', Ddmm(lon, 3).c_str(),
                      lon < 0 ? 'W' : 'E', knots, course);
        unsigned checksum = 0;
        for (const char* c = body; *c; ++c)
            checksum ^= static_cast<unsigned char>(*c);
        char sentence[160];
        std::snprintf(sentence, sizeof sentence, "$%s*%02X", body, checksum);
        return sentence;
    }

    // ddmm.mmm (dddmm.mmm for longitudes) of the absolute value of signed minutes.
    static std::string Ddmm(double minutes, int degreeDigits)
    {
        const double a = std::abs(minutes);
        const int degrees = static_cast<int>(a / 60.0);
        char text[32];
        std::snprintf(text, sizeof text, "%0*d%06.3f", degreeDigits, degrees, a - degrees * 60.0);
        return text;
    }
};

struct Server {
    std::deque<std::string> states{"OK"};
    int stateDelayMs = 0;
    int refuseStrings = 0;
    bool noSentence = false;
    std::string sentence = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A";
    std::optional<Track> track;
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
                return {true, plat::ddeBytes(track ? track->nextSentence() : sentence)};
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
    const pid_t parent = ::getppid();
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent)
        return 1;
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
        else if (option == "--track" && !(server.track.emplace().parse(value))) {
            std::printf("bad track: %s\n", value);
            return 2;
        }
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
