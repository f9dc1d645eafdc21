// New section start times: the checks of the fields typed in, stepped
// starts across months and leap days, and the rewrite of the stored
// SectionTime blocks, one section or all of them.
#include "model/ClickFileStream.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SectionSettings.h"
#include "model/SettingsBlocks.h"
#include "model/SettingsRecord.h"
#include "session/SectionRetime.h"
#include "tests/support/FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <tuple>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A packed field's value (never a reference to it).
template <class T>
T Copy(T value)
{
    // EXPECT_EQ takes its arguments by reference, which cannot bind to a field of a packed struct;
    // it can bind to the copy returned here.
    return value;
}

// The third field is the day of the week, counted from Sunday as 0, so 5 is Friday and the 12
// after it is the day.
constexpr plat::SystemTime March12{2010, 3, 5, 12, 14, 30, 15, 0};

TEST(SectionStart, StartFieldsRefuseImpossibleDates)
{
    // A null refusal means that the texts are accepted; otherwise it names the field at fault.
    // 1995 lies below the minimum of 1996 passed with it. 2000 has a 29 February, being divisible
    // by 400, and 2100 has none.
    const struct {
        TimeFieldTexts fields;
        int minYear;
        const char* refusal;
    } cases[] = {
        {{"2010", "3", "31", "23", "59", "59"}, 1970, nullptr},
        {{"1970", "1", "1", "0", "0", "0"}, 1970, nullptr},
        {{"1969", "1", "1", "0", "0", "0"}, 1970, "Start Year"},
        {{"1995", "1", "1", "0", "0", "0"}, 1996, "Start Year"},
        {{"3001", "1", "1", "0", "0", "0"}, 1970, "Start Year"},
        {{"x", "1", "1", "0", "0", "0"}, 1970, "Start Year"},
        {{"2010", "13", "1", "0", "0", "0"}, 1970, "Start Month"},
        {{"2010", "1", "0", "0", "0", "0"}, 1970, "Start Day"},
        {{"2010", "1", "32", "0", "0", "0"}, 1970, "Start Day"},
        {{"2010", "2", "31", "0", "0", "0"}, 1970, "Start Day"},
        {{"2010", "4", "31", "0", "0", "0"}, 1970, "Start Day"},
        {{"2012", "2", "29", "0", "0", "0"}, 1970, nullptr},
        {{"2000", "2", "29", "0", "0", "0"}, 1970, nullptr},
        {{"2100", "2", "29", "0", "0", "0"}, 1970, "Start Day"},
        {{"2010", "1", "1", "24", "0", "0"}, 1970, "Start Hour"},
        {{"2010", "1", "1", "0", "60", "0"}, 1970, "Start Minute"},
        {{"2010", "1", "1", "0", "0", "60"}, 1970, "Start Second"},
        {{"2010", "1", "1", "-1", "0", "0"}, 1970, "Start Hour"},
    };
    for (const auto& c : cases) {
        const char* got = CheckStartFields(c.fields, c.minYear);
        EXPECT_STREQ(got ? got : "", c.refusal ? c.refusal : "") << c.fields[0] << "-" << c.fields[1] << "-" << c.fields[2];
    }
}

TEST(SectionStart, SteppedStartsCrossMonthsWithTheGregorianLeapRule)
{
    // 28 hours after 20:00 on the 27th: 4 reach midnight and 24 more the 29th at 00:00, which in
    // 2100 is 1 March. The weekday goes in as 0, so the expected one must be worked out from the
    // date.
    const struct {
        plat::SystemTime first;
        plat::SystemTime at28;   // k = 28, one hour apart
        std::uint16_t weekDay;
    } cases[] = {
        {{2012, 2, 0, 27, 20, 0, 0, 0}, {2012, 2, 0, 29, 0, 0, 0, 0}, 3},
        {{2100, 2, 0, 27, 20, 0, 0, 0}, {2100, 3, 0, 1, 0, 0, 0, 0}, 1},
        {{2010, 12, 0, 30, 20, 0, 0, 0}, {2011, 1, 0, 1, 0, 0, 0, 0}, 6},
    };
    for (const auto& c : cases) {
        const plat::SystemTime t = SteppedStart(c.first, 28, 3600);
        EXPECT_EQ(std::tie(t.year, t.month, t.day, t.hour), std::tie(c.at28.year, c.at28.month, c.at28.day, c.at28.hour));
        EXPECT_EQ(t.dayOfWeek, c.weekDay);
        const plat::SystemTime last = SteppedStart(c.first, 29, 3600);
        EXPECT_EQ(last.hour, 1);
    }
}

// A click file of settings records, one per section, open as g_ClickFile.
class SectionRetime : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int run = 0;
        // The process number and the counter keep parallel runs and successive tests out of each
        // other's folder.
        dir_ = fs::temp_directory_path() / ("vretime-" + std::to_string(::getpid()) + "-" + std::to_string(++run));
        fs::create_directories(dir_);
        DeleteAllSections();
        g_InputWaveFormat.samplesPerSec = 1000;
        // The same version that the tests pass to ReadSectionSettings.
        g_ClickFileHeader.formatVersion = 5;
        path_ = dir_ / "records.clk";
        file_ = std::make_unique<ClickFileStream>(path_, BinaryFile::Mode::CreateAlways);
        // file_ owns the stream and the global only borrows it, so TearDown clears the global
        // before the stream is closed.
        g_ClickFile = file_.get();
    }
    void TearDown() override
    {
        DeleteAllSections();
        g_CurrentSection = nullptr;
        g_ClickFile = nullptr;
        file_.reset();
        g_InputWaveFormat = InputWaveFormat{};
        g_ClickFileHeader = ClickFileHeader{};
        g_SectionTime = SectionTime{};
        std::error_code ignored;
        // The error-code form does not throw, so a folder that cannot be removed does not fail the
        // test.
        fs::remove_all(dir_, ignored);
    }
    // The stored start of a section.
    plat::SystemTime StoredStart(SectionPoint* section)
    {
        // Cleared so that a start left by an earlier read cannot pass for the stored one. The read
        // leaves the section's block in g_SectionTime, where the caller can look at its other
        // fields.
        g_SectionTime = SectionTime{};
        EXPECT_EQ(ReadSectionSettings(BitSectionTime, section, 5), BitSectionTime);
        return g_SectionTime.start;
    }

    fs::path dir_, path_;
    std::unique_ptr<ClickFileStream> file_;
};

TEST_F(SectionRetime, RetimingRewritesTheStoredSectionTime)
{
    std::uint64_t offsets[2] = {};
    for (std::uint64_t& offset : offsets)
        ASSERT_EQ(AppendSettingsRecord(BitSectionTime | BitPlaybackParams, file_.get(), &offset),
                  BitSectionTime | BitPlaybackParams);
    // Each section holds the offset of its own record, by which its stored block is found again.
    auto* first = new SectionPoint(offsets[0], March12, 7000, 2);
    auto* second = new SectionPoint(offsets[1], March12, 9000, 5);
    const auto before = FileBytes(path_);
    plat::SystemTime start{2011, 6, 0, 30, 23, 0, 0, 0};
    ASSERT_TRUE(RetimeSection(*second, start));
    // The block is overwritten where it stands; a change of length would shift the records whose
    // offsets the sections hold.
    EXPECT_EQ(FileBytes(path_).size(), before.size());
    g_SectionTime = SectionTime{};
    ASSERT_EQ(ReadSectionSettings(BitSectionTime, second, 5), BitSectionTime);
    const plat::SystemTime stored = g_SectionTime.start;
    EXPECT_EQ(stored.day, 30);
    EXPECT_EQ(stored.year, 2011);
    // The test never puts these two values into g_SectionTime, so the rewrite must have taken them
    // from the section.
    EXPECT_EQ(Copy(g_SectionTime.durationSamples), 9000u);
    EXPECT_EQ(Copy(g_SectionTime.endReason), 5);
    ASSERT_EQ(ReadSectionSettings(BitSectionTime, first, 5), BitSectionTime);
    // Until this read g_SectionTime still held the 2011 start of the second section, so a read
    // that filled in nothing would fail here too.
    EXPECT_NE(Copy(g_SectionTime.start).year, 2011) << "the other section keeps its time";
}

TEST_F(SectionRetime, EverySectionSteppedFromTheFirstStartAndTheCurrentStays)
{
    std::vector<SectionPoint*> sections;
    for (int k = 0; k < 3; ++k) {
        std::uint64_t offset = 0;
        ASSERT_EQ(AppendSettingsRecord(BitSectionTime, file_.get(), &offset), BitSectionTime);
        sections.push_back(new SectionPoint(offset, March12, 1000u * (k + 1), static_cast<std::uint16_t>(k + 2)));
    }
    // The middle section is chosen so that a walk over all of them that left the first or the last
    // as current would show.
    g_CurrentSection = sections[1];
    const plat::SystemTime first{2011, 12, 0, 31, 23, 0, 0, 0};
    // Steps of 1800 s lead from 23:00 to 23:30 and then to midnight, into 2012. The lengths of the
    // sections, 1000 to 3000 samples, play no part in it.
    RetimeAllSections(first, 1800);
    EXPECT_EQ(g_CurrentSection, sections[1]);
    const struct {
        std::uint16_t year, month, day, hour, minute;
    } expected[] = {{2011, 12, 31, 23, 0}, {2011, 12, 31, 23, 30}, {2012, 1, 1, 0, 0}};
    for (std::size_t k = 0; k < sections.size(); ++k) {
        const plat::SystemTime stored = StoredStart(sections[k]);
        const plat::SystemTime held = sections[k]->start;
        for (const plat::SystemTime& t : {stored, held})
            EXPECT_EQ(std::tie(t.year, t.month, t.day, t.hour, t.minute),
                      std::tie(expected[k].year, expected[k].month, expected[k].day, expected[k].hour,
                               expected[k].minute))
                << "section " << k;
        // Looks at the block that StoredStart has just left in g_SectionTime: a new start must not
        // alter the duration.
        EXPECT_EQ(Copy(g_SectionTime.durationSamples), 1000u * (k + 1)) << "section " << k;
    }
}

} // namespace
