// Events: numbering, colours, rebuilding from click headers, link cycles and
// the time-period filter.
#include "model/ClickFileStream.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "model/TimeRoutines.h"
#include "session/EventClickServices.h"
#include "session/Events.h"
#include "session/OfflineEvent.h"

#include <gtest/gtest.h>

namespace {

// Builds clicks and events by hand in the program's global lists, then checks how the two keep in
// step. A label in a click header is only a number; RebuildEventsFromClicks or SetEvent ties the
// click to an event object. Tests that change g_ClickFile, g_ClickFilePath or g_CurrentSection set
// them back themselves, since TearDown handles just the clicks, the events and the click services.
class EventsTest : public ::testing::Test {
protected:
    void SetUp() override { previous_ = InstallEventClickServices(); }
    void TearDown() override
    {
        OldClick::DeleteAll();
        DeleteAllOfflineEvents(0);
        installOldClickServices(previous_);
    }
    // Writes the label straight into the first header set, so the call makes no event for it; an
    // eventId of 0 leaves the click unlabelled.
    static OldClick* AddClick(std::uint32_t sample, std::uint16_t eventId, std::uint8_t colour)
    {
        OldClick* click = OldClick::OldClickFromFile(0);
        ClickHeader& header = click->HeaderSet(1);
        header.StartSample = sample;
        header.Samples = 100;
        header.EventId = eventId;
        header.EventColour = colour;
        click->LinkAsNewest();
        return click;
    }
    static TOfflineEvent* MakeEvent(std::uint32_t id, std::int32_t link = 0)
    {
        TOfflineEventInfo info;
        info.Id = id;
        info.Colour = EventColourIndex(id);
        info.linkEvent = link;
        return new TOfflineEvent(EventKindFile, info);
    }

private:
    std::shared_ptr<OldClickServices> previous_;
};

TEST_F(EventsTest, NumbersAndColours)
{
    EXPECT_EQ(NextFreeEventId(EventKindFile), 1u);
    MakeEvent(1);
    MakeEvent(2);
    MakeEvent(4);
    EXPECT_EQ(NextFreeEventId(EventKindFile), 3u);
    EXPECT_EQ(CountOfflineEvents(EventKindFile), 3);
    EXPECT_EQ(CountOfflineEvents(EventKindDatabase), 0);
    // Colours run from 1 to 24 and start over, ((id - 1) mod 24) + 1, so 25 and 49 both give 1.
    // Number 0 keeps colour 0.
    const std::pair<std::uint32_t, std::uint16_t> colours[] = {{1, 1}, {24, 24}, {25, 1}, {0, 0}, {49, 1}};
    for (auto [id, colour] : colours)
        EXPECT_EQ(EventColourIndex(id), colour) << id;
}

// A new number passes over those of the kind's events, those the clicks in
// memory carry without an event (a train's label) and those the records
// of the open click file carry (clicks of other sections).
TEST_F(EventsTest, NewNumbersPassOverThoseOfTheClicksAndOfTheClickFile)
{
    MakeEvent(1);
    AddClick(100, 2, 2);
    AddClick(200, 0, 0)->HeaderSet(2).EventId = 4;
    ClickFileStream file;
    file.noteEventNumber(3);
    file.noteEventNumber(6);
    g_ClickFile = &file;
    // Taken are 1 by the event, 2 by a click, 4 by a click's second header set, 3 and 6 by the
    // file, which leaves 5.
    EXPECT_EQ(NextFreeEventId(EventKindFile), 5u);
    EXPECT_EQ(NextFreeEventId(EventKindDatabase), 1u) << "1 is a click-file event's, carried by no click";
    const EventNumbersInUse used(EventKindFile);
    EXPECT_EQ(used.FirstFree(6), 7u);
    // Cleared before the local stream ends. Without the file 3 and 6 are free again, so 3 is the
    // lowest gap.
    g_ClickFile = nullptr;
    EXPECT_EQ(NextFreeEventId(EventKindFile), 3u);
}

TEST_F(EventsTest, RebuildFromHeadersMakesOneEventPerNumber)
{
    OldClick* a = AddClick(100, 3, 5);
    OldClick* b = AddClick(200, 3, 9);
    OldClick* c = AddClick(300, 7, 2);
    OldClick* d = AddClick(400, 0, 0);
    EXPECT_EQ(RebuildEventsFromClicks(), 2);
    TOfflineEvent* three = FindOfflineEvent(EventKindFile, 3);
    TOfflineEvent* seven = FindOfflineEvent(EventKindFile, 7);
    ASSERT_TRUE(three && seven);
    EXPECT_EQ(three->Info().nClicks, 2u);
    EXPECT_EQ(seven->Info().nClicks, 1u);
    EXPECT_EQ(three->Info().Colour, 5);   // from the first click seen
    EXPECT_EQ(a->GetEvent(EventKindFile), three);
    EXPECT_EQ(b->GetEvent(EventKindFile), three);
    EXPECT_EQ(c->GetEvent(EventKindFile), seven);
    EXPECT_EQ(d->GetEvent(EventKindFile), nullptr);
    // Tying clicks to events by their own headers alters no header, so none may be marked for
    // rewriting.
    for (OldClick* click : {a, b, c, d})
        EXPECT_FALSE(click->IsModified(ModifiedSet1));
    // Rebuilding again gives the same events, the numbers kept in the headers.
    EXPECT_EQ(RebuildEventsFromClicks(), 2);
    EXPECT_EQ(FindOfflineEvent(EventKindFile, 3)->Info().nClicks, 2u);
}

TEST_F(EventsTest, RemovingClicksKeepsOrEmptiesTheDates)
{
    OldClick* a = AddClick(44100, 4, 4);
    OldClick* b = AddClick(88200, 4, 4);
    OldClick* c = AddClick(132300, 4, 4);
    RebuildEventsFromClicks();
    TOfflineEvent* event = FindOfflineEvent(EventKindFile, 4);
    const double start = event->Info().StartDate, end = event->Info().EndDate;
    // Starts at 1, 2 and 3 s span 2 s; dates count days, hence the factor 86400.
    EXPECT_NEAR((end - start) * 86400.0, 2.0, 1e-3);
    b->SetEvent(EventKindFile, nullptr);
    EXPECT_EQ(event->Info().StartDate, start);
    EXPECT_EQ(event->Info().EndDate, end);
    // The end falls back to the latest click left. The middle one has gone already, so that is the
    // first click and the span becomes 0.
    c->SetEvent(EventKindFile, nullptr);
    EXPECT_NEAR((event->Info().EndDate - start) * 86400.0, 0.0, 1e-6);
    a->SetEvent(EventKindFile, nullptr);
    EXPECT_EQ(event->Info().nClicks, 0u);
    EXPECT_EQ(event->Info().StartDate, 0.0);
    EXPECT_TRUE(event->Info().FirstFile.empty());
}

TEST_F(EventsTest, FileNamesCompareWithoutCase)
{
    TOfflineEvent* event = MakeEvent(1);
    event->Info().FirstFile = "A.clk";
    event->Info().LastFile = "C.clk";
    event->Info().nClicks = 2;
    // By plain character codes b comes after C, and the file would fall outside A to C.
    EXPECT_TRUE(event->SpansFile("b.CLK"));
    EXPECT_FALSE(event->SpansFile("D.clk"));
    EXPECT_EQ(CountEventsInFile("/data/a.clk", EventKindFile), 1);
    const std::string saved = g_ClickFilePath;
    g_ClickFilePath = "/data/d.clk";
    OldClick* click = AddClick(10, 0, 0);
    event->AddClick(*click);
    EXPECT_EQ(event->Info().LastFile, "d.clk");
    EXPECT_EQ(event->Info().FirstFile, "A.clk");
    g_ClickFilePath = saved;
}

TEST_F(EventsTest, LinksEndAtStartUnlinkedOrRepeatedEvents)
{
    struct Case {
        const char* what;
        std::vector<std::pair<std::uint32_t, std::int32_t>> events;   // id, link
        std::uint32_t from;
        std::uint32_t expected;
    };
    // The walk stops at the last event before a link that is 0 or less, finds no event or returns
    // to one already visited. In the last case 7 leads back to 6, so 7 is the end; comparing with
    // the start alone would go round for ever.
    const Case cases[] = {
        {"no link", {{5, 0}}, 5, 5},
        {"negative link", {{5, -3}}, 5, 5},
        {"link to a missing event", {{5, 9}}, 5, 5},
        {"back to the start", {{5, 6}, {6, 5}}, 5, 6},
        {"chain", {{5, 6}, {6, 7}, {7, 0}}, 5, 7},
        {"cycle that misses the start", {{5, 6}, {6, 7}, {7, 6}}, 5, 7},
    };
    for (const Case& c : cases) {
        DeleteAllOfflineEvents(0);
        for (auto [id, link] : c.events)
            MakeEvent(id, link);
        TOfflineEvent* start = FindOfflineEvent(EventKindFile, static_cast<std::uint16_t>(c.from));
        TOfflineEvent* end = FollowEventLink(start, EventKindFile, start);
        ASSERT_TRUE(end) << c.what;
        EXPECT_EQ(end->Info().Id, c.expected) << c.what;
    }
}

TEST_F(EventsTest, SelectionByPeriod)
{
    plat::SystemTime start{};
    start.year = 2020;
    start.month = 6;
    start.day = 1;
    start.hour = 12;
    SectionPoint* section = new SectionPoint(100, start, 44100u * 600, 0);
    g_CurrentSection = section;
    g_DisplayParams.startTime = 0.0f;
    g_DisplayParams.windowLength = 20;
    TOfflineEvent* event = MakeEvent(1);
    const double rangeStart = SystemTimeToDays(start);
    // The event runs from 70 to 59 minutes before the shown range, in days of 1440 minutes.
    // Looking back 60 minutes reaches its end, 58 does not.
    event->Info().StartDate = rangeStart - 70.0 / 1440.0;
    event->Info().EndDate = rangeStart - 59.0 / 1440.0;
    EXPECT_TRUE(EventInSelection(*event, 3, "", 60));
    EXPECT_FALSE(EventInSelection(*event, 3, "", 58));
    // Choice 2 wants the event to reach the shown range: it ends 59 minutes too early here and
    // passes once its end is a minute past the start. Choices 0 and 7 accept it although its dates
    // miss the range.
    EXPECT_FALSE(EventInSelection(*event, 2, "", 0));
    EXPECT_TRUE(EventInSelection(*event, 0, "", 0));
    EXPECT_TRUE(EventInSelection(*event, 7, "", 0));
    event->Info().EndDate = rangeStart + 1.0 / 1440.0;
    EXPECT_TRUE(EventInSelection(*event, 2, "", 0));
    delete section;
    g_CurrentSection = nullptr;
}

} // namespace
