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

// Reading ahead changes nothing in what comes out: the same bytes in the
// same order, whatever the sizes of the read-ahead and of the reads, across
// the end of the data and after a rewind, which drops what was read ahead.
TEST(WavDataReader, ReadingAheadGivesTheSameData)
{
    const auto path = std::filesystem::temp_directory_path() / "velmora-wav-read-ahead.wav";
    acqtest::WriteWav(path, {.frames = 1000, .trailingList = true});
    BinaryFile file(path, BinaryFile::Mode::ReadOnly);
    WavHeader header;
    ASSERT_TRUE(ReadWavHeader(header, std::span<const std::uint8_t>(soundtest::readFile(path))));
    const auto expected = acqtest::ExpectedFrames(0, 1000, 2, 0, 1);
    for (const std::size_t ahead : {std::size_t{1}, std::size_t{333}, std::size_t{400}, std::size_t{5000}}) {
        SCOPED_TRACE(ahead);
        WavDataReader reader;
        ASSERT_TRUE(reader.Begin(file, header));
        std::vector<std::uint8_t> out;
        std::uint8_t chunk[400];
        for (std::size_t size = 1;; size = size % 343 + 57) {   // 1 .. 399 bytes
            reader.ReadAhead(ahead);
            const std::size_t got = reader.Read(chunk, size);
            if (got == 0)
                break;
            out.insert(out.end(), chunk, chunk + got);
        }
        EXPECT_EQ(out, expected);
        reader.ReadAhead(ahead);   // at the end: nothing more
        EXPECT_EQ(reader.Read(chunk, sizeof chunk), 0u);

        ASSERT_TRUE(reader.Begin(file, header));
        reader.ReadAhead(ahead);
        ASSERT_TRUE(reader.Rewind());
        EXPECT_EQ(ReadAll(reader), expected);
    }
    std::filesystem::remove(path);
}

} // namespace
