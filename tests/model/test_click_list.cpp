/*
 * Checks the life of clicks in memory: copying them out of the ring buffer, choosing between their
 * two header sets, linking, finding, flushing and deleting them, and telling the event services of
 * changes. A detected click starts as a NewClick, becomes an OldClick through MakeOldClick, and
 * joins a global list ordered from oldest to newest. Mode and storage decide which header set is
 * current, and setters mark the sets they concern as modified. Tests that replace the services or
 * the global settings put the previous ones back at the end, because later tests share them.
 */
#include "test_click_support.h"

#include "model/ClickFileRecords.h"
#include "model/OldClickServices.h"

#include <map>

using namespace clicktest;

// A click that starts near the end of the ring continues at its beginning. From frame 12, eight
// frames come as 12 to 15 and then 0 to 3.
TEST(NewClick, CopiesOutOfTheRingBufferAcrossItsEnd)
{
    // A ring of 16 frames whose frame f holds (f, 100 + f).
    std::vector<std::int16_t> ring(32);
    for (int f = 0; f < 16; ++f) {
        // Left and right differ by 100, so swapped channels or a copy that is off by one value
        // would show.
        ring[static_cast<std::size_t>(2 * f)] = static_cast<std::int16_t>(f);
        ring[static_cast<std::size_t>(2 * f + 1)] = static_cast<std::int16_t>(100 + f);
    }
    struct Case {
        int start, n;
        std::vector<int> frames;
    } cases[] = {
        {12, 8, {12, 13, 14, 15, 0, 1, 2, 3}},     // two pieces
        {8, 8, {8, 9, 10, 11, 12, 13, 14, 15}},    // ends at the buffer end: empty second piece
        {0, 4, {0, 1, 2, 3}},
        {15, 1, {15}},
    };
    for (const Case& c : cases) {
        NewClick open;
        open.Set(ring.data() + 2 * c.start, 5000);
        // The ring size is given in 16-bit values, 32 for 16 frames, while the click length is in
        // frames.
        auto click = open.MakeOldClick(ring.data(), 32, static_cast<std::uint16_t>(c.n), 2, 70001);
        const std::int16_t* wave = click->GetWave();
        ASSERT_NE(wave, nullptr);
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            EXPECT_EQ(wave[2 * i], c.frames[i]) << c.start << "+" << i;
            EXPECT_EQ(wave[2 * i + 1], 100 + c.frames[i]) << c.start << "+" << i;
        }
        const ClickHeader& h = click->HeaderSet(1);
        EXPECT_EQ(h.StartSample, 5000u);
        EXPECT_EQ(h.Samples, c.n);
        // The header keeps only 16 bits of the number, 70001 - 65536 = 4465; RawNumber keeps all
        // of it.
        EXPECT_EQ(h.ClickNumber, static_cast<std::uint16_t>(70001));
        EXPECT_EQ(h.Triggers, 2);
        EXPECT_EQ(click->RawNumber(), 70001);
        EXPECT_TRUE(click->IsModified(ModifiedSet1));
    }
}

TEST(NewClick, DetectorWritesSetOneWhateverTheGuiMode)
{
    // The GUI has not switched to mode 2 yet and events go to the database:
    // the detector's click still carries its start and length in set 1.
    ModeAndStorage idle(1, 2);
    std::vector<std::int16_t> ring(64, 5);
    NewClick open;
    open.Set(ring.data(), 1234);
    // Until a delay is measured the stored bearing holds -999, as a mark of no value.
    EXPECT_FLOAT_EQ(open.HeaderSet(1).StoredBearing(), -999.0f);
    auto click = open.MakeOldClick(ring.data(), 64, 10, 1, 7);
    EXPECT_EQ(click->HeaderSet(1).StartSample, 1234u);
    EXPECT_EQ(click->HeaderSet(1).Samples, 10);
    EXPECT_EQ(click->HeaderSet(2).StartSample, 0u);
    EXPECT_EQ(click->Number(), 7);
}

// In mode 1 sets 1 and 2 are taken as asked, and 3 follows the storage setting. In mode 2 the
// choice is set 1 whatever is asked.
TEST(Click, HeaderSetChoice)
{
    // mode, storage, asked set -> chosen set
    struct Case {
        int mode;
        std::uint32_t storage;
        int set, chosen;
    } cases[] = {
        {1, 1, 1, 1}, {1, 1, 2, 2}, {1, 1, 3, 1},
        {1, 2, 1, 1}, {1, 2, 2, 2}, {1, 2, 3, 2},
        {2, 1, 1, 1}, {2, 1, 2, 1}, {2, 1, 3, 1},
        {2, 2, 1, 1}, {2, 2, 2, 1}, {2, 2, 3, 1},
    };
    for (const Case& c : cases) {
        ModeAndStorage scope(c.mode, c.storage);
        Click click;
        // Each set carries its own index as click number, so the number read back tells which set
        // was chosen.
        click.HeaderSet(1).ClickNumber = 1;
        click.HeaderSet(2).ClickNumber = 2;
        EXPECT_EQ(click.Header(c.set).ClickNumber, c.chosen) << c.mode << " " << c.storage << " " << c.set;
    }
    ModeAndStorage database(1, 2);
    Click click;
    ClickHeader h;
    h.StartSample = 99;
    // Asking for set 4 copies the header into both sets.
    click.CopyHeader(h, 4);
    EXPECT_EQ(click.HeaderSet(1).StartSample, 99u);
    EXPECT_EQ(click.HeaderSet(2).StartSample, 99u);
    EXPECT_EQ(click.Number(), 0);   // no number of its own: the current set's u16
    click.HeaderSet(2).ClickNumber = 12;
    EXPECT_EQ(click.Number(), 12);
}

TEST(ClickList, LinksStayConsistentWhereverAClickIsDeleted)
{
    TempClickFile file;
    // Counted from the present value, as the test does not assume that no other clicks are alive.
    int before = OldClick::LiveCount();
    std::map<int, OldClick*> c;
    for (int i = 1; i <= 5; ++i)
        c[i] = LinkClick(static_cast<std::uint32_t>(100 * i), 4, i);
    EXPECT_EQ(OldClick::LiveCount(), before + 5);
    OldClick::SetVisibleRange(c[2], c[4]);

    delete c[5];   // the newest: its older neighbour loses its newer link
    EXPECT_EQ(ListNumbers(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(c[4]->Newer(), nullptr);
    // Click 4 ended the visible range, so the end has to move or it would point at freed memory.
    // It moves towards older clicks, while the start, further down, moves towards newer ones.
    delete c[4];   // the end of the visible range moves to its older neighbour
    EXPECT_EQ(OldClick::FirstBackward(), c[3]);
    delete c[2];   // from the middle, the start of the visible range
    EXPECT_EQ(ListNumbers(), (std::vector<int>{1, 3}));
    EXPECT_EQ(OldClick::FirstForward(), c[3]);
    delete c[1];   // the oldest
    EXPECT_EQ(ListNumbers(), (std::vector<int>{3}));
    delete c[3];   // the only one
    EXPECT_EQ(OldClick::Oldest(), nullptr);
    EXPECT_EQ(OldClick::Newest(), nullptr);
    EXPECT_EQ(TheClickList().firstVisible, nullptr);
    EXPECT_EQ(TheClickList().lastVisible, nullptr);
    EXPECT_EQ(OldClick::LiveCount(), before);

    // A click never linked leaves the list alone.
    LinkClick(10, 4, 1);
    // This click was not linked, so deleting it must not disturb the list's ends or its one
    // member. release() hands over ownership so that delete can be called directly.
    delete MakeClick(20, 4, 2).release();
    EXPECT_EQ(ListNumbers(), (std::vector<int>{1}));
}

// The second argument limits the search to the visible range and the third gives the click to
// start from. Numbers 4, 6 and 7 are left out so that a search can also meet a gap.
TEST(ClickList, Find)
{
    TempClickFile file;
    std::map<int, OldClick*> c;
    for (int i : {1, 2, 3, 5, 8})
        c[i] = LinkClick(static_cast<std::uint32_t>(100 * i), 4, i);
    EXPECT_EQ(OldClick::Find(5, false), c[5]);
    EXPECT_EQ(OldClick::Find(4, false), nullptr);
    EXPECT_EQ(OldClick::Find(2, false, c[3]), nullptr);   // only towards newer clicks
    OldClick::SetVisibleRange(c[2], c[3]);
    EXPECT_EQ(OldClick::Find(1, true), nullptr);   // before the range
    EXPECT_EQ(OldClick::Find(3, true), c[3]);
    EXPECT_EQ(OldClick::Find(8, true), nullptr);   // gives up past the range's last click
    EXPECT_EQ(OldClick::Find(8, false), c[8]);
    // The visible range is global, so it is cleared before the clicks it points to go away.
    OldClick::SetVisibleRange(nullptr, nullptr);
}

// The sample given is included: 200 writes and deletes the click that starts at 200. With 50 no
// click is old enough and the list stays whole.
TEST(ClickList, FlushBeforeWritesAndDeletesTheOldest)
{
    TempClickFile file;
    LinkClick(100, 4, 1);
    LinkClick(200, 4, 2);
    LinkClick(300, 4, 3);
    OldClick::FlushBefore(50);
    EXPECT_EQ(ListNumbers(), (std::vector<int>{1, 2, 3}));
    std::uint64_t empty = file.bytes().size();
    EXPECT_TRUE(OldClick::FlushBefore(200));
    EXPECT_EQ(ListNumbers(), (std::vector<int>{3}));
    // Two records of a 36-byte header and four frames of 4 bytes, 104 bytes together.
    EXPECT_EQ(file.bytes().size(), empty + 2 * (36 + 16));
    EXPECT_EQ(g_FileClickCount, 2u);
}

// The length is a power of two with room for the click and for three times the largest delay, at
// most 32768. With 100 frames and 2 ms at 44100 Hz the delay part is 3 x trunc(88.2 + 1) = 267,
// which is over 256 and so gives 512. The sign of the delay does not matter.
TEST(ClickList, FftLength)
{
    AnalysisParams saved = g_OfflineAnalysisParams;
    InputWaveFormat format = g_InputWaveFormat;
    struct Case {
        std::uint16_t n;
        std::uint32_t rate;
        float delayMs;
        int length, log2;
    } cases[] = {
        {100, 44100, 2.0f, 512, 9},
        {10, 44100, 0.0f, 16, 4},
        {20000, 44100, 2.0f, 32768, 15},
        {40000, 44100, 2.0f, 32768, 15},
        {16, 44100, -1.0f, 256, 8},         // 3 x trunc(44.1 + 1) = 135
        {10, 500000, 200.0f, 32768, 15},    // a very long delay
    };
    for (const Case& c : cases) {
        g_InputWaveFormat.samplesPerSec = c.rate;
        g_OfflineAnalysisParams.maxDelayMs = c.delayMs;
        // This click is not linked into the list, so the test deletes it itself.
        OldClick* click = OldClick::OldClickFromFile(0);
        click->HeaderSet(1).Samples = c.n;
        int log2 = 0;
        EXPECT_EQ(click->FftLength(&log2), c.length) << c.n;
        EXPECT_EQ(log2, c.log2) << c.n;
        delete click;
    }
    g_OfflineAnalysisParams = saved;
    g_InputWaveFormat = format;
}

TEST(OldClick, SettersChangeAndMarkTheirSets)
{
    ModeAndStorage database(1, 2);   // current set 2
    // A click made from a file offset starts with both marks clear, so any mark seen afterwards
    // comes from the setter under test. Reusing one click would carry marks from case to case.
    auto fresh = [] {
        auto click = std::unique_ptr<OldClick>(OldClick::OldClickFromFile(40));
        return click;
    };
    struct Case {
        const char* name;
        void (*change)(OldClick&);
        // The sets that must be marked afterwards. The check covers both sets, so a mark too many
        // fails as well.
        std::uint32_t marked;
    } cases[] = {
        {"delay", [](OldClick& c) { double r = 0.5; c.SetDelay(3, 0.5f, r); }, ModifiedSet1 | ModifiedSet2},
        {"amplitude", [](OldClick& c) { c.SetAmplitude(2.5f); }, ModifiedSet1 | ModifiedSet2},
        {"type", [](OldClick& c) { c.SetType(4); }, ModifiedSet1 | ModifiedSet2},
        {"ipi", [](OldClick& c) { c.SetIpi(12); }, ModifiedSet1 | ModifiedSet2},
        {"flag", [](OldClick& c) { c.SetFlag(ClickFlagSlow, true); }, ModifiedSet2},
        {"link", [](OldClick& c) { c.SetLink(9); }, ModifiedSet2},
        {"mark", [](OldClick& c) { c.SetMark(1); }, ModifiedSet2},
        {"event info set 1", [](OldClick& c) { c.SetEventInfo(1, 3, 30); }, ModifiedSet1},
    };
    for (const Case& c : cases) {
        auto click = fresh();
        c.change(*click);
        EXPECT_EQ(click->IsModified(ModifiedSet1), (c.marked & ModifiedSet1) != 0) << c.name;
        EXPECT_EQ(click->IsModified(ModifiedSet2), (c.marked & ModifiedSet2) != 0) << c.name;
    }

    auto click = fresh();
    double correlation = 1.5;
    click->SetDelay(-7, 0.25f, correlation);
    // The correlation is passed by reference and comes back clamped.
    EXPECT_EQ(correlation, 1.0);
    for (int set : {1, 2}) {
        EXPECT_EQ(click->HeaderSet(set).Delay, -7);
        // The fraction is stored in steps of 1/127 and cut off: 0.25 x 127 = 31.75 becomes 31.
        EXPECT_EQ(click->HeaderSet(set).DelayFraction, 31);
        EXPECT_EQ(click->HeaderSet(set).AngleCorrelation, 32767);
    }
    click->SetIpi(12);
    EXPECT_EQ(click->HeaderSet(2).IPI, 12);
    // SetIpi marks both sets but writes the value only into the current one.
    EXPECT_EQ(click->HeaderSet(1).IPI, 0);
    click->SetEcho(true);
    click->SetFlag(ClickFlagCreak, true);
    EXPECT_TRUE(click->TestFlag(ClickFlagEcho));
    click->SetFlag(ClickFlagEcho, false);
    // Taking away the echo flag must leave the creak flag as it was.
    EXPECT_EQ(click->HeaderSet(2).Flags, ClickFlagCreak);

    click->SetLink(0x8005);
    click->SetEventInfo(2, 17, 30);   // colour capped at 24
    EXPECT_EQ(click->HeaderSet(2).EventId, 17);
    EXPECT_EQ(click->HeaderSet(2).EventColour, 24);
    EXPECT_EQ(click->EventType(), 24);
    // SetLink stores its value in Coda, and giving the click an event leaves it there.
    EXPECT_EQ(click->HeaderSet(2).Coda, 0x8005);
    click->SetEventInfo(2, 0, 0);     // no event: the link goes too
    EXPECT_EQ(click->HeaderSet(2).Coda, 0);
}

namespace {

// Events as the identification subsystem would keep them.
class FakeEvents : public OldClickServices {
public:
    // Calls are kept as text in the order they arrive, so one comparison checks which calls came,
    // for which event and in what order.
    std::vector<std::string> calls;
    void ClickDeleted(OldClick*) override { calls.push_back("deleted"); }
    // Notes whether samples were loaded at the moment of the call, which cannot be seen
    // afterwards.
    void ShowClickWave(OldClick* c) override { calls.push_back(c->HasWave() ? "wave" : "wave without samples"); }
    void ShowPowerSpectrum(OldClick*) override { calls.push_back("power"); }
    void AddClickToEvent(TOfflineEvent* e, OldClick*) override { calls.push_back("add " + Name(e)); }
    void RemoveClickFromEvent(TOfflineEvent* e, OldClick*) override { calls.push_back("remove " + Name(e)); }
    OfflineEventIdentity EventIdentity(const TOfflineEvent* e) override
    {
        // The event number is the low byte of the made-up pointer and the colour is fixed at 5.
        // This call is not recorded, since it only asks for data.
        return {static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(e) & 0xFF), 5};
    }
    void FlushDatabase() override { calls.push_back("flush"); }
    void UpdateTrackedClick(const ClickHeader& h) override { calls.push_back("tracked " + std::to_string(h.EventId)); }
    static std::string Name(const TOfflineEvent* e) { return std::to_string(reinterpret_cast<std::uintptr_t>(e) & 0xFF); }
};

// Makes a pointer whose low byte is the id, so ids must stay below 256. It must not be
// dereferenced, as there is no object behind it.
TOfflineEvent* Event(std::uintptr_t id)
{
    return reinterpret_cast<TOfflineEvent*>(0x1000 + id);   // only compared and named, never used
}

} // namespace

TEST(OldClick, Events)
{
    TempClickFile file;
    auto events = std::make_shared<FakeEvents>();
    auto previous = installOldClickServices(events);
    {
        ModeAndStorage clickFileStorage(1, 1);
        OldClick* click = LinkClick(100, 4, 1);
        // Clears the marks of the new click, so that the later check on set 2 shows only what
        // SetEvent did.
        click->SetModified(ModifiedSet1 | ModifiedSet2, false);
        click->SetMark(1);   // tracked by hand

        click->SetEvent(1, Event(7));
        EXPECT_EQ(click->GetEvent(0), Event(7));
        EXPECT_EQ(click->HeaderSet(1).EventId, 7);
        EXPECT_EQ(click->HeaderSet(1).EventColour, 5);
        click->SetEvent(1, Event(7));   // already there: nothing happens
        // Moving to another event first removes the click from the old one: the list records
        // remove 7, add 9 and tracked 9.
        click->SetEvent(1, Event(9));
        click->ClearEvent();
        EXPECT_EQ(click->GetEvent(1), nullptr);
        EXPECT_EQ(click->HeaderSet(1).EventId, 0);

        // Read from the database: the status is kept and set 2 stays clean.
        click->SetEvent(2, Event(11), 3u);
        EXPECT_EQ(click->GetEvent(2), Event(11));
        EXPECT_EQ(click->DbStatus(), 3u);
        EXPECT_EQ(click->HeaderSet(2).EventId, 11);
        EXPECT_FALSE(click->IsModified(ModifiedSet2));
        // The mark makes the database copy count as unwritten, so the delete below asks for a
        // flush before it reports the click as deleted.
        OldClick::MarkDbEventsModified();
        EXPECT_TRUE(click->IsModified(ModifiedSet2));
        delete click;
    }
    // Only set 1 is tracked (marked in click-file storage), so the database link updates no map entry.
    EXPECT_EQ(events->calls, (std::vector<std::string>{"add 7", "tracked 7", "remove 7", "add 9", "tracked 9",
                                                      "remove 9", "tracked 0", "flush", "deleted"}));
    installOldClickServices(previous);
}

// Clicks leave memory (FlushBefore up to a sample, DeleteAll) only once the
// event database has been asked to write what waits for them: a database
// label, or a row, whose database copy changed since it was written.
TEST(ClickList, WhatTheDatabaseWaitsForIsWrittenBeforeTheClicksGo)
{
    TempClickFile file;
    auto events = std::make_shared<FakeEvents>();
    auto previous = installOldClickServices(events);
    ModeAndStorage databaseStorage(1, 2);
    const struct {
        const char* name;
        void (*state)(OldClick&);   // of the click at sample 200
        // The clicks start at 100, 200 and 300. Up to 200 lets two go, 150 only the first, and 0
        // stands for all three. With 150 the changed click stays, so no flush is expected.
        std::uint32_t upTo;         // FlushBefore's sample; 0: DeleteAll
        std::vector<std::string> calls;
    } cases[] = {
        {"a label not yet written, let go", [](OldClick& c) { c.SetEvent(2, Event(3)); }, 200,
         {"flush", "deleted", "deleted"}},
        {"a label not yet written, kept", [](OldClick& c) { c.SetEvent(2, Event(3)); }, 150, {"deleted"}},
        {"a label not yet written, all let go", [](OldClick& c) { c.SetEvent(2, Event(3)); }, 0,
         {"flush", "deleted", "deleted", "deleted"}},
        {"a row whose label was taken away",
         [](OldClick& c) {
             // The status 5 stands for a row already in the database. Once the label is cleared,
             // that row still has to be updated, so a flush must come before the deletes.
             c.SetEvent(2, Event(3), 5u);
             c.ClearEvent();
         },
         200, {"flush", "deleted", "deleted"}},
        {"a label written", [](OldClick& c) { c.SetEvent(2, Event(3), 5u); }, 200, {"deleted", "deleted"}},
        {"a changed copy without a label or a row", [](OldClick& c) { c.SetType(4); }, 200, {"deleted", "deleted"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::uint32_t start : {100u, 200u, 300u}) {
            OldClick* click = LinkClick(start, 4, static_cast<std::int32_t>(start / 100));
            click->HeaderSet(2) = click->HeaderSet(1).WithoutLabels();   // the database's copy
            // Setting up the database copy must not count as a change, or every case would start
            // with something to write.
            click->SetModified(ModifiedSet2, false);
        }
        // The click numbers are the start samples divided by 100, so number 2 is the one at sample
        // 200.
        c.state(*OldClick::Find(2, false));
        // Drops what the state change itself reported, such as add 3, leaving only the calls made
        // while letting clicks go.
        events->calls.clear();
        if (c.upTo == 0)
            OldClick::DeleteAll();
        else
            OldClick::FlushBefore(c.upTo);
        EXPECT_EQ(events->calls, c.calls);
        // Clicks may remain after the 150 and 200 cases. Their marks are cleared so that emptying
        // the list for the next case leaves nothing waiting for the database.
        for (OldClick* click = OldClick::Oldest(); click; click = click->Newer())
            click->SetModified(ModifiedSet2, false);
        OldClick::DeleteAll();
    }
    installOldClickServices(previous);
}

// The click's samples are in the file but not in memory. Show must load them before the wave view
// is called, and free them again by the time it returns.
TEST(OldClick, ShowLoadsTheWaveOnlyForTheWhile)
{
    TempClickFile file;
    auto events = std::make_shared<FakeEvents>();
    auto previous = installOldClickServices(events);
    OldClick* click = LinkClick(100, 4, 1);
    ASSERT_TRUE(click->AppendToFile());
    click->FreeWave();
    click->Show(true);
    EXPECT_FALSE(click->HasWave());
    EXPECT_EQ(events->calls, (std::vector<std::string>{"wave", "power"}));
    installOldClickServices(previous);
}
