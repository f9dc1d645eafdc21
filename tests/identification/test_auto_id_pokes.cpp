// The trains' records as the logging program's stand-in receives them:
// each classification and each end, byte for byte as the trains were, on a
// clock that moves only when told.
#include "tests/support/AutoIdTestSupport.h"
#include "tests/app/test_dde_tools.h"
#include "tests/app/test_train_pokes.h"

#include "app/QuorvexPokes.h"
#include "session/AutoIdTrains.h"

#include <cstring>

namespace {

namespace fs = std::filesystem;

using dde_test::RecordOf;
using dde_test::TrainPokes;

using TrainPokesOnAFakeClock = dde_test::DdeLinkTest;

// Ten clicks form one train whose sender both keeps a copy and pokes it to a logger process; the
// log is then compared with the copies.
TEST_F(TrainPokesOnAFakeClock, EveryClassificationAndEndReachesTheLoggerByteForByte)
{
    ASSERT_TRUE(InitDde());
    const fs::path log = folder_ / "quorvex.log";
    // The logger runs as a process of its own and must be ready before the first train is sent.
    dde_test::ToolProcess logger("quorvex_logger", {"--log", log.string(), "--window", "Marovane"});
    ASSERT_TRUE(logger.Ready());
    g_AutoIdParams = AutoIdParams{};
    g_InputWaveFormat = InputWaveFormat{};
    g_OfflineIdParams = OfflineIdParams{};
    std::vector<VCEventBase> sent;
    AutoIdTrains trains([&](const VCEventBase& train) {
        sent.push_back(train);
        DdeSendEventData(train);
    });
    trains.NewHistogram(g_AutoIdParams);
    for (int i = 0; i < 10; ++i) {
        // Ten steps of 500 ms add up to 5000, the changedTick expected in the end record. The 6000
        // ms that follow exceed the idle limit of 5000 but do not show in that tick.
        clock_->advance(500);
        OldClick* click = OldClick::OldClickFromFile(0);
        ClickHeader& h = click->HeaderSet(1);
        h.StartSample = static_cast<std::uint32_t>(22050 * i);
        h.Peak0 = h.Peak1 = 3000;
        h.Delay = 20;
        click->LinkAsNewest();
        trains.NewClick(*click);
    }
    clock_->advance(6000);
    trains.CloseIdleTrains(5000);
    ASSERT_EQ(sent.size(), 2u);
    // The pokes reach the log through another process, so the test pumps messages until both are
    // there.
    ASSERT_TRUE(PumpUntil([&] { return TrainPokes(log).size() >= 2; }));
    const std::vector<plat::DdeData> pokes = TrainPokes(log);
    for (std::size_t i = 0; i < sent.size(); ++i) {
        plat::DdeData expected(sizeof(VCEventBase));
        std::memcpy(expected.data(), &sent[i], sizeof(VCEventBase));
        EXPECT_EQ(pokes[i], expected) << i;
    }
    EXPECT_EQ(+RecordOf(pokes[0]).state, 2);
    EXPECT_EQ(+RecordOf(pokes[1]).state, 3);
    EXPECT_EQ(+RecordOf(pokes[1]).changedTick, 5000u);
    // Trains and clicks live in global lists, which must be empty for the next test.
    VCEvent::DeleteAll();
    OldClick::DeleteAll();
}

} // namespace
