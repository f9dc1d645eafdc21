#include "AcquisitionHarness.h"

#include "acquisition/PublishedMode.h"
#include "app/MainMessages.h"
#include "platform/ipc/RegisteredMessage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <thread>

namespace {

using acqtest::AcquisitionTest;

using AdcProtocol = AcquisitionTest;

// Device types that have no driver: a start leaves the status 0, a query with
// a block leaves the block alone.
TEST_F(AdcProtocol, StartOfATypeWithoutDriverLeavesTheStatusIdle)
{
    for (std::uint32_t type : {7u, 8u, 11u}) {
        Configure(type);
        Start();
        AdcQueryBlock block;
        block.frameCount = 1234;
        EXPECT_EQ(Query(&block), 0u) << type;
        EXPECT_EQ(block.frameCount, 1234u) << type;
    }
    plat::pumpWaitingMessages();
    EXPECT_TRUE(main->statuses().empty());
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(AdcProtocol, StopWhileIdleReleasesAndPostsStatusZeroAgain)
{
    Stop();
    ASSERT_TRUE(soundtest::pumpUntil([&] { return main->statuses().size() == 1; }));
    Stop();
    ASSERT_TRUE(soundtest::pumpUntil([&] { return main->statuses().size() == 2; }));
    EXPECT_EQ(main->statuses(), (std::vector<std::int64_t>{0, 0}));
    EXPECT_EQ(Release(), 0u);
}

TEST_F(AdcProtocol, QueryWithoutBlockAndGetBufferWithoutBuffer)
{
    EXPECT_EQ(Query(nullptr), 0u);
    // The (null) descriptor is still copied over whatever the caller had.
    std::uint8_t junk[4];
    AdcBufferInfo info{junk, junk + 4, 4, nullptr};
    EXPECT_EQ(plat::sendMessage(hidden, AdcMsgGetBuffer, 0, reinterpret_cast<plat::LParam>(&info)), 0);
    EXPECT_EQ(info.start, nullptr);
    EXPECT_EQ(info.end, nullptr);
    EXPECT_EQ(info.bytes, 0u);
    EXPECT_EQ(plat::sendMessage(hidden, AdcMsgGetBuffer, 0, 0), 0);
}

TEST_F(AdcProtocol, UnknownTimerBeeps)
{
    plat::postMessage(hidden, plat::WM_TIMER, 77);
    ASSERT_TRUE(soundtest::pumpUntil([&] { return beeps->load() == 1; }));
}

TEST_F(AdcProtocol, DetectorCommandGoesOnToTheMainWindow)
{
    const std::uint32_t command = plat::registerWindowMessage("DetectorCommandMessage");
    EXPECT_EQ(plat::sendMessage(hidden, command, 2, 99), 1);
    ASSERT_TRUE(soundtest::pumpUntil([&] { return main->count(MainMsgDetectorCommand) == 1; }));
    for (const auto& message : main->posted)
        if (message.id == MainMsgDetectorCommand) {
            EXPECT_EQ(message.wParam, 2u);
            EXPECT_EQ(message.lParam, 99);
        }
}

// Another program finds the hidden window by its class and polls the
// status while the GUI thread is busy (here: blocked reading the other
// program's answer, handling nothing): the answer is the published mode,
// without waiting for the GUI.
TEST_F(AdcProtocol, StatusMessageIsAnsweredFromAnotherProcessWhileTheGuiIsBusy)
{
    const std::string peer = VELMORA_BUILD_DIR "/tools/ipc_peer/ipc_peer";
    if (!std::filesystem::exists(peer))
        GTEST_SKIP() << "ipc_peer is not built";
    const std::uint32_t status = plat::registerWindowMessage("DetectorStatusMessage");
    for (std::int32_t mode : {1, 2, 4096}) {
        PublishApplicationMode(mode);
        const std::string command = peer + " send VelmoraADCWndClass - " + std::to_string(status) + " 4 0";
        FILE* pipe = ::popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        char line[128] = {};
        ASSERT_NE(std::fgets(line, sizeof line, pipe), nullptr);
        ::pclose(pipe);
        EXPECT_EQ(std::string(line), "result " + std::to_string(mode) + "\n");
    }
    PublishApplicationMode(1);
}

} // namespace
