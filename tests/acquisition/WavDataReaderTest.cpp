#include "AcquisitionHarness.h"

#include "acquisition/WavDataReader.h"
#include "model/BinaryFile.h"
#include "model/WavHeader.h"

#include <gtest/gtest.h>

namespace {

using acqtest::WavSpec;

std::vector<std::uint8_t> ReadAll(WavDataReader& reader)
{
    std::vector<std::uint8_t> out;
    std::uint8_t chunk[333];
    while (const std::size_t got = reader.Read(chunk, sizeof chunk))
        out.insert(out.end(), chunk, chunk + got);
    return out;
}

// The data part ends at the header's data size; a size of 0 or one running
// past the end of the file means "to the end of the file". A LIST chunk
// after the data is never read as samples.
TEST(WavDataReader, ReadsTheDataPartAndNothingAfterIt)
{
    struct Case {
        const char* name;
        WavSpec spec;
        std::uint32_t expectedFrames;
    };
    const Case cases[] = {
        {"plain", {.frames = 1000}, 1000},
        {"LIST after the data", {.frames = 1000, .trailingList = true}, 1000},
        {"size 0", {.frames = 1000, .dataSizeZero = true}, 1000},
        {"size past the end", {.frames = 1000, .extraDataSize = 4000}, 1000},
        {"empty data", {.frames = 0}, 0},
    };
    const auto path = std::filesystem::temp_directory_path() / "velmora-wav-reader.wav";
    for (const Case& c : cases) {
        acqtest::WriteWav(path, c.spec);
        BinaryFile file(path, BinaryFile::Mode::ReadOnly);
        WavHeader header;
        ASSERT_TRUE(ReadWavHeader(header, std::span<const std::uint8_t>(soundtest::readFile(path)))) << c.name;
        WavDataReader reader;
        ASSERT_TRUE(reader.Begin(file, header)) << c.name;
        const auto data = ReadAll(reader);
        EXPECT_EQ(data, acqtest::ExpectedFrames(0, c.expectedFrames, 2, 0, 1)) << c.name;

        // Rewinding and skipping both stay inside the data.
        ASSERT_TRUE(reader.Rewind());
        EXPECT_EQ(ReadAll(reader).size(), data.size()) << c.name;
        ASSERT_TRUE(reader.Begin(file, header, 400));
        EXPECT_EQ(ReadAll(reader).size(), data.size() > 400 ? data.size() - 400 : 0) << c.name;
    }
    std::filesystem::remove(path);
}

} // namespace
