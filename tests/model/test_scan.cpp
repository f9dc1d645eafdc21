// The scan of a click file: sections, seek index, GPS fixes, tracked clicks,
// crash repair, cut and unknown records and what the stream trusts after
// them, records before the first section.
#include "test_scan_support.h"

#include "model/ClickFileRecords.h"
#include "model/ClickFileScan.h"
#include "model/ClickPoint.h"
#include "platform/core/Clock.h"
#include "platform/core/Seams.h"
#include "tests/support/SteppingClock.h"

#include <cstring>

using namespace scan_test;

namespace {

constexpr const char* kRepairText = "Invalid section duration - probably caused by a crash. Will Repair automatically";

std::vector<std::uint64_t> SeekOffsets(const SectionPoint* section)
{
    std::vector<std::uint64_t> offsets;
    for (ClickPoint* p = section->firstClickPoint; p; p = ClickPoint::Next(p))
        offsets.push_back(p->fileOffset);
    return offsets;
}

} // namespace

TEST_F(ScanTest, OneSectionOfThousandAndOneClicksWithGpsAndNoise)
{
    ClickFileBuilder file;
    file.section(480000);
    for (std::uint32_t i = 0; i < 1001; ++i)
        file.click(100 + i * 40, 1);
    file.gps(Fix(4807.038f, 'N', 1131.0f, 'E', 123519)).noise(5000);
    Open(file.bytes());

    ASSERT_TRUE(AnalyseClickFile(plat::boxesOver(0), true));
    ASSERT_EQ(SectionCount(), 1u);
    SectionPoint* section = FirstSection();
    EXPECT_EQ(section->number, 1u);
    EXPECT_EQ(section->fileOffset, 18u);
    EXPECT_EQ(section->clicks, 1001u);
    EXPECT_EQ(section->duration, 480000u);
    EXPECT_EQ(g_FileClickCount, 1001u);
    // Seek entries at clicks 1, 501 and 1001 (records 1, 501, 1001 after the section start).
    const auto& records = file.records();
    EXPECT_EQ(SeekOffsets(section),
              (std::vector<std::uint64_t>{records[1].offset, records[501].offset, records[1001].offset}));
    EXPECT_EQ(section->firstClickPoint->startSample, 100u);
    ASSERT_NE(GPSTHING::First(), nullptr);
    EXPECT_EQ(GPSTHING::First(), GPSTHING::Last());
    EXPECT_EQ(section->firstFix, GPSTHING::First());
    EXPECT_EQ(GPSTHING::First()->section, section);
    EXPECT_EQ(GPSTHING::First()->seconds, 30);
    EXPECT_TRUE(shown().empty());
}

TEST_F(ScanTest, CrashedSectionGetsTheEndOfItsLastClick)
{
    for (bool interactive : {true, false}) {
        answers_->clear();
        ClickFileBuilder file;
        file.section(1000).click(10, 4).section(0).click(500, 8).click(900, 16).noise(950);
        Open(file.bytes());
        ASSERT_TRUE(AnalyseClickFile(plat::boxesOver(0), interactive));
        ASSERT_EQ(SectionCount(), 2u);
        EXPECT_EQ(FirstSection()->duration, 1000u);
        EXPECT_EQ(LastSection()->duration, 916u);
        EXPECT_EQ(LastSection()->number, 2u);
        const auto boxes = shown();
        ASSERT_EQ(boxes.size(), interactive ? 1u : 0u);
        if (interactive) {
            EXPECT_EQ(boxes[0].text, kRepairText);
            EXPECT_EQ(boxes[0].caption, "Warning");
        }
        // Only memory is repaired: the file is as it was.
        EXPECT_EQ(settings_test::readAll(file_->path()), file.bytes());
    }
}

// Cut anywhere, a file keeps every complete record and repairs its open
// section; a cut inside a record is told, with the bytes left unread.
TEST_F(ScanTest, FileCutAtEveryOffsetKeepsEveryCompleteRecord)
{
    ClickFileBuilder file;
    file.section(0).click(10, 2, 1).gps(Fix(5000.0f, 'N', 100.0f, 'W', 10)).click(40, 3).noise(60).click(90, 1);
    const Bytes whole = file.bytes();
    for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        Open(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut)));
        ASSERT_TRUE(AnalyseClickFile(plat::boxesOver(0), false));

        std::uint32_t sections = 0, clicks = 0, fixes = 0, duration = 0;
        std::size_t end = cut < 18 ? cut : 18;   // of the last complete record
        for (const Record& r : file.records()) {
            if (r.offset + r.size > cut)
                break;
            end = r.offset + r.size;
            sections += r.kind == 1;
            fixes += r.kind == 2;
            if (r.kind == 0) {
                ++clicks;
                duration = r.startSample + r.samples;
            }
        }
        ASSERT_EQ(SectionCount(), sections);
        EXPECT_EQ(g_FileClickCount, clicks);
        EXPECT_EQ(ClickCountOfList(), clicks);
        EXPECT_EQ(GPSTHING::First() != nullptr, fixes == 1);
        EXPECT_EQ(PlotThing::Count(), clicks >= 1 ? 1u : 0u);
        if (sections) {
            EXPECT_EQ(FirstSection()->duration, duration);
        }
        const auto boxes = shown();
        if (end == cut) {
            EXPECT_TRUE(boxes.empty());
        } else {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_NE(boxes[0].text.find("Reading stopped at byte " + std::to_string(end) + ": the rest of the file (" +
                                         std::to_string(cut - end)),
                      std::string::npos)
                << boxes[0].text;
        }
        answers_->clear();
    }
}

TEST_F(ScanTest, RecordsEndingTheScan)
{
    const std::uint8_t unknown[36] = {0, 0, 0, 0, 0, 0, 0, 0, 7};
    struct Case {
        const char* name;
        std::function<void(ClickFileBuilder&)> tail;
        bool cutLastByte;
        std::uint32_t clicks;
    } cases[] = {
        {"kind 7", [&](ClickFileBuilder& f) { f.add(7, unknown, sizeof unknown).click(300, 2); }, false, 2},
        {"kind 5 is skipped", [](ClickFileBuilder& f) { f.click(300, 2, 0, 5).click(400, 2); }, false, 3},
        {"last click cut short", [](ClickFileBuilder& f) { f.click(300, 2); }, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClickFileBuilder file;
        file.section(0).click(100, 2).click(200, 2);
        c.tail(file);
        Bytes bytes = file.bytes();
        if (c.cutLastByte)
            bytes.resize(bytes.size() - 1);
        Open(bytes);
        ASSERT_TRUE(AnalyseClickFile(plat::boxesOver(0), false));
        EXPECT_EQ(g_FileClickCount, c.clicks);
        EXPECT_EQ(FirstSection()->duration, c.clicks == 3 ? 402u : 202u);

        // The stream trusts the records the scan accepted and those appended
        // since, never the bytes between.
        const std::uint64_t stop = c.clicks == 3 ? bytes.size() : file.records()[3].offset;
        ClickHeader late;
        late.Samples = 2;
        const std::int16_t wave[4] = {};
        const auto appended = AppendClickRecord(*file_, late, wave);
        ASSERT_TRUE(appended.has_value());
        const std::uint64_t end = *appended + sizeof late + sizeof wave;
        EXPECT_TRUE(file_->holdsAcceptedBytes(0, stop));
        EXPECT_TRUE(file_->holdsAcceptedBytes(*appended, end - *appended));
        EXPECT_EQ(file_->holdsAcceptedBytes(stop - 1, end - stop + 1), stop == *appended);
        EXPECT_FALSE(file_->holdsAcceptedBytes(end, 1));
    }
}

TEST_F(ScanTest, HeaderOnlyAndEmptyFilesGiveNoSections)
{
    const Bytes header = ClickFileBuilder().bytes();
    for (std::ptrdiff_t size : {0, 10, 18}) {
        Open(Bytes(header.begin(), header.begin() + size));
        EXPECT_TRUE(AnalyseClickFile(plat::boxesOver(0), true));
        EXPECT_EQ(SectionCount(), 0u);
        EXPECT_EQ(g_FileClickCount, 0u);
    }
    g_ClickFile = nullptr;
    EXPECT_FALSE(AnalyseClickFile(plat::boxesOver(0), true));
}

// Clicks and fixes before the first section start belong to no section.
TEST_F(ScanTest, RecordsBeforeTheFirstSectionArePassedOver)
{
    ClickFileBuilder file;
    file.click(5, 2, 1).gps(Fix(5000.0f, 'N', 100.0f, 'W', 10)).section(100).click(50, 2);
    Open(file.bytes());
    ASSERT_TRUE(AnalyseClickFile(plat::boxesOver(0), false));
    ASSERT_EQ(SectionCount(), 1u);
    EXPECT_EQ(FirstSection()->clicks, 1u);
    EXPECT_EQ(g_FileClickCount, 1u);
    EXPECT_EQ(GPSTHING::First(), nullptr);
    EXPECT_EQ(PlotThing::Count(), 0u);
    EXPECT_EQ(SeekOffsets(FirstSection()), (std::vector<std::uint64_t>{file.records()[3].offset}));
}

TEST_F(ScanTest, OnlyTrackedOneMakesATrackedClick)
{
    ClickFileBuilder file;
    file.section(100).click(10, 1, 1).click(20, 1, 2).click(30, 1, 0).click(40, 1, 1);
    Open(file.bytes());
    ASSERT_TRUE(AnalyseClickFile(plat::boxesOver(0), false));
    ASSERT_EQ(PlotThing::Count(), 2u);
    const PlotThing* first = PlotThing::First();
    EXPECT_EQ(first->recordOffset, file.records()[1].offset);
    EXPECT_EQ(first->section, FirstSection());
    const std::uint32_t start = PlotThing::Next(first)->header.StartSample;
    EXPECT_EQ(start, 40u);

    // Updating and removing match by section and start sample.
    g_CurrentSection = FirstSection();
    ClickHeader changed = first->header;
    changed.EventId = 7;
    PlotThing::UpdateCurrent(changed);
    EXPECT_EQ(Value(PlotThing::First()->header.EventId), 7);
    PlotThing::Remove(changed, nullptr);
    EXPECT_EQ(PlotThing::Count(), 2u);
    PlotThing::Remove(changed, FirstSection());
    EXPECT_EQ(PlotThing::Count(), 1u);
}

// The scan notes the event number each click of a section carries, as the
// section loader reads it back (a file that kept only the colour byte has
// it as the number); clicks before the first section and noise records
// carry none.
TEST_F(ScanTest, TheScanNotesTheEventNumbersTheClicksCarry)
{
    // Each click has two frames of samples: a click without any is no record.
    const auto labelled = [](std::uint32_t start, std::uint16_t id, std::uint8_t colour) {
        ClickHeader header;
        header.StartSample = start;
        header.Samples = 2;
        header.EventId = id;
        header.EventColour = colour;
        Bytes record(sizeof header + 4u * header.Samples);
        std::memcpy(record.data(), &header, sizeof header);
        return record;
    };
    const Bytes clicks[] = {labelled(10, 9, 1), labelled(20, 3, 3), labelled(30, 0, 5), labelled(40, 0, 0),
                            labelled(50, 40, 16)};
    ClickFileBuilder file;
    file.add(0, clicks[0].data(), clicks[0].size()).section(100);
    for (std::size_t i = 1; i < std::size(clicks); ++i)
        file.add(0, clicks[i].data(), clicks[i].size());
    file.noise(60).section(100);
    Open(file.bytes());
    ASSERT_TRUE(AnalyseClickFile(plat::boxesOver(0), false));
    for (std::uint16_t number : {3, 5, 40})
        EXPECT_TRUE(file_->carriesEventNumber(number)) << number;
    for (std::uint16_t number : {0, 1, 9, 16, 0xFFFF})
        EXPECT_FALSE(file_->carriesEventNumber(number)) << number;
}

TEST_F(ScanTest, SectionsAreFoundByNumberAndTime)
{
    g_InputWaveFormat.samplesPerSec = 1000;
    const plat::SystemTime start{2010, 3, 5, 5, 12, 0, 0, 0};
    ClickFileBuilder file;
    file.section(10500, start).click(10, 1).section(5000, {2010, 3, 5, 5, 13, 0, 0, 0});
    Open(file.bytes());
    ASSERT_TRUE(AnalyseClickFile(plat::boxesOver(0), false));   // the section starts hold the rate of 1000 Hz

    EXPECT_EQ(FindSection(2), LastSection());
    EXPECT_EQ(FindSection(3), nullptr);
    EXPECT_EQ(FindSectionAtTime(start), FirstSection());
    EXPECT_EQ(FindSectionAtTime({2010, 3, 5, 5, 12, 0, 10, 0}), FirstSection());   // end: 10 whole seconds
    EXPECT_EQ(FindSectionAtTime({2010, 3, 5, 5, 12, 0, 11, 0}), nullptr);
    EXPECT_EQ(FindSectionAtTime({2010, 3, 5, 5, 13, 0, 2, 0}), LastSection());

    g_CurrentSection = FirstSection();
    delete FirstSection();
    EXPECT_EQ(g_CurrentSection, nullptr);
    EXPECT_EQ(SectionCount(), 1u);
    DeleteAllSections();
    EXPECT_EQ(SectionCount(), 0u);
    EXPECT_EQ(FirstSection(), nullptr);
}

namespace {

// A progress pop-up that notes what it was asked, and when.
class NotedProgress : public plat::ProgressSink {
public:
    void show(const std::string&, const std::string& text) override { shown.push_back(text); }
    void set(int percent) override { steps.push_back({plat::tickCount(), percent}); }
    void close() override { ++closed; }

    struct Step {
        std::uint32_t tick;
        int percent;
    };
    std::vector<std::string> shown;
    std::vector<Step> steps;
    int closed = 0;
};

} // namespace

// A scan walks its records far faster than a pop-up can show them: it asks
// for a step at most every 100 ms.
TEST_F(ScanTest, ProgressIsShownAtMostEveryTenthOfASecond)
{
    ClickFileBuilder file;
    file.section(0);
    for (std::uint32_t i = 0; i < 100'000; ++i)
        file.click(100 + i * 10, 1);
    Open(file.bytes());
    const auto progress = std::make_shared<NotedProgress>();
    const auto previousProgress = plat::installProgress(progress);
    const auto previousClock = plat::installClock(std::make_shared<testclock::SteppingClock>());

    ScanClickFile(*g_ClickFile, plat::boxesOver(0), false);

    plat::installClock(previousClock);
    plat::installProgress(previousProgress);
    EXPECT_EQ(g_FileClickCount, 100'000u);
    EXPECT_EQ(progress->shown, std::vector<std::string>{"Analysing Click File Structure"});
    EXPECT_EQ(progress->closed, 1);
    // The clock is read every 256 records: about 390 ms for the walk.
    ASSERT_GE(progress->steps.size(), 2u);
    EXPECT_LE(progress->steps.size(), 4u);
    for (std::size_t i = 1; i < progress->steps.size(); ++i) {
        EXPECT_GE(progress->steps[i].tick - progress->steps[i - 1].tick, 100u) << i;
        EXPECT_GT(progress->steps[i].percent, progress->steps[i - 1].percent) << i;
    }
}

namespace {

// Three sections of 6, 6 and 5 clicks, the last section's clicks long
// enough that a length of 65535 in the second section reaches into them.
// The samples are zeros: bytes a damaged length points at read as zeros.
ClickFileBuilder ThreeSections()
{
    ClickFileBuilder file;
    for (int s = 0; s < 3; ++s) {
        file.section(100000 * (s + 1));
        const int clicks = s < 2 ? 6 : 5;
        for (int c = 0; c < clicks; ++c)
            file.click(1000 + 100000 * s + 200 * c, s < 2 ? 8 : 16384);
    }
    return file;
}

Bytes WithZeroSamples(const ClickFileBuilder& file)
{
    Bytes bytes = file.bytes();
    for (const Record& r : file.records())
        if (r.kind == 0)
            std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(r.offset + sizeof(ClickHeader)),
                      bytes.begin() + static_cast<std::ptrdiff_t>(r.offset + r.size), 0);
    return bytes;
}

} // namespace

// Damaged copies of a file: reading stops at the damage, goes on at the next
// section start where there is one, the user is told once with the file's
// name, the byte and what was left, and the file stays byte for byte.
TEST_F(ScanTest, DamageIsToldAndReadingGoesOnAtTheNextSection)
{
    const ClickFileBuilder file = ThreeSections();
    const Bytes good = WithZeroSamples(file);
    const auto& r = file.records();   // 0 section, 1-6 clicks, 7 section, 8-13, 14 section, 15-19
    const std::uint64_t damaged = r[10].offset, third = r[14].offset, lastClick = r[19].offset;
    const auto setByte = [](std::size_t at, std::uint8_t value) {
        return [at, value](Bytes& b) { b[at] = value; };
    };
    const auto setLength = [](std::size_t record) {
        return [record](Bytes& b) { b[record + 6] = 0xFF, b[record + 7] = 0xFF; };
    };
    struct Case {
        const char* name;
        std::function<void(Bytes&)> damage;
        std::uint64_t stop;
        std::optional<std::uint64_t> resume;   // nothing: the rest is not read
        std::uint32_t sections, clicks;
    } cases[] = {
        {"length 65535 over the next section start", setLength(damaged), damaged, third, 3, 13},
        {"length 65535 past the end", setLength(lastClick), lastClick, std::nullopt, 3, 16},
        {"kind changed to 7", setByte(damaged + 8, 7), damaged, third, 3, 13},
        {"click made a section start", setByte(damaged + 8, 1), damaged, third, 3, 13},
        {"click made a GPS fix", setByte(damaged + 8, 2), damaged, third, 3, 13},
        {"click made a noise record", setByte(damaged + 8, 3), damaged + 36, third, 3, 13},
        {"splice: 20 sample bytes gone",
         [&](Bytes& b) { b.erase(b.begin() + static_cast<std::ptrdiff_t>(damaged + 40), b.begin() + static_cast<std::ptrdiff_t>(damaged + 60)); },
         damaged + 68, third - 20, 3, 14},
        {"cut inside a record", [&](Bytes& b) { b.resize(damaged + 10); }, damaged, std::nullopt, 2, 8},
        {"zeros after the end", [](Bytes& b) { b.resize(b.size() + (1u << 20)); }, good.size(), std::nullopt, 3, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bytes = good;
        c.damage(bytes);
        const auto path = Open(bytes, "damaged.clk");
        ASSERT_TRUE(AnalyseClickFile(plat::boxesOver(0), true));

        EXPECT_EQ(SectionCount(), c.sections);
        EXPECT_EQ(g_FileClickCount, c.clicks);
        EXPECT_EQ(ClickCountOfList(), c.clicks);
        if (c.resume) {
            EXPECT_EQ(LastSection()->fileOffset, *c.resume);
            EXPECT_EQ(LastSection()->number, 3u);
            EXPECT_EQ(LastSection()->clicks, 5u);
            EXPECT_TRUE(file_->holdsAcceptedBytes(*c.resume, bytes.size() - *c.resume));
        }
        EXPECT_FALSE(file_->holdsAcceptedBytes(c.stop, 1));
        EXPECT_TRUE(file_->scanMetDamage());

        const auto boxes = shown();
        ASSERT_EQ(boxes.size(), 1u);
        const std::string& text = boxes[0].text;
        EXPECT_NE(text.find(path.string()), std::string::npos) << text;
        const std::string stopped = "Reading stopped at byte " + std::to_string(c.stop);
        const std::string rest = c.resume ? " and went on at byte " + std::to_string(*c.resume) +
                                                ", the next section start found (now section 3)"
                                          : ": the rest of the file (" + std::to_string(bytes.size() - c.stop) +
                                                " bytes) was not read.";
        EXPECT_NE(text.find(stopped + rest), std::string::npos) << text;
        EXPECT_EQ(settings_test::readAll(path), bytes);
        answers_->clear();
    }
}

// Values the settings pages refuse in the section starts are not used, and
// are told once for the file, however many sections hold them.
TEST_F(ScanTest, SectionSettingsOutOfRangeAreToldOnce)
{
    {
        std::lock_guard<std::mutex> guard(SettingsLock());
        g_TriggerParams.preSamples = -3;
        g_DetectionAnalysisParams.fftLength = -1;
    }
    ClickFileBuilder file;
    file.section(1000).click(10, 4).section(2000).click(20, 4);
    InitSettingsRecords();
    const auto path = Open(file.bytes());
    ASSERT_TRUE(AnalyseClickFile(plat::boxesOver(0), true));

    EXPECT_EQ(SectionCount(), 2u);
    EXPECT_EQ(+g_TriggerParams.preSamples, 40);
    EXPECT_EQ(+g_DetectionAnalysisParams.fftLength, 1024);
    const auto boxes = shown();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Settings out of range");
    EXPECT_EQ(boxes[0].text, "Settings in " + path.string() +
                                 " that the settings pages do not accept were not used; the built-in values are used "
                                 "instead:\nPresample = -3\nFFT Length = -1");
    EXPECT_EQ(settings_test::readAll(path), file.bytes());
}
