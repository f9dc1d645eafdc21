// The NMEA server link against the stand-in server: status texts, the start
// of the link, GPS fixes and the server's command line file.
#include "test_dde_tools.h"

#include "platform/dde/DdeInstance.h"
#include "platform/files/SettingsFolder.h"

#include <cmath>
#include <cstdlib>
#include <dirent.h>

namespace {

using dde_test::DdeLinkTest;
using dde_test::ToolProcess;
using namespace std::chrono_literals;

using NmeaLink = DdeLinkTest;

// Sets the stand-in's status texts through its "Command" topic.
void SetServerStatus(const std::string& texts)
{
    plat::DdeInstance* dde = DdeLinkInstance();
    const auto command = dde->connect("NMEA", "Command", 30s);
    // A conversation handle of 0 means that none came about. ASSERT_NE then leaves just this
    // helper, and the test that called it goes on.
    ASSERT_NE(command, 0u);
    EXPECT_TRUE(dde->execute(command, plat::ddeBytes("status " + texts), 30s));
    dde->disconnect(command);
}

std::size_t Count(const std::vector<std::string>& lines, const std::string& line)
{
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

// The count takes in ".", ".." and the descriptor opendir() itself holds, so it is three above the
// true number, and 0 if the folder cannot be opened. Compare two calls; a single result means
// little.
std::size_t OpenDescriptors()
{
    std::size_t count = 0;
    DIR* folder = ::opendir("/proc/self/fd");
    while (folder && ::readdir(folder))
        ++count;
    if (folder)
        ::closedir(folder);
    return count;
}

TEST_F(NmeaLink, StatusTextsMapToCodes)
{
    ASSERT_TRUE(InitDde());
    EXPECT_EQ(QueryNmeaServerStatus(), NmeaNoServer);
    ToolProcess server("nmea_server", {});
    ASSERT_TRUE(server.Ready());
    // Case matters: "OK" gives 2, but "ok" gives 2097152, the code that the unknown text
    // "Something" gets too.
    const std::vector<std::pair<std::string, std::uint32_t>> cases = {
        {"Idle", 1}, {"TimeOut", 262144}, {"Starting", 64}, {"Port Error", 524288}, {"OK", 2},
        {"ok", 2097152}, {"idle", 2097152}, {"Something", 2097152},
    };
    for (const auto& [text, code] : cases) {
        SetServerStatus(text);
        EXPECT_EQ(QueryNmeaServerStatus(), code) << text;
    }
}

// The stand-in answers after 400 ms: too late for the program's own wait,
// in time for a longer one.
TEST_F(NmeaLink, StatusWithoutReplyWithinTheTimeOut)
{
    ASSERT_TRUE(InitDde());
    ToolProcess server("nmea_server", {"--status-delay", "400"});
    ASSERT_TRUE(server.Ready());
    // The first row takes the wait from NmeaWaits itself, so it holds as long as that default
    // stays below the 400 ms delay. kReplyWait has to stay above it for the second row.
    const std::vector<std::pair<std::chrono::milliseconds, std::uint32_t>> cases = {
        {NmeaWaits{}.status, NmeaNoStatus},
        {kReplyWait, NmeaOk},
    };
    for (const auto& [wait, status] : cases) {
        SetNmeaWaits({kReplyWait, wait});
        EXPECT_EQ(QueryNmeaServerStatus(), status) << wait.count();
    }
}

TEST_F(NmeaLink, DdeThatCannotStartGivesItsCodeAndOneBox)
{
    // A runtime "folder" that is a file cannot hold the sockets.
    std::ofstream(folder_ / "file") << "x";
    ::setenv("XDG_RUNTIME_DIR", (folder_ / "file").c_str(), 1);
    // No InitDde() comes first: StartNmeaLink() brings DDE up by itself, so it is the call that
    // meets the failure and shows the box.
    EXPECT_EQ(StartNmeaLink(recorder_.handle()), NmeaDdeError);
    EXPECT_EQ(Shown(), std::vector<std::string>{" Very Odd Error|Could not initilaise DDE - Call Kerv"});
}

TEST_F(NmeaLink, ServerThatIsOkAtOnceLinksAfterOneWait)
{
    const auto log = folder_ / "server.log";
    ToolProcess server("nmea_server", {"--log", log.string()});
    ASSERT_TRUE(server.Ready());
    const auto before = plat::tickCount();
    EXPECT_EQ(StartNmeaLink(recorder_.handle()), NmeaOk);
    // An exact difference can be expected only of a clock that moves by the program's waits alone;
    // real time would add what the requests to another process take.
    EXPECT_EQ(plat::tickCount() - before, 1000u);
    EXPECT_TRUE(NmeaLinkUp());
    // The log counts requests at the server's end. Four arrive, though the recorder is told of two
    // statuses below.
    EXPECT_EQ(Count(dde_test::Lines(log), "request Status"), 4u);
    EXPECT_EQ(Count(dde_test::Lines(log), "connect Strings"), 1u);
    // Statuses reach the recorder as messages, so they have to be pumped before the list is
    // complete enough to compare.
    ASSERT_TRUE(PumpUntil([&] { return recorder_.statuses.size() >= 2; }));
    EXPECT_EQ(recorder_.statuses, (std::vector<std::uint32_t>{2, 2}));
}

TEST_F(NmeaLink, StartingForeverGivesUpAfterElevenPolls)
{
    ToolProcess server("nmea_server", {"--status", "Starting"});
    ASSERT_TRUE(server.Ready());
    EXPECT_EQ(StartNmeaLink(recorder_.handle()), NmeaStarting);
    EXPECT_FALSE(NmeaLinkUp());
    ASSERT_TRUE(PumpUntil([&] { return recorder_.statuses.size() >= 11; }));
    // Delivers what is still queued, so that a twelfth status would make the exact comparison
    // below fail.
    plat::pumpWaitingMessages();
    EXPECT_EQ(recorder_.statuses, std::vector<std::uint32_t>(11, NmeaStarting));
}

TEST_F(NmeaLink, PortErrorAndOtherAnswersEndTheStart)
{
    // Texts split by commas are answered one after the other. "OK,OK,OK,TimeOut" has four texts
    // but tells the owner three codes, 2, 2 and 262144: the start can still fail after the server
    // has been OK.
    const std::vector<std::tuple<std::string, std::uint32_t, std::vector<std::uint32_t>>> cases = {
        {"Idle,Port Error", NmeaPortError, {1, 524288}},
        {"OK,OK,OK,TimeOut", NmeaTimeOut, {2, 2, 262144}},
    };
    for (const auto& [texts, result, shown] : cases) {
        SCOPED_TRACE(texts);
        ToolProcess server("nmea_server", {"--status", texts});
        ASSERT_TRUE(server.Ready());
        recorder_.statuses.clear();
        EXPECT_EQ(StartNmeaLink(recorder_.handle()), result);
        ASSERT_TRUE(PumpUntil([&] { return recorder_.statuses.size() >= shown.size(); }));
        EXPECT_EQ(recorder_.statuses, shown);
        EndDde();
    }
}

TEST_F(NmeaLink, StringsConversationRefusedSixTimes)
{
    // The link makes six tries: after 5 refusals the sixth succeeds, after 6 it gives up with
    // NmeaNoData. The last column is the number of "No data" boxes expected.
    const std::vector<std::tuple<int, std::uint32_t, std::size_t>> cases = {{5, NmeaOk, 0}, {6, NmeaNoData, 1}};
    for (const auto& [refusals, result, boxes] : cases) {
        SCOPED_TRACE(refusals);
        answers_->clear();
        ToolProcess server("nmea_server", {"--refuse-strings", std::to_string(refusals)});
        ASSERT_TRUE(server.Ready());
        EXPECT_EQ(StartNmeaLink(recorder_.handle()), result);
        EXPECT_EQ(NmeaLinkUp(), result == NmeaOk);
        EXPECT_EQ(Shown(), std::vector<std::string>(boxes, "Error|No data"));
        EndDde();
    }
}

TEST_F(NmeaLink, EveryStartReplacesTheStringsConversation)
{
    ToolProcess server("nmea_server", {});
    ASSERT_TRUE(server.Ready());
    ASSERT_EQ(StartNmeaLink(recorder_.handle()), NmeaOk);
    // The baseline is taken after the first start, when DDE and one Strings conversation are
    // already open. A later start that kept the old conversation would leave its descriptor behind
    // and raise the count.
    const std::size_t open = OpenDescriptors();
    for (int start = 0; start < 3; ++start)
        ASSERT_EQ(StartNmeaLink(recorder_.handle()), NmeaOk);
    EXPECT_EQ(OpenDescriptors(), open);
}

TEST_F(NmeaLink, EachSentenceBecomesAFixForTheOwnerValidOrNot)
{
    // The checksum is the XOR of the characters between $ and *. Changing A (0x41) to V (0x56)
    // flips 0x17, so 6A becomes 7D: the third row has a matching checksum and is invalid for its V
    // alone. The fourth has status A but a wrong checksum, and the last is not an RMC sentence.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A", true},
        {"$GPRMC,123519,V,,,,,,,230394,,*33", false},
        {"$GPRMC,123519,V,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*7D", false},
        {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*00", false},
        {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47", false},
    };
    for (const auto& [sentence, valid] : cases) {
        SCOPED_TRACE(sentence);
        ToolProcess server("nmea_server", {"--sentence", sentence});
        ASSERT_TRUE(server.Ready());
        ASSERT_EQ(StartNmeaLink(recorder_.handle()), NmeaOk);
        recorder_.fixes.clear();
        // The timer call sends the request; the fix comes back later as a message, also for a
        // sentence that is refused, with valid set to 0.
        OnGpsTimer();
        ASSERT_TRUE(PumpUntil([&] { return recorder_.fixes.size() == 1; }));
        const std::uint8_t fixValid = recorder_.fixes[0]->fix.valid;
        EXPECT_EQ(fixValid, valid ? 1 : 0);
        if (valid) {
            const float latitude = recorder_.fixes[0]->fix.latitude;
            // The latitude stays in the sentence's own form, degrees times 100 plus minutes:
            // 4807.038 is 48 degrees 7.038 minutes.
            EXPECT_FLOAT_EQ(latitude, 4807.038f);
        }
        // Last() is the very object the owner was given, so this check has to come before the
        // delete. The receiver of a fix frees it.
        EXPECT_EQ(GPSTHING::Last(), recorder_.fixes[0]);
        delete recorder_.fixes[0];
        EndDde();
    }
}

// A ship under way: each answer is one step further along the course, in
// minutes of arc (a minute of latitude per nautical mile).
TEST_F(NmeaLink, TrackAnswersMoveAlongTheCourse)
{
    struct Case {
        const char* track;
        double latitudeStep, longitudeStep;   // minutes per answer
    };
    // At 50 degrees north a minute of longitude is cos(50°), about 0.643, nautical miles long, so
    // half a mile east is about 0.778 minutes.
    const double east = 0.5 / std::cos(50.0 * M_PI / 180.0);
    // A track is latitude, longitude, course, knots and seconds between answers. 30 knots for 60
    // seconds and 6 knots for 300 seconds both make half a mile, which is 0.5 minutes of latitude.
    // The last row goes south from a southern latitude, so its signed minutes fall.
    const std::vector<Case> cases = {
        {"50,-1,0,30", 0.5, 0.0},       // north at 30 knots, a minute apart
        {"50,-1,90,30,60", 0.0, east},  // east, the longitude minute scaled
        {"-0.5,179.9,180,6,300", -0.5, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.track);
        ToolProcess server("nmea_server", {"--track", c.track});
        ASSERT_TRUE(server.Ready());
        ASSERT_EQ(StartNmeaLink(recorder_.handle()), NmeaOk);
        recorder_.fixes.clear();
        // One request at a time, each answered before the next, keeps the index of a fix equal to
        // its step along the course.
        for (int k = 1; k <= 3; ++k) {
            OnGpsTimer();
            ASSERT_TRUE(PumpUntil([&] { return recorder_.fixes.size() == static_cast<std::size_t>(k); }));
        }
        // Steps are measured from the first answer, so it does not matter whether that answer is
        // the starting point or already one step on. It is a copy and does not depend on the
        // object freed below.
        const GPSINFO first = recorder_.fixes[0]->fix;
        EXPECT_EQ(+first.valid, 1);
        for (std::size_t k = 1; k < recorder_.fixes.size(); ++k) {
            const GPSINFO& fix = recorder_.fixes[k]->fix;
            EXPECT_EQ(+fix.valid, 1);
            // The tolerance leaves room for rounding: a float near 17954, which is 179.9 degrees
            // in degrees and minutes, moves in steps of about 0.002.
            EXPECT_NEAR(GPSTHING::LatitudeMinutes(fix) - GPSTHING::LatitudeMinutes(first), k * c.latitudeStep, 5e-3);
            EXPECT_NEAR(GPSTHING::LongitudeMinutes(fix) - GPSTHING::LongitudeMinutes(first), k * c.longitudeStep,
                        5e-3);
        }
        for (GPSTHING* fix : recorder_.fixes)
            delete fix;
        recorder_.fixes.clear();
        EndDde();
    }
    // system() returns when the tool has ended, so a server that accepted this track and went on
    // serving would hold the test here.
    EXPECT_NE(::system((dde_test::ToolPath("nmea_server") + " --track 50,-1 >/dev/null").c_str()), 0)
        << "a track without course and speed is refused";
}

TEST_F(NmeaLink, FailedSentenceWhileTheServerIsOkShowsNoData)
{
    ToolProcess server("nmea_server", {"--no-sentence"});
    ASSERT_TRUE(server.Ready());
    ASSERT_EQ(StartNmeaLink(recorder_.handle()), NmeaOk);
    // The two statuses of the start have to be in first; the third can then only come from the
    // request below.
    ASSERT_TRUE(PumpUntil([&] { return recorder_.statuses.size() == 2; }));
    RequestGprmc();
    ASSERT_TRUE(PumpUntil([&] { return recorder_.statuses.size() == 3; }));
    EXPECT_EQ(recorder_.statuses.back(), NmeaNoData);
    EXPECT_TRUE(recorder_.fixes.empty());
}

TEST_F(NmeaLink, NoRequestWithoutTheLink)
{
    ToolProcess server("nmea_server", {"--status", "Starting"});
    ASSERT_TRUE(server.Ready());
    StartNmeaLink(recorder_.handle());
    OnGpsTimer();
    // The condition is never true, so this serves messages for the full 100 ms and gives a request
    // that went out by mistake time to come back as a fix.
    plat::waitFor([] { return false; }, 100ms);
    plat::pumpWaitingMessages();
    EXPECT_TRUE(recorder_.fixes.empty());
}

// A clock whose waits also last until the NMEA server answers (a minute at
// most), however long a busy machine takes to start it.
class ServerStartClock : public plat::ManualClock {
public:
    void sleepMs(std::uint32_t ms) override
    {
        // Waits on a manual clock take no real time, so the polls of the start could run out
        // before a new process is able to answer. Waiting for the server first ties them to its
        // real start.
        DdeLinkTest::PumpUntil([] { return QueryNmeaServerStatus() != NmeaNoServer; });
        ManualClock::sleepMs(ms);
    }
};

// The server named in "NMEASvr.dat" is started when none runs.
TEST_F(NmeaLink, StartsTheServerProgramWhenNoneRuns)
{
    plat::installClock(std::make_shared<ServerStartClock>());
    // With no path there is nothing to start, and the result is NmeaNoServer.
    g_NmeaServerPath.clear();
    EXPECT_EQ(StartNmeaLink(recorder_.handle()), NmeaNoServer);

    const auto log = folder_ / "started.log";
    // The path is a whole command line. The quotes keep a log path with spaces in one argument.
    g_NmeaServerPath = dde_test::ToolPath("nmea_server") + " --log \"" + log.string() + "\"";
    EXPECT_EQ(StartNmeaLink(recorder_.handle()), NmeaOk);
    EXPECT_GE(dde_test::Lines(log).size(), 1u);
    // The program started this server, so no ToolProcess stands for it here and the test has to
    // ask it to quit.
    const auto command = DdeLinkInstance()->connect("NMEA", "Command", 30s);
    // The server may end before its reply to "quit" has left; that it is
    // gone is what counts.
    DdeLinkInstance()->execute(command, plat::ddeBytes("quit"), 30s);
    EXPECT_TRUE(PumpUntil([] { return QueryNmeaServerStatus() == NmeaNoServer; }));
}

TEST_F(NmeaLink, ServerPathFile)
{
    const auto file = plat::settingsFile("NMEASvr.dat");
    // Only the first line counts, with or without a line end, and "\r\n" is cut as well as "\n".
    // Arguments after the program name are kept.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/opt/nmea/server --port 3", "/opt/nmea/server --port 3"},
        {"/opt/nmea/server\nsecond line\n", "/opt/nmea/server"},
        {"C:\\nmea.exe\r\n", "C:\\nmea.exe"},
    };
    for (const auto& [text, path] : cases) {
        std::ofstream(file, std::ios::binary) << text;
        g_NmeaServerPath.clear();
        EXPECT_TRUE(ReadNmeaServerPath());
        EXPECT_EQ(g_NmeaServerPath, path);
    }
    // A path with a space is written as it is, without quotes and with one line feed after it.
    g_NmeaServerPath = "/usr/bin/nmea server";
    EXPECT_TRUE(WriteNmeaServerPath());
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "/usr/bin/nmea server\n");
    std::filesystem::remove(file);
    // With the file gone, reading reports false and leaves the path in force untouched.
    g_NmeaServerPath = "kept";
    EXPECT_FALSE(ReadNmeaServerPath());
    EXPECT_EQ(g_NmeaServerPath, "kept");
}

} // namespace
