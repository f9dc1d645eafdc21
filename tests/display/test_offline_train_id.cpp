// The off-line train identification on the bearing/time display beside the
// spectrum window, over a section of two interleaved trains: the run labels
// train A into the start click's event (its echoes flagged), leaves train B
// and the other event alone and ends on the last seed; the thresholds of a
// candidate; the refusals; a stop between candidates (not while detecting);
// a start click set in another section; and clicks, the event or the
// display going while the run lets messages through.
#include "PowerCorrFixture.h"
#include "TwoTrainsFile.h"

#include "model/ApplicationMode.h"
#include "display/OfflineTrainId.h"

#include <functional>

namespace disptest {
namespace {

using twotrains::Planned;
using twotrains::Role;

TEST(OfflineTrainThresholds, SeedAndEchoTests)
{
    const TrainThresholds th{0.8f, 30, 0.8f};
    struct Case {
        float p;
        std::int32_t t;
        float r;
        bool seed, echo;
    } cases[] = {
        {0.81f, 31, 0.0f, true, false},
        {0.8f, 31, 0.9f, false, false},    // p equal to A is no seed; t beyond E is no echo
        {0.99f, 30, 0.8f, false, true},    // t equal to E: no seed, but an echo when r reaches K
        {0.99f, 30, 0.79f, false, false},
        {0.99f, 0, 0.95f, false, true},
        {0.99f, -500, 0.95f, false, true}, // before the reference: never a seed
        {0.99f, -500, 0.5f, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsNewSeed(c.p, c.t, th), c.seed) << c.p << " " << c.t;
        EXPECT_EQ(IsEcho(c.r, c.t, th), c.echo) << c.r << " " << c.t;
    }
}

class OfflineTrainTest : public PowerCorrTest {
protected:
    void SetUp() override
    {
        PowerCorrTest::SetUp();
        g_EventStorageParams = EventStorageParams{};
    }
    // The display over the first of `sections` two-train sections, the
    // spectrum window beside it.
    void ShowTrains(int sections = 1)
    {
        for (int s = 0; s < sections; ++s)
            twotrains::AppendSection(file_->file());
        ShowWithSpectrum();
        ASSERT_EQ(Clicks().size(), twotrains::Plan().size());
    }
    static const Planned& PlanOf(const OldClick& click)
    {
        static const std::vector<Planned> plan = twotrains::Plan();
        const std::uint32_t start = click.Header().StartSample;
        return *std::find_if(plan.begin(), plan.end(), [start](const Planned& p) { return p.start == start; });
    }
    static OldClick* StartClick()
    {
        for (OldClick* click : Clicks())
            if (PlanOf(*click).role == Role::Start)
                return click;
        return nullptr;
    }
    // The start click selected as with the mouse, then command 85.
    void SetStart()
    {
        Plot().SelectClick(StartClick(), SelectNoPlay);
        Command(85);
    }
    // Train A labelled into its event up to `until` (samples), its echoes
    // flagged; everything else as stored (the start click labelled).
    static void ExpectLabelledUntil(std::uint32_t until)
    {
        for (OldClick* click : Clicks()) {
            const Planned& plan = PlanOf(*click);
            const ClickHeader header = click->Header();
            const bool labelled =
                plan.role == Role::Start || (twotrains::InTrainA(plan.role) && plan.start <= until);
            const std::uint16_t expected =
                labelled ? twotrains::kTrainEvent : plan.role == Role::OtherEvent ? twotrains::kOtherEvent : 0;
            EXPECT_EQ(Copy(header.EventId), expected) << "click at " << plan.start;
            EXPECT_EQ((header.Flags & ClickFlagEcho) != 0, labelled && plan.role == Role::EchoA)
                << "click at " << plan.start;
        }
    }
    static std::uint32_t LastTrainClick()
    {
        std::uint32_t last = 0;
        for (const Planned& p : twotrains::Plan())
            if (p.role == Role::TrainA)
                last = p.start;
        return last;
    }
    // Calls `step` with the count of candidates judged so far, at each pump.
    void OnPump(std::function<void(int)> step)
    {
        Display().pumpWaitingMessages = [this, step = std::move(step)] { step(++pumps_); };
    }
    int pumps_ = 0;
};

TEST_F(OfflineTrainTest, RunLabelsTrainAAndItsEchoesAndEndsOnTheLastSeed)
{
    ShowTrains();
    SetStart();
    ASSERT_TRUE(Display().OfflineTrain().start);
    EXPECT_EQ(Window().ReferenceEventNumber(), twotrains::kTrainEvent);
    // The operator looks at the other event's reference before the run.
    ASSERT_TRUE(Window().SelectReference(twotrains::kOtherEvent));

    Command(83);
    EXPECT_TRUE(Boxes().empty());
    ExpectLabelledUntil(0xFFFFFFFFu);
    const OfflineTrainState& state = Display().OfflineTrain();
    EXPECT_FALSE(state.running);
    OldClick* lastSeed = OldClick::Find(state.start->number, false);
    ASSERT_NE(lastSeed, nullptr);
    EXPECT_EQ(Copy(lastSeed->Header().StartSample), LastTrainClick()) << "the start click moved to the last seed";
    EXPECT_EQ(Window().ReferenceEventNumber(), twotrains::kTrainEvent);
    for (OldClick* click : Clicks())
        if (PlanOf(*click).role != Role::Start && click->Header().EventId == twotrains::kTrainEvent) {
            EXPECT_TRUE(click->IsModified(ModifiedSet1)) << "to be saved";
        }

    // A second run finds nothing more to label and leaves the start where it was.
    const ShownClickRecord seed = *state.start;
    Command(83);
    ExpectLabelledUntil(0xFFFFFFFFu);
    EXPECT_TRUE(state.start->SameClick(seed));
}

TEST_F(OfflineTrainTest, OnlyTheMarkedAreaIsWalked)
{
    ShowTrains();
    SetStart();
    const auto mark = [this](double first, double last) {
        Drag({XOf(first), 10}, {XOf(last), Plot().ClientRect().height() - 10});
        ASSERT_TRUE(Plot().currentZoom->markActive);
    };
    // A mark that leaves the start click out: it is not among the marked clicks.
    mark(1.1, 3.1);
    Command(83);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Error|Cannot find start click in memory"});
    ExpectLabelledUntil(0);

    mark(0.9, 3.1);
    Command(83);
    EXPECT_TRUE(Boxes().empty());
    ExpectLabelledUntil(static_cast<std::uint32_t>(3.1 * twotrains::kRate));
}

TEST_F(OfflineTrainTest, AnUnlabelledStartClickGoesThroughTheLabelForm)
{
    ShowTrains();
    OldClick* second = Clicks()[3];   // train A's second click, unlabelled
    ASSERT_EQ(PlanOf(*second).role, Role::TrainA);
    bool answer = false;
    int forms = 0;
    Display().labelClicksForm = [&](plat::WindowHandle, TOfflineEvent*& event, std::uint16_t*) {
        ++forms;
        event = FindOfflineEvent(0, twotrains::kTrainEvent);
        return answer;
    };
    // Left without labelling: nothing more happens.
    Plot().SelectClick(second, SelectNoPlay);
    Command(85);
    EXPECT_EQ(forms, 1);
    EXPECT_FALSE(Display().OfflineTrain().start);
    EXPECT_EQ(Copy(second->Header().EventId), 0);
    // Labelled: the click founds its event's reference and is the start.
    answer = true;
    Command(85);
    EXPECT_EQ(forms, 2);
    EXPECT_EQ(Copy(second->Header().EventId), twotrains::kTrainEvent);
    ASSERT_TRUE(Display().OfflineTrain().start);
    EXPECT_TRUE(Display().OfflineTrain().start->Is(*second));
    EXPECT_EQ(Window().CurrentReference().click, second);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(OfflineTrainTest, RefusalsNameTheirReason)
{
    ShowTrains();
    // While busy both commands do nothing at all.
    int mode = ModeIdentifyingClicks;
    plat::installApplicationMode([&mode] { return mode; });
    Command(83);
    Command(85);
    EXPECT_TRUE(Boxes().empty());
    mode = ModeIdle;

    Command(83);
    Command(85);
    SetStart();
    OldClick* start = StartClick();
    // Just past the plot's end the start click is still walked over but
    // lies outside the visible window.
    const std::uint32_t end = Plot().windowEnd;
    Plot().windowEnd = start->Header().StartSample - 1;
    Command(83);
    Plot().windowEnd = end;
    start->ClearEvent();
    Command(83);
    for (const auto& shown : answers_->shown())
        EXPECT_EQ(shown.style & plat::MB_ICONSTOP, unsigned{plat::MB_ICONSTOP}) << shown.text;
    EXPECT_EQ(Boxes(), (std::vector<std::string>{
                           "Warning|You must define a start click for the analysis",
                           "Set Start Click - Error|You must first select a click with the mouse",
                           "Error|Seed click is outside the marked area. \n Either chose a new click or remove the mark",
                           "Warning|Seed Click must have been assigned to a whale event",
                       }));
    for (OldClick* click : Clicks())
        if (PlanOf(*click).role != Role::OtherEvent) {
            EXPECT_EQ(Copy(click->Header().EventId), 0) << "nothing labelled";
        }
}

TEST_F(OfflineTrainTest, AStartClickOfAnotherSectionIsNotFound)
{
    ShowTrains(2);
    SetStart();
    Command(12);   // the next section, whose clicks carry the same numbers
    ASSERT_EQ(Display().LoadedSection(), 2);
    ASSERT_EQ(Clicks().size(), twotrains::Plan().size());
    Command(83);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Error|Cannot find start click in memory"});
    ExpectLabelledUntil(0);
}

TEST_F(OfflineTrainTest, StopBetweenCandidatesIsHonouredButNotWhileDetecting)
{
    ShowTrains();
    SetStart();
    std::uint32_t stoppedAfter = 0;
    int mode = 1;
    plat::installApplicationMode([&mode] { return mode; });
    OnPump([&](int judged) {
        if (judged == 2) {
            mode = 2;   // detecting: the stop is ignored
            Display().StopOfflineTrainId();
            mode = 1;
        }
        if (judged == 5) {
            Display().StopOfflineTrainId();
            stoppedAfter = Display().OfflineTrain().candidate->Header().StartSample;
        }
    });
    Command(83);
    EXPECT_EQ(pumps_, 5) << "no candidate after the stop";
    ExpectLabelledUntil(stoppedAfter);
    EXPECT_FALSE(Display().OfflineTrain().running);
}

TEST_F(OfflineTrainTest, ASectionLoadOrALostEventDuringARunEndsIt)
{
    ShowTrains(2);
    SetStart();
    OnPump([this](int judged) {
        if (judged == 3)
            Display().CmNextSection();   // every click of the run goes
    });
    Command(83);
    EXPECT_EQ(pumps_, 3);
    EXPECT_FALSE(Display().OfflineTrain().running);
    EXPECT_EQ(Display().LoadedSection(), 2);
    ExpectLabelledUntil(0);   // section 2 as stored

    // Back in section 1 (saved on the way), the event goes while the run pumps.
    Command(11);
    ExpectLabelledUntil(twotrains::Plan()[3].start);   // the echo, B's first click and A's second were judged
    SetStart();
    pumps_ = 0;
    OnPump([](int judged) {
        if (judged == 2)
            delete FindOfflineEvent(0, twotrains::kTrainEvent);
    });
    Command(83);
    EXPECT_EQ(pumps_, 2);
    EXPECT_FALSE(Display().OfflineTrain().running);
}

TEST_F(OfflineTrainTest, AnotherEventStorageDuringARunEndsIt)
{
    ShowTrains();
    SetStart();
    OnPump([](int judged) {
        if (judged == 2)
            g_EventStorageParams.storage = EventKindDatabase;   // the train's event is of the click file
    });
    Command(83);
    EXPECT_EQ(pumps_, 2);
    EXPECT_FALSE(Display().OfflineTrain().running);
    g_EventStorageParams.storage = EventKindFile;
}

TEST_F(OfflineTrainTest, TheDisplayGoingDuringARunEndsItQuietly)
{
    ShowTrains();
    SetStart();
    OnPump([this](int) { CloseWindow(); });
    Display().RunOfflineTrainId();
    EXPECT_EQ(pumps_, 1);
    EXPECT_EQ(g_BearingDisplay, nullptr);
}

} // namespace
} // namespace disptest
