// A click file built record by record with the program's own writers, opened
// as the program's click file and scanned into sections; everything it set
// up is undone when it goes. For the display tests, on the GUI thread.
#pragma once
#include "model/ClickFileRecords.h"
#include "model/ClickFileScan.h"
#include "model/ClickFileStream.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "model/SettingsRecord.h"
#include "platform/core/Seams.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace disptest {

using Bytes = std::vector<unsigned char>;

// Every byte of a file, to compare a file before and after.
inline Bytes FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

class ClickFileFixture {
public:
    // The blocks a section start stores.
    static constexpr std::uint32_t kSectionMask = 0x2A807B;

    explicit ClickFileFixture(const std::filesystem::path& path)
        : file_(std::make_unique<ClickFileStream>(path, BinaryFile::Mode::CreateAlways))
    {
        g_ClickFile = file_.get();
        const ClickFileHeader header;
        file_->write(&header, sizeof header);
    }
    ~ClickFileFixture()
    {
        DeleteAllSections();
        g_ClickFile = nullptr;
    }
    ClickFileFixture(const ClickFileFixture&) = delete;
    ClickFileFixture& operator=(const ClickFileFixture&) = delete;

    ClickFileStream& file() { return *file_; }

    // A section start of that many samples, at 12:00:00 on 5 March 2010,
    // holding the blocks of mask.
    void Section(std::uint32_t duration, std::uint32_t mask = kSectionMask)
    {
        g_SectionTime.start = {2010, 3, 5, 5, 12, 0, 0, 0};
        g_SectionTime.durationSamples = duration;
        ASSERT_EQ(AppendSettingsRecord(mask, file_.get()), mask);
    }
    // A click record with a short pulse train as its waveform; its offset.
    std::uint64_t Click(const ClickHeader& header)
    {
        std::vector<std::int16_t> wave(2u * header.Samples, 0);
        for (std::size_t i = 0; i < wave.size(); i += 2)
            wave[i] = wave[i + 1] = static_cast<std::int16_t>(i % 4 ? -9000 : 9000);
        return Click(header, wave);
    }
    // A click record with the given waveform (2 x Samples values); its offset.
    std::uint64_t Click(const ClickHeader& header, const std::vector<std::int16_t>& wave)
    {
        const auto offset = AppendClickRecord(*file_, header, wave.data());
        EXPECT_TRUE(offset.has_value());
        return offset.value_or(0);
    }
    // Scans the file (again) and makes the numbered section current.
    void Open(std::uint32_t section = 1)
    {
        DeleteAllSections();
        ASSERT_TRUE(AnalyseClickFile(plat::boxesOver(0), false));
        g_CurrentSection = FindSection(section);
        ASSERT_NE(g_CurrentSection, nullptr);
    }

private:
    std::unique_ptr<ClickFileStream> file_;
};

} // namespace disptest
