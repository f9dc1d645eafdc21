// Conversion of old click files: consent gives a current file under the same
// name with every non-settings record byte for byte; Cancel or a failure
// leaves the original byte for byte.
#include "test_scan_support.h"

#include "model/ClickFileScan.h"
#include "platform/core/Seams.h"

#include <csignal>
#include <sys/resource.h>

using namespace scan_test;

namespace {

constexpr std::uint32_t kV2Mask = 0x20 | 0x80;    // version-2 SectionTime and detection AnalysisParams
constexpr std::uint32_t kNewMask = 0x40 | 0x8;

// A version-2 settings record: SectionTime (20 bytes, no end reason) and
// the detection AnalysisParams (18 bytes, no rotate flag), in version-2 order.
Bytes OldSettingsRecord(std::uint32_t duration, std::int16_t highPass)
{
    ClickHeader header = MakeSettingsHeader(kV2Mask);
    Bytes record(sizeof header);
    std::memcpy(record.data(), &header, sizeof header);
    for (std::uint32_t bit : SettingsRecordOrder(2)) {
        if (!(kNewMask & bit))
            continue;
        Bytes block(SettingsBlockSize(bit, 2));
        if (bit == BitSectionTime) {
            const plat::SystemTime start{2003, 7, 2, 9, 10, 0, 0, 0};
            std::memcpy(block.data(), &start, sizeof start);
            settings_test::putAt(block, 16, duration);
        } else {
            settings_test::putAt(block, 0, highPass);
            settings_test::putAt(block, 8, 2.0f);                 // hydrophone separation
            settings_test::putAt(block, 12, std::int16_t{1024});  // FFT length and its order
            settings_test::putAt(block, 14, std::int16_t{10});
        }
        record.insert(record.end(), block.begin(), block.end());
    }
    return record;
}

// A version-2 file: one section, clicks, a fix, a noise record, a kind-5
// record; where the records after the section start begin.
ClickFileBuilder OldFile(std::int8_t version, std::size_t& tailOffset)
{
    ClickFileBuilder file(version);
    const Bytes settings = OldSettingsRecord(96000, 1234);
    file.add(1, settings.data(), settings.size());
    tailOffset = file.bytes().size();
    file.click(100, 3).gps(Fix(4807.038f, 'N', 1131.0f, 'E', 123519)).noise(200).click(300, 2, 0, 5).click(400, 5, 1);
    return file;
}

Bytes Tail(const Bytes& bytes, std::size_t from) { return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end()); }

std::size_t TempFilesIn(const std::filesystem::path& folder)
{
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        count += entry.path().filename().string().rfind("clk", 0) == 0;
    return count;
}

} // namespace

class ConvertTest : public ScanTest {};

TEST_F(ConvertTest, ConsentGivesACurrentFileUnderTheSameName)
{
    for (bool interactive : {true, false}) {
        SCOPED_TRACE(interactive ? "asked" : "not interactive");
        answers_->clear();
        std::size_t tail = 0;
        const ClickFileBuilder old = OldFile(2, tail);
        const auto path = Open(old.bytes());
        answers_->answerBox(plat::IDOK);

        ASSERT_TRUE(AnalyseClickFile(plat::boxesOver(0), interactive));
        const auto boxes = shown();
        ASSERT_EQ(boxes.size(), interactive ? 1u : 0u);
        if (interactive) {
            EXPECT_EQ(boxes[0].text, "Old file format 2 Convert file ?");
            EXPECT_EQ(boxes[0].caption, "Warning");
        }

        const Bytes now = settings_test::readAll(path);
        EXPECT_EQ(settings_test::valueAt<std::int8_t>(now, 16), 5);
        const auto header = settings_test::valueAt<ClickHeader>(now, 18);
        EXPECT_EQ(header.Kind, 1);
        EXPECT_EQ(header.Mask(), kNewMask);
        const std::size_t newTail = 18 + 36 + SettingsMaskSize(kNewMask, 5);
        ASSERT_GE(now.size(), newTail);
        EXPECT_EQ(Tail(now, newTail), Tail(old.bytes(), tail));   // clicks, fix, noise, kind 5 as they were

        ASSERT_TRUE(g_ClickFile->isOpen());
        EXPECT_EQ(LockedCopy(g_ClickFileHeader).formatVersion, 5);
        EXPECT_EQ(LockedCopy(g_DetectionAnalysisParams).highPass, 1234);
        ASSERT_EQ(SectionCount(), 1u);
        EXPECT_EQ(FirstSection()->duration, 96000u);
        EXPECT_EQ(g_FileClickCount, 2u);
        EXPECT_NE(GPSTHING::First(), nullptr);
        EXPECT_EQ(PlotThing::Count(), 1u);
        EXPECT_EQ(TempFilesIn(folder_), 0u);
    }
}

TEST_F(ConvertTest, CancelClosesTheFileAndChangesNothing)
{
    std::size_t tail = 0;
    const ClickFileBuilder old = OldFile(1, tail);
    const auto path = Open(old.bytes());
    answers_->answerBox(plat::IDCANCEL);
    EXPECT_FALSE(AnalyseClickFile(plat::boxesOver(0), true));
    EXPECT_FALSE(g_ClickFile->isOpen());
    EXPECT_EQ(settings_test::readAll(path), old.bytes());
    EXPECT_EQ(SectionCount(), 0u);
}

// A disk that fills up during the conversion: the original stays whole and
// open, the temporary file goes, and the user is told.
TEST_F(ConvertTest, FailedWriteKeepsTheOriginal)
{
    std::size_t tail = 0;
    const ClickFileBuilder old = OldFile(2, tail);
    const auto path = Open(old.bytes());

    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    small.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool result = AnalyseClickFile(plat::boxesOver(0), false);
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(result);
    EXPECT_EQ(settings_test::readAll(path), old.bytes());
    EXPECT_TRUE(g_ClickFile->isOpen());
    EXPECT_EQ(TempFilesIn(folder_), 0u);
    const auto boxes = shown();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "File Open");
    EXPECT_EQ(boxes[0].text.rfind("Error writing file ", 0), 0u) << boxes[0].text;
}

// A version-0 file converts too, and its clicks keep their stored bearings.
TEST_F(ConvertTest, VersionZeroKeepsClickHeaders)
{
    std::size_t tail = 0;
    const ClickFileBuilder old = OldFile(0, tail);
    const auto path = Open(old.bytes());
    ASSERT_TRUE(AnalyseClickFile(plat::boxesOver(0), false));
    const Bytes now = settings_test::readAll(path);
    const std::size_t newTail = 18 + 36 + SettingsMaskSize(kNewMask, 5);
    EXPECT_EQ(Tail(now, newTail), Tail(old.bytes(), tail));
}

// A record the copy cannot read (of an unknown kind, or cut short) would
// take every record after it along: the original stays byte for byte, the
// user learns where the copy stopped, and nothing is scanned.
TEST_F(ConvertTest, AnUnreadableRecordKeepsTheOriginalAndNamesItsOffset)
{
    const std::uint8_t unknown[36] = {0, 0, 0, 0, 0, 0, 0, 0, 9};
    struct Case {
        const char* name;
        std::int8_t version;
        bool cut;   // the last click loses its last byte; else a kind-9 record sits in the middle
    } cases[] = {{"unknown kind, version 2", 2, false}, {"unknown kind, version 0", 0, false},
                 {"cut last click, version 2", 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers_->clear();
        std::size_t tail = 0;
        ClickFileBuilder old = OldFile(c.version, tail);
        std::size_t stop = 0;
        if (c.cut) {
            old.click(500, 4);
            stop = old.records().back().offset;
        } else {
            stop = old.bytes().size();
            old.add(9, unknown, sizeof unknown);
            const Bytes second = OldSettingsRecord(48000, 5);
            old.add(1, second.data(), second.size()).click(600, 3).click(700, 2);
        }
        Bytes bytes = old.bytes();
        if (c.cut)
            bytes.pop_back();
        const auto path = Open(bytes);
        answers_->answerBox(plat::IDOK);

        EXPECT_FALSE(AnalyseClickFile(plat::boxesOver(0), true));
        EXPECT_EQ(settings_test::readAll(path), bytes);
        EXPECT_EQ(TempFilesIn(folder_), 0u);
        EXPECT_EQ(SectionCount(), 0u);
        const auto boxes = shown();
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[1].caption, "File Open");
        EXPECT_NE(boxes[1].text.find("stopped at offset " + std::to_string(stop) + ";"), std::string::npos)
            << boxes[1].text;
        EXPECT_NE(boxes[1].text.find(path.string()), std::string::npos) << boxes[1].text;
    }
}

// A version byte that no version of the program wrote (a damaged header):
// no conversion is offered, the file is neither read nor changed, and the
// user is told. Versions 3 and 4 are read as they are.
TEST_F(ConvertTest, UnknownVersionBytesOpenNothing)
{
    for (std::int8_t version : {-128, -1, 3, 4, 6, 127}) {
        SCOPED_TRACE(static_cast<int>(version));
        answers_->clear();
        ClickFileBuilder file;
        file.section(96000).click(100, 3).click(200, 2);
        Bytes bytes = file.bytes();
        bytes[16] = static_cast<unsigned char>(version);
        const auto path = Open(bytes);
        answers_->answerBox(plat::IDOK);

        const bool known = version == 3 || version == 4;
        EXPECT_EQ(AnalyseClickFile(plat::boxesOver(0), true), known);
        EXPECT_EQ(settings_test::readAll(path), bytes);
        EXPECT_EQ(SectionCount(), known ? 1u : 0u);
        const auto boxes = shown();
        if (known) {
            EXPECT_TRUE(boxes.empty());
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "File Open");
        EXPECT_EQ(boxes[0].text, "File " + path.string() + " is not a click file of a known version (format " +
                                     std::to_string(version) + ")");
    }
}
