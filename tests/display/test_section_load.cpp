// Loading a section of a click file into the bearing/time display: the first
// click after the load start, header sets 1 and 2, channel groups, a broken
// section start, cut files, re-processing of clicks stored unprocessed, the
// seek index, a damaged file left as it was, the visible range and the
// detection mode that loads nothing.
#include "ClickFileFixture.h"
#include "DisplayTestSupport.h"
#include "display/BearingTimeDisplay.h"
#include "model/ChannelGroup.h"
#include "model/ClickFileRecords.h"
#include "model/ClickFileScan.h"
#include "model/ClickFileStream.h"
#include "model/ClickList.h"
#include "model/NoiseThing.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SettingsRecord.h"
#include "acquisition/DetectionCommand.h"
#include "platform/core/Seams.h"

#include <cstring>
#include <functional>
#include <vector>

namespace {

using disptest::DisplayTest;
using disptest::Bytes;
using disptest::FileBytes;

constexpr std::uint16_t kFrames = 32;

using disptest::Value;

// A click record's header as the detector stores it.
ClickHeader ClickAt(std::uint32_t sample, std::uint16_t eventId = 0, std::uint8_t colour = 0,
                    std::uint8_t channels = 3, std::uint16_t flags = 0)
{
    ClickHeader header;
    header.StartSample = sample;
    header.Samples = kFrames;
    header.EventId = eventId;
    header.EventColour = colour;
    header.Channels = channels;
    header.Flags = flags;
    header.Coda = 0x8001;
    header.Tracked = 1;
    header.Delay = 5;
    return header;
}

class SectionLoadTest : public DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        g_FileOptionParams = FileOptionParams{};
        g_FileLocked = false;
        fixture_ = std::make_unique<disptest::ClickFileFixture>(home_ / "load.clk");
        file_ = &fixture_->file();
    }
    void TearDown() override
    {
        plat::installApplicationMode(nullptr);
        display_.reset();
        OldClick::DeleteAll();
        NoiseThing::DeleteAll();
        fixture_.reset();
        DisplayTest::TearDown();
    }

    void Section(std::uint32_t duration) { fixture_->Section(duration); }
    std::uint64_t Click(const ClickHeader& header) { return fixture_->Click(header); }
    std::uint64_t Click(const ClickHeader& header, const std::vector<std::int16_t>& wave)
    {
        return fixture_->Click(header, wave);
    }
    // Scans the file and makes the given section current, with a display.
    void Open(std::uint32_t sectionNumber = 1)
    {
        fixture_->Open(sectionNumber);
        display_ = std::make_unique<BearingTimeDisplay>();
        answers_->clear();
    }
    void Load(std::int64_t start = 0) { display_->LoadSectionClicks(start, g_CurrentSection->duration); }

    static std::vector<std::uint32_t> LoadedSamples()
    {
        std::vector<std::uint32_t> samples;
        for (OldClick* click = OldClick::Oldest(); click; click = click->Newer())
            samples.push_back(click->Header().StartSample);
        return samples;
    }
    static std::vector<int> Groups()
    {
        std::vector<int> groups;
        for (int i = 0; i < g_ChannelGroups.Count(); ++i)
            groups.push_back(g_ChannelGroups.Get(i));
        return groups;
    }

    std::unique_ptr<disptest::ClickFileFixture> fixture_;
    ClickFileStream* file_ = nullptr;
    std::unique_ptr<BearingTimeDisplay> display_;
};

TEST_F(SectionLoadTest, LoadsTheSectionsClicksAfterTheStartWithBothHeaderSets)
{
    Section(441000);
    Click(ClickAt(0, 4, 4));            // at the load start: not loaded
    Click(ClickAt(100, 0, 7, 0));       // event from the type byte, group 0 taken as 3
    AppendNoiseRecord(*file_, [] { ClickHeader h; h.Kind = 3; h.StartSample = 150; h.SetNoiseLevel(20.0f); return h; }());
    GPSINFO fix{};
    AppendGpsRecord(*file_, fix);
    Click(ClickAt(200, 2, 2, 5));
    Section(441000);
    Click(ClickAt(300, 9, 9));
    Open(1);

    for (const bool suppressed : {false, true}) {
        SCOPED_TRACE(suppressed);
        g_FileOptionParams.noChannelGrouping = suppressed ? 1 : 0;
        Load();
        EXPECT_EQ(LoadedSamples(), (std::vector<std::uint32_t>{100, 200}));
        EXPECT_EQ(display_->ClickCount(), 2);
        EXPECT_EQ(Groups(), suppressed ? std::vector<int>{} : (std::vector<int>{3, 5}));
        ASSERT_NE(NoiseThing::First(), nullptr);
        EXPECT_EQ(NoiseThing::First(), NoiseThing::Last());
        EXPECT_TRUE(answers_->shown().empty());

        OldClick* first = OldClick::Oldest();
        const ClickHeader set1 = first->HeaderSet(1);
        EXPECT_EQ(Value(set1.EventId), 7);
        EXPECT_EQ(Value(set1.EventColour), 7);
        EXPECT_EQ(Value(set1.Flags), 0);
        EXPECT_EQ(Value(set1.Coda), 0x8001);
        EXPECT_EQ(Value(set1.Tracked), 1);
        EXPECT_EQ(Value(set1.Channels), 3);
        const ClickHeader set2 = first->HeaderSet(2);
        EXPECT_EQ(Value(set2.EventId), 0);
        EXPECT_EQ(Value(set2.EventColour), 0);
        EXPECT_EQ(Value(set2.Flags), 0);
        EXPECT_EQ(Value(set2.Coda), 0);
        EXPECT_EQ(Value(set2.Tracked), 0);
        EXPECT_EQ(Value(set2.StartSample), 100u);
        EXPECT_EQ(Value(set2.Delay), 5);
        EXPECT_EQ(first->Number(), 1);
        EXPECT_EQ(first->Newer()->Number(), 2);
    }
}

TEST_F(SectionLoadTest, UpdateDisplayLoadsTheCurrentSectionOnceWithItsEvents)
{
    Section(441000);
    Click(ClickAt(100, 1, 1));
    Section(441000);
    Click(ClickAt(200, 3, 3));
    Click(ClickAt(300, 3, 3));
    Open(1);
    display_->UpdateDisplay(2);
    EXPECT_EQ(display_->LoadedSection(), 1);
    EXPECT_EQ(LoadedSamples(), std::vector<std::uint32_t>{100});

    g_CurrentSection = FindSection(2);
    display_->UpdateDisplay(2);
    EXPECT_EQ(display_->LoadedSection(), 2);
    EXPECT_EQ(LoadedSamples(), (std::vector<std::uint32_t>{200, 300}));
    ASSERT_NE(OldClick::Oldest()->GetEvent(1), nullptr);
    EXPECT_EQ(OldClick::Oldest()->GetEvent(1), OldClick::Newest()->GetEvent(1));

    // The same section again: the clicks in memory stay as they are.
    OldClick* kept = OldClick::Oldest();
    display_->UpdateDisplay(1);
    EXPECT_EQ(OldClick::Oldest(), kept);
}

TEST_F(SectionLoadTest, SectionOffsetAtAClickLoadsNothingAndSays)
{
    Section(441000);
    const std::uint64_t click = Click(ClickAt(100));
    Open(1);
    Load();
    ASSERT_EQ(display_->ClickCount(), 1);
    g_CurrentSection->fileOffset = click;
    Load();
    EXPECT_EQ(OldClick::Oldest(), nullptr);
    const auto shown = answers_->shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "No sensible start to file section !");
    EXPECT_EQ(shown[0].caption, "Error");
}

// A file cut before the first click to load gives nothing; one cut while
// loading keeps the clicks read in full.
TEST_F(SectionLoadTest, CutFiles)
{
    struct Case {
        const char* what;
        std::int64_t loadStart;
        int cutInRecord;    // index among the clicks 100, 200, 300, 400
        std::size_t cutAt;  // bytes of that record kept
        std::vector<std::uint32_t> loaded;
    };
    const Case cases[] = {
        {"first pass, payload of a click before the start", 250, 1, 40, {}},
        {"second pass, inside a header", 0, 2, 20, {100, 200}},
        {"second pass, inside a payload", 0, 2, 40, {100, 200, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeleteAllSections();
        OldClick::DeleteAll();
        file_->truncate(sizeof(ClickFileHeader));
        file_->seek(0, BinaryFile::Origin::End);
        Section(441000);
        std::vector<std::uint64_t> offsets;
        for (std::uint32_t sample : {100u, 200u, 300u, 400u})
            offsets.push_back(Click(ClickAt(sample)));
        Open(1);
        file_->truncate(static_cast<std::int64_t>(offsets[static_cast<std::size_t>(c.cutInRecord)] + c.cutAt));
        Load(c.loadStart);
        EXPECT_EQ(LoadedSamples(), c.loaded);
        EXPECT_TRUE(answers_->shown().empty());
        display_.reset();
    }
}

TEST_F(SectionLoadTest, UnprocessedClicksAreProcessedOnceAndSaved)
{
    Section(441000);
    std::vector<std::uint64_t> offsets;
    for (std::uint32_t i = 0; i < 12; ++i)
        offsets.push_back(Click(ClickAt(1000 + i * 500, 0, 0, 3, i < 10 ? ClickFlagUnprocessed : 0)));
    Open(1);
    g_FastStore = 1;
    Load();
    EXPECT_EQ(display_->UnprocessedReprocessed(), 10);
    EXPECT_EQ(g_FastStore.load(), 0);
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        ClickHeader stored;
        ASSERT_TRUE(ReadRecordHeader(*file_, offsets[i], stored));
        EXPECT_EQ(Value(stored.Flags & ClickFlagUnprocessed), 0) << i;
    }
    for (OldClick* click = OldClick::Oldest(); click; click = click->Newer())
        EXPECT_FALSE(click->IsModified(ModifiedSet1));
    Load();
    EXPECT_EQ(display_->UnprocessedReprocessed(), 0);
    EXPECT_EQ(display_->ClickCount(), 12);
}

// A load from the middle of a long section starts at the seek entry before
// the start less one longest interval: a broken record before that entry is
// never read.
TEST_F(SectionLoadTest, LoadFromTheMiddleStartsAtTheSeekIndex)
{
    Section(2000000);
    std::vector<std::uint64_t> offsets;
    for (std::uint32_t i = 1; i <= 1001; ++i)
        offsets.push_back(Click(ClickAt(i * 1000)));
    Open(1);
    ClickHeader broken = ClickAt(10000);
    broken.Kind = 1;
    ASSERT_TRUE(RewriteRecordHeader(*file_, offsets[9], broken));
    g_DisplayParams.maxIci = 0.01f;
    Load(600000);
    ASSERT_EQ(display_->ClickCount(), 401);
    EXPECT_EQ(Value(OldClick::Oldest()->Header().StartSample), 601000u);
    // From the start the load reads up to the broken record, which it takes for the next section.
    Load(0);
    EXPECT_EQ(display_->ClickCount(), 9);
}

// A settings record pasted over the middle of a click runs over the records
// after it. Opening the damaged file and showing each of its sections never
// writes outside the records the scan accepted: what the scan stopped at is
// never taken for clicks, re-measured and written back. Where the scan
// stopped at the first damaged record the file stays byte for byte as it
// was. Every placement of the paste over one click record is tried.
TEST_F(SectionLoadTest, ShowingADamagedFileWritesOnlyIntoRecordsTheScanAccepted)
{
    Section(441000);
    std::vector<std::uint64_t> offsets;
    for (std::uint32_t i = 0; i < 40; ++i)
        offsets.push_back(Click(ClickAt(1000 + i * 500, static_cast<std::uint16_t>(i % 3), static_cast<std::uint8_t>(i % 3))));
    Section(441000);
    for (std::uint32_t i = 0; i < 5; ++i)
        Click(ClickAt(1000 + i * 500));
    const Bytes good = FileBytes(home_ / "load.clk");
    const std::vector<unsigned char> pasted = BuildSettingsRecord(disptest::ClickFileFixture::kSectionMask);
    const std::uint64_t recordBytes = offsets[4] - offsets[3];
    ASSERT_LT(offsets[3] + recordBytes / 2 + recordBytes + pasted.size(), good.size());

    int stoppedAtTheDamage = 0;
    for (std::uint64_t at = offsets[3] + recordBytes / 2; at < offsets[4] + recordBytes / 2; ++at) {
        SCOPED_TRACE(at - offsets[3]);
        Bytes damaged = good;
        std::copy(pasted.begin(), pasted.end(), damaged.begin() + static_cast<std::ptrdiff_t>(at));
        ASSERT_TRUE(file_->truncate(0));
        ASSERT_TRUE(file_->writeAt(0, damaged.data(), damaged.size()));
        Open(1);
        for (SectionPoint* section = FirstSection(); section; section = SectionNext(section)) {
            g_CurrentSection = section;
            display_->UpdateDisplay(2);
        }
        display_.reset();
        OldClick::DeleteAll();

        const Bytes after = FileBytes(home_ / "load.clk");
        ASSERT_EQ(after.size(), damaged.size());
        for (std::size_t i = 0; i < after.size(); ++i)
            if (after[i] != damaged[i]) {
                EXPECT_TRUE(file_->holdsAcceptedBytes(i, 1)) << "byte " << i;
            }
        if (!file_->holdsAcceptedBytes(offsets[4], sizeof(ClickHeader))) {
            ++stoppedAtTheDamage;
            EXPECT_EQ(after, damaged);
        }
    }
    EXPECT_GT(stoppedAtTheDamage, 0);
}

// Damaged copies of a good file (lengths corrupted, bytes spliced out or in,
// flag words damaged), each opened, every section shown and the file closed
// as the program closes it: the file stays byte for byte as it was, also
// where the damage makes a run of waveform bytes read as a click stored
// unprocessed, which would otherwise be measured and written back over the
// samples of a real click.
TEST_F(SectionLoadTest, OpeningADamagedFileNeverWritesIntoIt)
{
    // A waveform holding, from its fourth frame on, the bytes of a click
    // header stored unprocessed: harmless where the record is read whole.
    ClickHeader lookalike = ClickAt(9000, 0, 0, 3, ClickFlagUnprocessed);
    lookalike.Samples = 4;
    lookalike.Peak0 = lookalike.Peak1 = 100;
    std::vector<std::int16_t> wave(2u * kFrames, 40);
    std::memcpy(wave.data() + 8, &lookalike, sizeof lookalike);

    Section(441000);
    std::vector<std::uint64_t> offsets;
    for (std::uint32_t i = 0; i < 12; ++i)
        offsets.push_back(Click(ClickAt(1000 + i * 500, static_cast<std::uint16_t>(i % 2), static_cast<std::uint8_t>(i % 2)), wave));
    Section(441000);
    for (std::uint32_t i = 0; i < 4; ++i)
        Click(ClickAt(1000 + i * 500), wave);
    const Bytes good = FileBytes(home_ / "load.clk");
    const std::size_t header = sizeof(ClickHeader);
    const std::size_t lookalikeAt = 8 * sizeof(std::int16_t);

    const auto setU16 = [](Bytes& bytes, std::uint64_t at, std::uint16_t value) {
        std::memcpy(bytes.data() + at, &value, sizeof value);
    };
    const struct {
        const char* what;
        std::function<void(Bytes&)> damage;
    } cases[] = {
        {"a length cut to land on the look-alike",
         [&](Bytes& b) { setU16(b, offsets[3] + 6, static_cast<std::uint16_t>(lookalikeAt / 4)); }},
        {"a length one frame longer", [&](Bytes& b) { setU16(b, offsets[5] + 6, kFrames + 1); }},
        {"a length far too long", [&](Bytes& b) { setU16(b, offsets[5] + 6, 0x7FFF); }},
        {"a splice into the look-alike",
         [&](Bytes& b) {
             b.erase(b.begin() + static_cast<std::ptrdiff_t>(offsets[6]),
                     b.begin() + static_cast<std::ptrdiff_t>(offsets[6] + header + lookalikeAt));
         }},
        {"a splice of half a record",
         [&](Bytes& b) {
             b.erase(b.begin() + static_cast<std::ptrdiff_t>(offsets[7] + 10),
                     b.begin() + static_cast<std::ptrdiff_t>(offsets[8] + 20));
         }},
        {"a record pasted in twice",
         [&](Bytes& b) {
             const Bytes record(b.begin() + static_cast<std::ptrdiff_t>(offsets[2]),
                                b.begin() + static_cast<std::ptrdiff_t>(offsets[2] + header + 30));
             b.insert(b.begin() + static_cast<std::ptrdiff_t>(offsets[4]), record.begin(), record.end());
         }},
        {"a flag word with the unprocessed bit and an undefined one",
         [&](Bytes& b) { setU16(b, offsets[9] + 22, ClickFlagUnprocessed | 0x0100); }},
        {"a flag word with undefined bits", [&](Bytes& b) { setU16(b, offsets[9] + 22, 0x8000); }},
        {"an event colour out of range with the unprocessed bit",
         [&](Bytes& b) {
             setU16(b, offsets[10] + 22, ClickFlagUnprocessed);
             b[offsets[10] + 20] = 200;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes damaged = good;
        c.damage(damaged);
        ASSERT_TRUE(file_->truncate(0));
        ASSERT_TRUE(file_->writeAt(0, damaged.data(), damaged.size()));
        Open(1);
        for (SectionPoint* section = FirstSection(); section; section = SectionNext(section)) {
            g_CurrentSection = section;
            display_->UpdateDisplay(2);
        }
        // What closing the file writes.
        EXPECT_TRUE(OldClick::SaveAllHeaders().value);
        display_.reset();
        OldClick::DeleteAll();
        EXPECT_TRUE(FileBytes(home_ / "load.clk") == damaged);
    }
}

TEST_F(SectionLoadTest, NothingLoadsWhileDetecting)
{
    Section(441000);
    Click(ClickAt(100));
    Open(1);
    AddClick(5000, 90);
    plat::installApplicationMode([] { return 2; });
    Load();
    EXPECT_EQ(LoadedSamples(), std::vector<std::uint32_t>{5000});
    plat::installApplicationMode(nullptr);
    Load();
    EXPECT_EQ(LoadedSamples(), std::vector<std::uint32_t>{100});
}

TEST_F(SectionLoadTest, VisibleRangeReachesOneSecondPastTheWindow)
{
    const std::uint32_t second = 44100;
    struct Case {
        const char* what;
        std::vector<std::uint32_t> clicks;
        float startTime;
        int firstIndex, lastIndex;   // -1: none
    };
    const Case cases[] = {
        {"20 s window from 0 ends at 21 s", {0, 10 * second, 21 * second, 21 * second + 1}, 0.0f, 0, 2},
        {"clicks only before the window", {1 * second, 2 * second}, 10.0f, -1, 1},
        {"from 5 s", {1 * second, 5 * second, 26 * second, 27 * second}, 5.0f, 1, 2},
        {"no clicks", {}, 0.0f, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OldClick::DeleteAll();
        std::vector<OldClick*> clicks;
        for (std::uint32_t sample : c.clicks)
            clicks.push_back(AddClick(sample, 90));
        g_DisplayParams.startTime = c.startTime;
        BearingTimeDisplay display;
        display.FindVisibleRange();
        const auto at = [&](int i) { return i < 0 ? nullptr : clicks[static_cast<std::size_t>(i)]; };
        EXPECT_EQ(TheClickList().firstVisible, at(c.firstIndex));
        EXPECT_EQ(TheClickList().lastVisible, at(c.lastIndex));
    }
}

} // namespace
