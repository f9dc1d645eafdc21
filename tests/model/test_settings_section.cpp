/*
 * Checks reading, updating and skipping the settings of a section inside an open click file. The
 * calls under test take no file: they work on the global click file and, when no section is
 * passed, on the global current section, so each test sets these globals first. The set-up writes
 * known values, then resets the blocks, so whatever a read brings back must come from the file.
 */
#include "test_settings_support.h"

#include "model/ClickFileStream.h"
#include "model/ClickHeader.h"
#include "model/SectionPoint.h"
#include "model/SectionSettings.h"
#include "model/SettingsRecord.h"

namespace {

using namespace settings_test;

// A click file of an 18-byte header, one section start holding
// TriggerParams and SectionTime, and one click record after it.
class SectionSettingsTest : public SettingsTest {
protected:
    void SetUp() override
    {
        // Must run first: it creates the folder the click file goes into and resets the blocks the
        // record is made from.
        SettingsTest::SetUp();
        path_ = folder_ / "a.clk";
        file_ = std::make_unique<ClickFileStream>(path_, BinaryFile::Mode::CreateAlways);
        const unsigned char head[18] = {};
        file_->write(head, sizeof head);
        g_TriggerParams.onThreshold = 2600;
        g_SectionTime.endReason = 4;
        // 0x42 is TriggerParams (0x2) and SectionTime (0x40). The record starts at offset 18,
        // behind the file header.
        AppendSettingsRecord(0x42, file_.get(), &recordOffset_);
        ClickHeader click;
        click.StartSample = 500;
        file_->write(&click, sizeof click);
        g_ClickFile = file_.get();
        // The fixture never deletes this pointer itself; TearDown leaves that to
        // DeleteAllSections.
        section_ = new SectionPoint(recordOffset_, plat::SystemTime{}, 0, 0);
        // Forgets the 2600 and the 4 in memory, leaving them only in the file.
        InitSettingsRecords();
    }

    void TearDown() override
    {
        DeleteAllSections();
        // Cleared before the stream is destroyed, so the global never points to a dead file.
        g_ClickFile = nullptr;
        file_.reset();
        SettingsTest::TearDown();
    }

    std::filesystem::path path_;
    std::unique_ptr<ClickFileStream> file_;
    std::uint64_t recordOffset_ = 0;
    SectionPoint* section_ = nullptr;
};

TEST_F(SectionSettingsTest, ReadsTheWantedBlocksOfASection)
{
    // 0x100 is wanted but not held by the section, so the result is 0x2 alone.
    EXPECT_EQ(ReadSectionSettings(0x2 | 0x100, section_, 5), 0x2u);
    EXPECT_EQ(+g_TriggerParams.onThreshold, 2600);
    EXPECT_EQ(+g_SectionTime.endReason, 0) << "not asked for";

    // Without a section: the current one.
    g_CurrentSection = section_;
    EXPECT_EQ(ReadSectionSettings(0x40, nullptr, 5), 0x40u);
    EXPECT_EQ(+g_SectionTime.endReason, 4);
}

TEST_F(SectionSettingsTest, UpdatesTheCurrentSectionInPlace)
{
    const Bytes before = readAll(path_);
    g_CurrentSection = section_;
    g_SectionTime.endReason = 2;
    g_SectionTime.durationSamples = 441000;
    // 0x8 is not in the section's record and is left out: an update replaces blocks but adds none.
    EXPECT_EQ(UpdateSectionSettings(0x40 | 0x8).value, 0x40u);
    // The file is read through a second stream below, which sees only what has been written out.
    file_->flush();

    const Bytes after = readAll(path_);
    ASSERT_EQ(after.size(), before.size());
    // 18 + 36 + 78 = 132.
    const std::size_t sectionTime = recordOffset_ + 36 + 78;
    EXPECT_EQ(valueAt<std::uint32_t>(after, sectionTime + 16), 441000u);
    EXPECT_EQ(valueAt<std::uint16_t>(after, sectionTime + 20), 2u);
    for (std::size_t i = 0; i < after.size(); ++i)
        if (i < sectionTime || i >= sectionTime + 40) {
            // Only the 40 bytes from 132 to 171 may change. The click record from 172 on would
            // show a write that ran too far.
            EXPECT_EQ(after[i], before[i]) << "byte " << i;
        }

    // No section at all: nothing.
    g_CurrentSection = nullptr;
    EXPECT_EQ(UpdateSectionSettings(0x40).value, 0u);
}

TEST_F(SectionSettingsTest, VersionTwoBlocksAtThePresentPosition)
{
    // The conversion of an old file reads a record's blocks right after its
    // header, with the version-2 mask and no current section.
    Bytes old(36 + 18, 0);
    putAt<std::int16_t>(old, 36, 180);   // detection high pass
    writeAll(folder_ / "old.clk", old);
    ClickFileStream oldFile(folder_ / "old.clk", BinaryFile::Mode::ReadOnly);
    // Points the global at a local stream; it must be set back before this function returns and
    // destroys that stream.
    g_ClickFile = &oldFile;
    oldFile.seek(36);
    // The mask goes in with version-2 bits, but the result uses the current ones: 0x80 comes back
    // as 0x8.
    EXPECT_EQ(ReadSectionSettings(0x80, nullptr, 2), 0x8u);
    EXPECT_EQ(+g_DetectionAnalysisParams.highPass, 180);
    EXPECT_EQ(oldFile.position(), 36 + 18);
    g_ClickFile = file_.get();
}

TEST_F(SectionSettingsTest, SkipsBlocksOfTheOpenFile)
{
    file_->seek(static_cast<std::int64_t>(recordOffset_) + 36);
    // 78 + 40 = 118, the bytes of both blocks without the header.
    EXPECT_EQ(SkipSettingsOfCurrentFile(0x42), 118u);
    EXPECT_EQ(file_->position(), static_cast<std::int64_t>(recordOffset_) + 36 + 118);
    g_ClickFile = nullptr;
    EXPECT_EQ(SkipSettingsOfCurrentFile(0x42), 0u);
    // Even with a section given, there is nothing to read without an open click file.
    EXPECT_EQ(ReadSectionSettings(0x2, section_, 5), 0u);
}

} // namespace
