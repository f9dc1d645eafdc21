// On-line click trains: a train made from a pair, the three tests that let
// a click join it at either end, classification, and the train list.
#include "tests/support/AutoIdTestSupport.h"

#include "session/EventClickServices.h"

#include <cstring>

namespace {

using autoid_test::AutoIdTest;
using autoid_test::AddClick;
using autoid_test::AddClickAt;
using autoid_test::TrainCount;
using autoid_test::Rate;

class VCEventTest : public AutoIdTest {};

// A train grown from clicks every `spacing` seconds at one bearing.
VCEvent& TrainOf(int clicks, double spacing, double bearing = 90.0)
{
    OldClick* previous = &AddClickAt(0.0, bearing);
    OldClick& second = AddClickAt(spacing, bearing);
    auto* train = new VCEvent(*previous, second, 5);
    for (int i = 2; i < clicks; ++i)
        EXPECT_TRUE(train->TryAppend(AddClickAt(spacing * i, bearing))) << i;
    return *train;
}

TEST_F(VCEventTest, PairMakesATrainOfTwoClicks)
{
    clock_->advance(1234);
    const std::int32_t before = VCEvent::Counter();
    OldClick& e = AddClick(3 * Rate + 100, 40.0, 4000);
    OldClick& l = AddClick(3 * Rate + 100 + 22050, 42.0, 8000);
    const float b1 = TrainBearing(e), b2 = TrainBearing(l);
    EXPECT_NEAR(b1, 40.0, 0.05);
    EXPECT_NEAR(b2, 42.0, 0.05);
    auto* train = new VCEvent(e, l, 7);
    const VCEventBase r = *train;
    EXPECT_EQ(+r.clickCount, 2);
    EXPECT_FLOAT_EQ(r.duration, 0.5f);
    EXPECT_FLOAT_EQ(r.meanInterval, 0.5f);
    EXPECT_FLOAT_EQ(r.firstInterval, 0.5f);
    EXPECT_FLOAT_EQ(r.lastInterval, 0.5f);
    EXPECT_FLOAT_EQ(r.meanBearing, (b1 + b2) * 0.5f);
    EXPECT_FLOAT_EQ(r.firstBearing, b1);
    EXPECT_FLOAT_EQ(r.lastBearing, b2);
    EXPECT_FLOAT_EQ(r.meanAmplitude, 12000 * 0.25f);
    EXPECT_EQ(+r.startSeconds, 3u);
    EXPECT_EQ(+r.unused, -1.0f);
    EXPECT_EQ(+r.state, 1);
    EXPECT_EQ(+r.trainType, 0);
    EXPECT_EQ(+r.trainCode, 7);
    EXPECT_EQ(+r.createdTick, 1234u);
    EXPECT_EQ(+r.changedTick, 1234u);
    EXPECT_EQ(+r.trainNumber, before + 1);
    EXPECT_EQ(VCEvent::Tail(), train);
    // The clicks themselves are not labelled by the train.
    const ClickHeader h = e.Header();
    EXPECT_EQ(+h.EventColour, 0);
    EXPECT_EQ(+h.EventId, 0);
}

TEST_F(VCEventTest, IntervalTestOnBothAxes)
{
    const struct {
        bool log;
        float ici, reference;
        bool matches;
    } cases[] = {
        {true, 0.56f, 0.5f, true},     // 12 % longer: ln 1.12 < ln 2 / 6
        {true, 0.565f, 0.5f, false},   // 13 % longer
        {true, 0.5f, 0.56f, true},     // 12 % shorter the other way round
        {true, 0.5f, 0.565f, false},
        {true, 0.0f, 0.5f, false},     // a zero interval has no ratio
        {true, 0.5f, 0.0f, false},     // nor a zero reference
        {true, 0.0f, 0.0f, false},     // 0/0 must not pass
        {false, 1.15f, 1.0f, true},    // linear 0.2 s: 0.15 s off
        {false, 0.85f, 1.0f, true},
        {false, 1.25f, 1.0f, false},   // 0.25 s off
        {false, 0.75f, 1.0f, false},
        {false, 0.0f, 0.0f, true},     // the linear test is unchanged
    };
    for (const auto& c : cases) {
        g_AutoIdParams.logTimeScale = c.log ? 1 : 0;
        EXPECT_EQ(VCEvent::IciMatches(c.ici, c.reference), c.matches)
            << (c.log ? "log " : "linear ") << c.ici << " against " << c.reference;
    }
}

TEST_F(VCEventTest, AmplitudeTestWithItsLimitSwitchedOnAndOff)
{
    const struct {
        std::int16_t largestRatio;
        int last, next;
        bool joins;
    } cases[] = {
        {10, 3000, 30000, true},    // exactly ten times
        {10, 3000, 3000 * 11, false},
        {10, 3000, 400, true},      // within a tenth
        {10, 3000, 290, false},
        {10, 3000, 0, false},       // no amplitude: no ratio
        {10, 0, 3000, false},       // a silent reference: no ratio either
        {10, 0, 0, false},          // 0/0
        {0, 3000, 0, true},         // 0 switches the test off
        {0, 0, 0, true},
        {-3, 3000, 30000, true},
    };
    for (const auto& c : cases) {
        g_OfflineIdParams.amplitudeDifference = c.largestRatio;
        OldClick& a = AddClickAt(0.0, 90.0, 3000);
        OldClick& b = AddClickAt(0.5, 90.0, c.last);
        VCEvent train(a, b, 1);
        EXPECT_EQ(train.TryAppend(AddClickAt(1.0, 90.0, c.next)), c.joins)
            << "ratio " << c.largestRatio << ": " << c.last << " then " << c.next;
        EXPECT_EQ(+train.clickCount, c.joins ? 3 : 2);
        OldClick::DeleteAll();
    }
}

TEST_F(VCEventTest, BearingAndIntervalDecideAtBothEnds)
{
    OldClick& first = AddClickAt(1.0, 90.0);
    OldClick& second = AddClickAt(1.5, 90.0);
    VCEvent train(first, second, 3);
    EXPECT_FALSE(train.TryAppend(AddClickAt(2.0, 94.0))) << "4 degrees off";
    EXPECT_FALSE(train.TryAppend(AddClickAt(2.2, 90.0))) << "0.7 s after 0.5 s";
    EXPECT_FALSE(train.TryPrepend(AddClickAt(0.5, 86.5))) << "3.5 degrees off";
    EXPECT_EQ(+train.clickCount, 2);

    clock_->advance(50);
    OldClick& later = AddClickAt(2.0, 92.5);
    ASSERT_TRUE(train.TryAppend(later));
    EXPECT_EQ(+train.changedTick, 50u);
    EXPECT_FLOAT_EQ(train.duration, 1.0f);
    EXPECT_EQ(train.LastSample(), later.Header().StartSample);
    // An appended click is new: labelled, not marked for rewriting.
    EXPECT_EQ(+later.Header().EventColour, 3);
    EXPECT_EQ(+later.Header().EventId, +train.trainNumber & 0xFFFF);
    EXPECT_FALSE(later.IsModified(ModifiedSet1));

    clock_->advance(50);
    OldClick& earlier = AddClickAt(0.5, 88.0);
    ASSERT_TRUE(train.TryPrepend(earlier));
    EXPECT_EQ(+train.changedTick, 50u) << "a prepend changes nothing at the end";
    EXPECT_EQ(+train.clickCount, 4);
    EXPECT_FLOAT_EQ(train.firstInterval, 0.5f);
    EXPECT_EQ(+train.startSeconds, 0u);
    EXPECT_FLOAT_EQ(train.duration, 1.5f);
    EXPECT_FLOAT_EQ(train.meanInterval, 0.5f);
    // A prepended click may be stored already: its header is rewritten.
    EXPECT_EQ(+earlier.Header().EventColour, 3);
    EXPECT_TRUE(earlier.IsModified(ModifiedSet1));
}

// A train's number passes over those a click-file event or a click has
// already, and the clicks it labels are in the click-file event of its
// number, made with its code, as loading the file again makes them.
TEST_F(VCEventTest, ATrainNumbersItsClicksIntoAClickFileEventOfAFreeNumber)
{
    const auto previous = InstallEventClickServices();
    const std::int32_t next = VCEvent::Counter() + 1;
    TOfflineEventInfo taken;
    taken.Id = static_cast<std::uint32_t>(next);
    new TOfflineEvent(EventKindFile, taken);
    AddClickAt(0.2, 30.0).HeaderSet(1).EventId = static_cast<std::uint16_t>(next + 1);
    OldClick& first = AddClickAt(1.0, 90.0);
    OldClick& second = AddClickAt(1.5, 90.0);
    VCEvent train(first, second, 7);
    EXPECT_EQ(+train.trainNumber, next + 2);

    OldClick& later = AddClickAt(2.0, 90.0);
    OldClick& earlier = AddClickAt(0.5, 90.0);
    ASSERT_TRUE(train.TryAppend(later));
    ASSERT_TRUE(train.TryPrepend(earlier));
    const TOfflineEvent* event = FindOfflineEvent(EventKindFile, static_cast<std::uint16_t>(next + 2));
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->Info().Colour, 7);
    EXPECT_EQ(event->Info().nClicks, 2u) << "the pair is labelled by whoever made the train";
    for (const OldClick* click : {&later, &earlier})
        EXPECT_EQ(click->GetEvent(EventKindFile), event);
    installOldClickServices(previous);
}

TEST_F(VCEventTest, ClassifiedOnceWhenMeanIntervalAndCountQualify)
{
    VCEvent& sperm = TrainOf(7, 1.0);
    EXPECT_FALSE(sperm.Classify()) << "seven clicks are too few";
    ASSERT_TRUE(sperm.TryAppend(AddClickAt(7.0, 90.0)));
    EXPECT_TRUE(sperm.Classify());
    EXPECT_EQ(+sperm.trainType, 1);
    EXPECT_EQ(+sperm.state, 2);
    EXPECT_FALSE(sperm.Classify()) << "never classified twice";
    ASSERT_TRUE(sperm.TryAppend(AddClickAt(8.0, 90.0))) << "a classified train keeps growing";
    sperm.End();
    EXPECT_TRUE(sperm.IsEnded());
    EXPECT_FALSE(sperm.Classify());
    VCEvent::DeleteAll();
    OldClick::DeleteAll();

    // Both bounds are strict: the means are float sums, so 0.5 s steps
    // make a mean of exactly 0.5.
    g_AutoIdParams.spermMinIci = 0.5f;
    VCEvent& atMinimum = TrainOf(10, 0.5);
    EXPECT_FLOAT_EQ(atMinimum.meanInterval, 0.5f);
    EXPECT_FALSE(atMinimum.Classify());
    VCEvent::DeleteAll();
    OldClick::DeleteAll();

    VCEvent& dolphin = TrainOf(19, 0.1);
    EXPECT_FALSE(dolphin.Classify());
    ASSERT_TRUE(dolphin.TryAppend(AddClickAt(1.9, 90.0)));
    EXPECT_TRUE(dolphin.Classify());
    EXPECT_EQ(+dolphin.trainType, 2);
}

TEST_F(VCEventTest, ListStaysWholeWhateverOrderTrainsGoIn)
{
    OldClick& a = AddClickAt(0.0, 90.0);
    OldClick& b = AddClickAt(0.5, 90.0);
    const std::int32_t before = VCEvent::Counter();
    auto* t1 = new VCEvent(a, b, 1);
    auto* t2 = new VCEvent(a, b, 2);
    auto* t3 = new VCEvent(a, b, 3);
    EXPECT_EQ(+t3->trainNumber, before + 3);
    delete t2;
    EXPECT_EQ(VCEvent::Head(), t1);
    EXPECT_EQ(t1->GetNext(), t3);
    EXPECT_EQ(t3->GetPrevious(), t1);
    delete t1;
    EXPECT_EQ(VCEvent::Head(), t3);
    EXPECT_EQ(t3->GetPrevious(), nullptr);
    delete t3;
    EXPECT_EQ(VCEvent::Head(), nullptr);
    EXPECT_EQ(VCEvent::Tail(), nullptr);

    new VCEvent(a, b, 4);
    new VCEvent(a, b, 5);
    VCEvent::DeleteAll();
    EXPECT_EQ(VCEvent::Head(), nullptr);
    // Numbers go on counting across stops.
    VCEvent next(a, b, 6);
    EXPECT_EQ(+next.trainNumber, before + 6);
}

TEST_F(VCEventTest, RecordIsTheFirst82BytesOfTheTrain)
{
    OldClick& a = AddClickAt(0.0, 90.0);
    OldClick& b = AddClickAt(0.5, 90.0);
    VCEvent train(a, b, 9);
    const VCEventBase& base = train;
    EXPECT_EQ(static_cast<const void*>(&base), static_cast<const void*>(&train));
    unsigned char bytes[82];
    std::memcpy(bytes, &base, sizeof bytes);
    std::int16_t code = 0;
    std::memcpy(&code, bytes + 32, 2);
    float spare = 0;
    std::memcpy(&spare, bytes + 62, 4);
    EXPECT_EQ(code, 9);
    EXPECT_EQ(spare, -1.0f);
}

} // namespace
