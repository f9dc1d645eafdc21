// The on-line identification click by click on a clock that moves with the
// clicks: echoes, trains born from pairs and filled in backwards, clicks
// appended, classification sent once, silences, idle trains ended and
// announced, and the train codes.
#include "tests/support/AutoIdTestSupport.h"

#include "session/AutoIdTrains.h"

#include <cmath>
#include <limits>

namespace {

using autoid_test::AutoIdTest;
using autoid_test::AddClick;
using autoid_test::AddClickAt;
using autoid_test::TrainCount;
using autoid_test::Rate;

// Drives the identification with clicks at chosen times while a manual clock keeps step. Feed()
// moves the clock, stores a click and hands it over; tests that need the clock to stand still call
// AddClickAt() and NewClick() themselves. Results are read from the click headers, from the global
// list of trains and from the announcements collected in sent_.
class AutoIdTrainsTest : public AutoIdTest {
protected:
    void SetUp() override
    {
        AutoIdTest::SetUp();
        // Announcements are stored as copies, so each entry keeps the state and count it was sent
        // with while the train itself goes on changing.
        trains_.SetSender([this](const VCEventBase& train) { sent_.push_back(train); });
        // Without a histogram the identification ignores clicks, so one is made before any test
        // feeds it.
        trains_.NewHistogram(g_AutoIdParams);
    }
    // A click at a time in seconds, the clock moved there first, handed to
    // the identification.
    OldClick& Feed(double seconds, double bearing = 90.0, int amplitude = 6000)
    {
        // Rounded, because a time such as 1.02 s need not be exact in binary and cutting it off
        // could lose a millisecond.
        const auto ms = static_cast<std::uint64_t>(std::lround(seconds * 1000.0));
        // The clock only runs forward. A click at the time already reached, or before it, is added
        // without moving it; the unsigned difference would otherwise wrap to a huge step.
        if (ms > now_)
            clock_->advance(static_cast<std::uint32_t>(ms - now_));
        now_ = std::max(now_, ms);
        OldClick& click = AddClickAt(seconds, bearing, amplitude);
        trains_.NewClick(click);
        return click;
    }
    // Moves the clock on to a time in seconds.
    void Wait(double seconds)
    {
        // The time must not lie before the one already reached, because the difference is
        // unsigned.
        const auto ms = static_cast<std::uint64_t>(std::lround(seconds * 1000.0));
        clock_->advance(static_cast<std::uint32_t>(ms - now_));
        now_ = ms;
    }
    // The header's colour field holds the code of the click's train, with 0 for a click that
    // belongs to none.
    static std::uint8_t Code(const OldClick& c) { return c.Header().EventColour; }
    static std::uint16_t Number(const OldClick& c) { return c.Header().EventId; }

    AutoIdTrains trains_;
    std::vector<VCEventBase> sent_;
    std::uint64_t now_ = 0;
};

TEST_F(AutoIdTrainsTest, SteadySourceMakesOneTrainClassifiedAndSentOnce)
{
    OldClick& c1 = Feed(0.0);
    OldClick& c2 = Feed(0.5);
    EXPECT_EQ(VCEvent::Head(), nullptr) << "the first pair only enters the histogram";
    OldClick& c3 = Feed(1.0);
    // The interval of 0.5 s has now been seen twice, between the first and second click and
    // between the second and third.
    ASSERT_EQ(TrainCount(), 1) << "born at the third click";
    VCEvent& train = *VCEvent::Head();
    EXPECT_EQ(+train.clickCount, 3) << "the first click filled in before the pair";
    EXPECT_EQ(train.FirstSample(), 0u);
    for (OldClick* c : {&c1, &c2, &c3}) {
        // The unary plus hands the check a plain int, so that a field of a narrow integer type is
        // compared and printed as a number.
        EXPECT_EQ(Code(*c), +train.trainCode);
        EXPECT_EQ(Number(*c), +train.trainNumber);
    }
    EXPECT_TRUE(c1.IsModified(ModifiedSet1)) << "older clicks are rewritten";
    for (int i = 3; i < 7; ++i)
        Feed(0.5 * i);
    EXPECT_EQ(+train.clickCount, 7);
    EXPECT_TRUE(sent_.empty());
    Feed(3.5);
    ASSERT_EQ(sent_.size(), 1u) << "classified at the eighth click";
    // State 2 is announced with the classification; the tests that end a train see state 3 in a
    // second announcement.
    EXPECT_EQ(+sent_[0].state, 2);
    EXPECT_EQ(+sent_[0].trainType, 1);
    EXPECT_EQ(+sent_[0].clickCount, 8);
    EXPECT_FLOAT_EQ(sent_[0].meanInterval, 0.5f);
    // Four more clicks lengthen the train without a second announcement.
    for (int i = 8; i < 12; ++i)
        Feed(0.5 * i);
    EXPECT_EQ(sent_.size(), 1u);
    EXPECT_EQ(+train.clickCount, 12);
    EXPECT_EQ(TrainCount(), 1);
}

TEST_F(AutoIdTrainsTest, EchoesTakeTheCodeAndNumberOfTheClickTheyEcho)
{
    Feed(0.0);
    Feed(0.5);
    OldClick& third = Feed(1.0);
    ASSERT_NE(Code(third), 0);
    IdHisto& h = *trains_.Histogram();
    // The clock goes to the echo's time first and the histogram is decayed there. Feeding the echo
    // then moves no time on, so any difference in the sum would have to come from an entry made by
    // the echo.
    Wait(1.02);
    h.DecayAll();
    const float before = h.SumWindow(0, h.NIci(), 0, h.NBearing()).sum;
    const int count = VCEvent::Head()->clickCount;

    OldClick& echo = Feed(1.02, 91.0);
    EXPECT_TRUE(echo.TestFlag(ClickFlagEcho));
    EXPECT_EQ(Code(echo), Code(third));
    ASSERT_NE(Number(third), 0);
    EXPECT_EQ(Number(echo), Number(third));
    ASSERT_NE(third.GetEvent(EventKindFile), nullptr);
    EXPECT_EQ(echo.GetEvent(EventKindFile), third.GetEvent(EventKindFile)) << "in the event of the click it echoes";
    EXPECT_FLOAT_EQ(h.SumWindow(0, h.NIci(), 0, h.NBearing()).sum, before);
    EXPECT_EQ(+VCEvent::Head()->clickCount, count);

    OldClick& lone = Feed(3.0, 20.0);
    OldClick& notEcho = Feed(3.04, 20.0);
    EXPECT_FALSE(notEcho.TestFlag(ClickFlagEcho)) << "40 ms is outside the 30 ms echo window";
    EXPECT_FALSE(lone.TestFlag(ClickFlagEcho));
    // Only 20 ms after the click before it and so inside the window, but 40 degrees away: the time
    // alone does not make an echo.
    OldClick& otherBearing = Feed(3.06, 60.0);
    EXPECT_FALSE(otherBearing.TestFlag(ClickFlagEcho));
}

TEST_F(AutoIdTrainsTest, ThreeSecondSilenceResumesTheOpenTrain)
{
    for (int i = 0; i < 5; ++i)
        Feed(0.5 * i);
    ASSERT_EQ(TrainCount(), 1);
    VCEvent& train = *VCEvent::Head();
    // Three seconds after the last click at 2.0 s, far from the train's interval of 0.5 s.
    OldClick& first = Feed(5.0);
    EXPECT_EQ(Code(first), 0) << "its interval fits nothing and its neighbours are the train's";
    OldClick& second = Feed(5.5);
    EXPECT_EQ(TrainCount(), 1);
    EXPECT_EQ(Code(second), +train.trainCode);
    // The five clicks before the silence and the second one after it. The first stays out, as
    // appending does not fill in backwards the way the birth of a train does.
    EXPECT_EQ(+train.clickCount, 6);
    EXPECT_FLOAT_EQ(train.lastInterval, 0.5f) << "appended with the pair's interval";
    EXPECT_EQ(Code(first), 0);
}

TEST_F(AutoIdTrainsTest, EightSecondSilenceStartsANewTrainWithTheOldCode)
{
    for (int i = 0; i < 8; ++i)
        Feed(0.5 * i);
    ASSERT_EQ(TrainCount(), 1);
    VCEvent& old = *VCEvent::Head();
    // The last click was at 3.5 s, so the train has been idle for 5.5 s, more than the limit of 5
    // s.
    Wait(9.0);
    trains_.CloseIdleTrains(5000);
    ASSERT_TRUE(old.IsEnded());
    // One announcement for the classification at the eighth click and one for the end.
    ASSERT_EQ(sent_.size(), 2u);
    EXPECT_EQ(+sent_[1].state, 3);

    // The pair's cell has faded since the train was born: the click that
    // brings it to 1.6 again starts the new train.
    IdHisto& h = *trains_.Histogram();
    const int row = h.BearingBin(90.0), column = h.IciBin(0.5);
    Feed(11.5);
    Wait(12.0);
    h.Decay(row);
    // Works out beforehand whether the second click will be enough. The row is decayed to the
    // present first, because a cell holds its value as of its last decay. About 0.4 + 1 = 1.4
    // stays below 1.6, so the third click has to start the train.
    const bool secondDoesIt = h.Cell(row, column) + 1.0f >= 1.6f;
    OldClick& second = Feed(12.0);
    OldClick& third = Feed(12.5);
    ASSERT_EQ(TrainCount(), 2);
    VCEvent& fresh = *VCEvent::Tail();
    EXPECT_EQ(+fresh.trainCode, +old.trainCode) << "a train found again keeps its colour";
    EXPECT_EQ(+fresh.trainNumber, +old.trainNumber + 1);
    EXPECT_EQ(Code(third), +fresh.trainCode);
    EXPECT_EQ(Code(second), +fresh.trainCode);
    // The clicks at 11.5, 12.0 and 12.5 s; the first two are filled in when the third starts the
    // train.
    EXPECT_EQ(+fresh.clickCount, 3);
    EXPECT_FALSE(secondDoesIt) << "with the default half-life the cell is near 0.4";
}

TEST_F(AutoIdTrainsTest, IdleTrainsEndAfterFiveSecondsOnTheWrappingTick)
{
    // Starts 1000 ms short of the largest 32-bit value, so the 5000 ms below carry the tick
    // through zero. The idle time must come out right across that jump.
    auto clock = std::make_shared<plat::ManualClock>(0xFFFFFFFFull - 1000);
    plat::installClock(clock);
    // Made again after the change of clock, so that the histogram does not carry times from the
    // old one.
    trains_.NewHistogram(g_AutoIdParams);
    // The clock stands still while the clicks are added, so the idle time is counted from the
    // starting tick.
    for (int i = 0; i < 3; ++i)
        trains_.NewClick(AddClickAt(0.5 * i, 90.0));
    ASSERT_EQ(TrainCount(), 1);
    VCEvent& train = *VCEvent::Head();
    clock->advance(5000);   // through 0
    trains_.CloseIdleTrains(5000);
    EXPECT_FALSE(train.IsEnded()) << "exactly five seconds is not more than five";
    clock->advance(1);
    trains_.CloseIdleTrains(5000);
    EXPECT_TRUE(train.IsEnded());
    EXPECT_TRUE(sent_.empty()) << "an unclassified train ends unannounced";
    plat::installClock(clock_);
}

TEST_F(AutoIdTrainsTest, EndingAllOnAnUnmovedClockAnnouncesClassifiedTrains)
{
    // Eight clicks are enough for the classification; the three of the second train are not, so
    // only the first train is announced.
    for (int i = 0; i < 8; ++i)
        trains_.NewClick(AddClickAt(0.5 * i, 90.0));
    for (int i = 0; i < 3; ++i)
        trains_.NewClick(AddClickAt(10.0 + 0.5 * i, 30.0));
    ASSERT_EQ(TrainCount(), 2);
    ASSERT_EQ(sent_.size(), 1u);
    // Even with a limit of 0 an idle time of 0 is not more than the limit, so nothing ends here.
    // EndAllTrains() does not look at the time.
    trains_.CloseIdleTrains(0);
    EXPECT_FALSE(VCEvent::Head()->IsEnded()) << "changed in this very millisecond";
    trains_.EndAllTrains();
    for (VCEvent* t = VCEvent::Head(); t; t = t->GetNext())
        EXPECT_TRUE(t->IsEnded());
    ASSERT_EQ(sent_.size(), 2u);
    EXPECT_EQ(+sent_[1].state, 3);
    EXPECT_EQ(+sent_[1].trainType, 1);
    trains_.EndAllTrains();
    EXPECT_EQ(sent_.size(), 2u) << "an ended train is not ended twice";
}

TEST_F(AutoIdTrainsTest, PairingTriesAtMostTheSetNumberOfEntries)
{
    for (const std::uint32_t entries : {2u, 4u}) {
        g_AutoIdParams.maxEntriesPerClick = entries;
        trains_.NewHistogram(g_AutoIdParams);
        // Six earlier clicks on the same bearing, 50 ms to 1 s before the last one and so outside
        // the echo window. They are stored without being identified, so all entries come from the
        // last click, and both limits, 2 and 4, cut the search short.
        for (double t : {0.0, 0.3, 0.6, 0.75, 0.85, 0.95})
            AddClickAt(t, 90.0);
        AddClickAt(0.9, 150.0);   // another bearing: skipped, no entry
        OldClick& n = AddClickAt(1.0, 90.0);
        const std::optional<int> row = trains_.NewClick(n);
        IdHisto& h = *trains_.Histogram();
        // Each entry adds 1 to its cell, so the sum over the whole histogram is the number of
        // entries.
        EXPECT_FLOAT_EQ(h.SumWindow(0, h.NIci(), 0, h.NBearing()).sum, static_cast<float>(entries));
        ASSERT_TRUE(row);
        EXPECT_EQ(*row, h.BearingBin(90.0)) << "the row to show again";
        // The clicks of this round must not serve as partners in the next.
        OldClick::DeleteAll();
    }
}

TEST_F(AutoIdTrainsTest, ClicksWaitForAHistogramAndASampleRate)
{
    // This one is given a sender but no histogram, so its clicks stay without a code however
    // regular they are.
    AutoIdTrains idle([this](const VCEventBase& t) { sent_.push_back(t); });
    for (int i = 0; i < 10; ++i) {
        OldClick& c = AddClickAt(0.5 * i, 90.0);
        EXPECT_FALSE(idle.NewClick(c));
        EXPECT_EQ(Code(c), 0);
    }
    EXPECT_EQ(VCEvent::Head(), nullptr);

    // The fixture's own identification does have a histogram, so here it is the missing sample
    // rate alone that keeps the click out.
    g_InputWaveFormat.samplesPerSec = 0;
    OldClick& c = AddClick(1000, 90.0);
    EXPECT_FALSE(trains_.NewClick(c));
    EXPECT_EQ(VCEvent::Head(), nullptr);
}

TEST_F(AutoIdTrainsTest, CodesRunFromOneTo24AndAgain)
{
    std::int16_t code = NextTrainNumber();
    // The counter runs on between calls, so the first code can be anything from 1 to 24. The loop
    // walks up to 24 and gives up after 30 steps if that never comes.
    for (int i = 0; i < 30 && code != 24; ++i) {
        ASSERT_GE(code, 1);
        ASSERT_LE(code, 24);
        code = NextTrainNumber();
    }
    ASSERT_EQ(code, 24);
    EXPECT_EQ(NextTrainNumber(), 1);
    // A whole round after the 1 above: 2 to 24 in order, then 1 again at the step where i is 25.
    for (int i = 2; i <= 25; ++i)
        EXPECT_EQ(NextTrainNumber(), i == 25 ? 1 : i);
}

} // namespace
