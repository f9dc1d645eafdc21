// The application mode reaches the monitoring program's window "Marovane" in
// another process: at start (1), on every change and at shut-down (16384).
#include "AppTestSupport.h"

#include "platform/core/MessageCore.h"
#include "platform/ipc/RemoteWindow.h"

#include <poll.h>

#include <cstdio>
#include <string>

namespace {

using Marovane = AppFixture;

// The next line the peer prints, or "" after the timeout.
std::string ReadLine(FILE* peer, int timeoutMs = 5000)
{
    std::string line;
    pollfd fd{fileno(peer), POLLIN, 0};
    while (::poll(&fd, 1, timeoutMs) > 0) {
        char c;
        if (::read(fd.fd, &c, 1) != 1 || c == '\n')
            return line;
        line += c;
    }
    return line;
}

TEST_F(Marovane, ModeIsPostedToTheMonitoringWindow)
{
    const std::string peerPath = std::string(VELMORA_BUILD_DIR) + "/tools/marovane_peer/marovane_peer";
    FILE* peer = ::popen(peerPath.c_str(), "r");
    ASSERT_NE(peer, nullptr);
    ASSERT_EQ(ReadLine(peer).rfind("ready", 0), 0u);
    {
        auto app = StartApp();
        EXPECT_EQ(ReadLine(peer), "status 4 1");
        app->SetMode(4096);
        EXPECT_EQ(ReadLine(peer), "status 4 4096");
    }
    EXPECT_EQ(ReadLine(peer), "status 4 16384");
    if (auto window = plat::findWindowAnyProcess("", "Marovane"))
        plat::postRemote(*window, plat::WM_CLOSE);
    EXPECT_EQ(::pclose(peer), 0);
}

TEST_F(Marovane, NothingIsPostedWithoutTheWindow)
{
    auto app = StartApp();
    EXPECT_FALSE(plat::findWindowAnyProcess("", "Marovane"));
    app->SetMode(2);
    EXPECT_EQ(app->GetMode(), 2);
}

} // namespace
