// The header of the open WAV input file: the RIFF image with its format, the
// copyright (ICOP) and creation-date (ICRD) texts of a LIST/INFO chunk, the
// offset of the first sample and a valid flag.
//
// The reader walks the chunks of a RIFF/WAVE file by their sizes (rounded up
// to even), checks every size against the end of the file before it trusts
// it, and never reads past the end. It reads through positioned reads, so it
// never disturbs another reader of the same file.
//
// The process-wide record `g_WavHeader` belongs to the GUI thread (the
// click-file life cycle reads it when a WAV file is opened); the drivers read
// it while no new file can be opened. ReadWavHeader shows no message box:
// it tells its caller why a header was refused.
#pragma once
#include "platform/core/BoxMessage.h"
#include "platform/core/Clock.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

class BinaryFile;

#pragma pack(push, 1)
struct WavHeader {
    char riffId[4] = {'R', 'I', 'F', 'F'};
    std::uint32_t riffSize = 140;
    char waveId[4] = {'W', 'A', 'V', 'E'};
    char listId[4] = {'L', 'I', 'S', 'T'};
    std::uint32_t listSize = 80;
    char infoId[4] = {'I', 'N', 'F', 'O'};
    char icopId[4] = {'I', 'C', 'O', 'P'};
    std::uint32_t icopSize = 20;
    char icopText[20] = {};
    char icrdId[4] = {'I', 'C', 'R', 'D'};
    std::uint32_t icrdSize = 40;
    char icrdText[40] = {};
    char fmtId[4] = {'f', 'm', 't', ' '};
    std::uint32_t fmtSize = 16;
    std::uint16_t formatTag = 1;        // PCM
    std::uint16_t channels = 2;
    std::uint32_t samplesPerSec = 22050;
    std::uint32_t avgBytesPerSec = 88200;
    std::uint16_t blockAlign = 4;
    std::uint16_t bitsPerSample = 16;
    char dataId[4] = {'d', 'a', 't', 'a'};
    std::uint32_t dataSize = 0;
    std::uint32_t valid = 0;            // 1 after a successful read
    std::uint32_t dataOffset = 0;       // file offset of the first sample

    WavHeader() = default;   // the defaults above
    std::uint32_t DataOffset() const { return dataOffset; }
};
#pragma pack(pop)
static_assert(sizeof(WavHeader) == 140);
static_assert(offsetof(WavHeader, icopText) == 32);
static_assert(offsetof(WavHeader, icrdText) == 60);
static_assert(offsetof(WavHeader, fmtId) == 100);
static_assert(offsetof(WavHeader, dataSize) == 128);
static_assert(offsetof(WavHeader, dataOffset) == 136);

// The header of the open WAV input file.
extern WavHeader g_WavHeader;

// Where ReadWavHeader starts: the start of the file or the file's position.
enum class WavMove { FromStart, FromCurrent };

// Bytes the header reader reads from; positions are absolute.
class WavByteSource {
public:
    virtual ~WavByteSource() = default;
    virtual std::uint64_t size() const = 0;
    // Bytes actually read (fewer only at the end).
    virtual std::size_t readAt(std::uint64_t offset, void* buffer, std::size_t count) const = 0;
};

// Why a header was refused.
enum class WavHeaderFault {
    None,
    NotRiffWave,     // no "RIFF" and "WAVE" marks
    ShortFormat,     // a format chunk of fewer than 16 bytes
    NoChannels,
    NoRate,
    NoFormat,        // the data come before any format chunk
    DataTooFar,      // the data start beyond 4 GB
    BadList,         // a LIST chunk whose sizes do not fit
    NoData,          // the file (or the chunk count) ends before the data
};
// The fault as the user reads it (the file's name is not in it).
std::string WavHeaderFaultText(WavHeaderFault fault);

// Reads a header starting at `start`; true when the header is valid. On a
// failure the header keeps what was read and stays invalid, and `fault`
// says why (None on success).
bool ReadWavHeader(WavHeader& header, const WavByteSource& source, std::uint64_t start, WavHeaderFault& fault);
// From a file; on success the file pointer is left at the first sample.
bool ReadWavHeader(WavHeader& header, BinaryFile& file, WavMove move);
// From bytes in memory (start of the image at offset 0); why it failed goes
// to *fault when given.
bool ReadWavHeader(WavHeader& header, std::span<const std::uint8_t> bytes, WavHeaderFault* fault = nullptr);

// The start time of a WAV section from the header's creation date: only for
// WAV input (device types 2 and 4) and a date text of 11 characters or more;
// true when the text gave a valid time. A date the reader finds confusing
// gives the box of InterpretTimeString for the caller to show.
plat::WithBoxes<bool> GetWavStartTime(const WavHeader& header, int deviceType, plat::SystemTime& out);
