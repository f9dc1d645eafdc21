/*
 * Walks the chunks of a RIFF/WAVE image and copies the format, the LIST/INFO texts and the place
 * of the samples into a WavHeader. The file and memory overloads wrap their input in a FileSource
 * or MemorySource and call the same walker, which reads through a BoundedReader. A refusal comes
 * back as a WavHeaderFault while fields already read stay set, so a caller has to look at the
 * result or at `valid` before using them.
 */
#include "model/WavHeader.h"

#include "model/BinaryFile.h"

#include <algorithm>
#include <cctype>
#include <cstring>

WavHeader g_WavHeader;

namespace {

// Ids match in either case, so "DATA" is taken for "data"; a length of 3 leaves the fourth byte of
// "fmt " open. The casts are needed because toupper is undefined for negative char values.
bool SameId(const char* a, const char* b, std::size_t length = 4)
{
    for (std::size_t i = 0; i < length; ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::uint16_t U16(const std::uint8_t* b)
{
    // Put together byte by byte, so the host's byte order does not matter: 0x44 0xAC gives 0xAC44,
    // which is 44100.
    return static_cast<std::uint16_t>(b[0] | b[1] << 8);
}

std::uint32_t U32(const std::uint8_t* b)
{
    return static_cast<std::uint32_t>(U16(b)) | static_cast<std::uint32_t>(U16(b + 2)) << 16;
}

// Reads only inside [0, end) of the source.
class BoundedReader {
public:
    explicit BoundedReader(const WavByteSource& source) : source_(source), end_(source.size()) {}
    std::uint64_t end() const { return end_; }
    bool read(std::uint64_t offset, void* buffer, std::size_t count) const
    {
        // Comparing count with end_ - offset, once offset is known not to exceed end_, cannot wrap
        // as offset + count could. A read that comes back short counts as failed.
        return offset <= end_ && count <= end_ - offset && source_.readAt(offset, buffer, count) == count;
    }
    bool readU32(std::uint64_t offset, std::uint32_t& value) const
    {
        std::uint8_t b[4];
        if (!read(offset, b, 4))
            return false;
        value = U32(b);
        return true;
    }

private:
    const WavByteSource& source_;
    std::uint64_t end_;
};

struct ChunkHead {
    char id[4];
    std::uint32_t size;
    std::uint64_t body;   // offset of the chunk's first data byte
    // The sum is made in 64 bits, so even a size of 0xFFFFFFFF leads forward. A body at 100 with
    // size 5 gives 106.
    std::uint64_t next() const { return body + size + (size & 1u); }   // chunks are padded to even sizes
};

bool ReadChunkHead(const BoundedReader& in, std::uint64_t at, ChunkHead& head)
{
    // Success proves only that the 8 head bytes are there; the body may still run past the end, so
    // whoever reads it has to check the size.
    head.body = at + 8;
    return in.read(at, head.id, 4) && in.readU32(at + 4, head.size);
}

constexpr const char* ListErrorText = "Error in wav file list information";
constexpr const char* DataErrorText = "Can't find \"DATA\" section in WavFile";

// Reads a text sub-chunk of up to `room` - 1 characters into `text` (zero-filled first).
bool ReadText(const BoundedReader& in, const ChunkHead& sub, char* text, std::size_t room)
{
    std::memset(text, 0, room);
    // The last byte stays zero, so the text is always terminated. An ICRD of 60 bytes yields 39
    // characters, while icrdSize still says 60.
    return in.read(sub.body, text, std::min<std::size_t>(sub.size, room - 1));
}

} // namespace

// One sub-chunk of a LIST/INFO chunk: the ICOP and ICRD texts are kept, every
// other sub-chunk is passed over by its size.
static bool ReadWavListChunk(WavHeader& header, const BoundedReader& in, const ChunkHead& sub)
{
    // Has to hold the larger of the two header texts, the 40 bytes of icrdText, since ReadText
    // clears and fills it by the size of the field.
    char text[40];
    if (SameId(sub.id, "ICOP")) {
        header.icopSize = sub.size;
        bool ok = ReadText(in, sub, text, sizeof header.icopText);
        std::memcpy(header.icopText, text, sizeof header.icopText);
        return ok;
    }
    if (SameId(sub.id, "ICRD")) {
        header.icrdSize = sub.size;
        bool ok = ReadText(in, sub, text, sizeof header.icrdText);
        std::memcpy(header.icrdText, text, sizeof header.icrdText);
        return ok;
    }
    return true;
}

// A LIST chunk: an INFO list has its sub-chunks read, any other list is skipped.
static bool ReadListChunk(WavHeader& header, const BoundedReader& in, const ChunkHead& list)
{
    header.listSize = list.size;
    std::uint64_t listEnd = list.body + list.size;
    if (list.size < 4 || listEnd > in.end())
        return false;
    char type[4];
    if (!in.read(list.body, type, 4))
        return false;
    if (!SameId(type, "INFO"))
        return true;
    std::memcpy(header.infoId, type, 4);
    // Fewer than 8 bytes left at the end cannot hold a sub-chunk and are passed over.
    for (std::uint64_t at = list.body + 4; at + 8 <= listEnd;) {
        ChunkHead sub;
        // The pad byte is left out of this test: an odd-sized last sub-chunk may end exactly at
        // listEnd, and next() then steps one past it, which ends the loop.
        if (!ReadChunkHead(in, at, sub) || sub.body + sub.size > listEnd)
            return false;
        if (!ReadWavListChunk(header, in, sub))
            return false;
        at = sub.next();
    }
    return true;
}

std::string WavHeaderFaultText(WavHeaderFault fault)
{
    // With no default case, a compiler can warn when a new fault has no text here.
    switch (fault) {
    case WavHeaderFault::None:
        return {};
    case WavHeaderFault::NotRiffWave:
        return "not a RIFF WAVE file";
    case WavHeaderFault::ShortFormat:
        return "its format chunk is shorter than 16 bytes";
    case WavHeaderFault::NoChannels:
        return "0 channels";
    case WavHeaderFault::NoRate:
        return "a sample rate of 0";
    case WavHeaderFault::NoFormat:
        return "no format chunk before the data";
    case WavHeaderFault::DataTooFar:
        return "its data start beyond 4 GB";
    case WavHeaderFault::BadList:
        return ListErrorText;
    case WavHeaderFault::NoData:
        return DataErrorText;
    }
    return {};
}

bool ReadWavHeader(WavHeader& header, const WavByteSource& source, std::uint64_t start, WavHeaderFault& fault)
{
    const auto fail = [&fault](WavHeaderFault why) {
        fault = why;
        return false;
    };
    fault = WavHeaderFault::None;
    // The record may have served another file, so the texts, sizes and valid flag are cleared
    // before the first check can refuse this one.
    std::memset(header.icopText, 0, sizeof header.icopText);
    std::memset(header.icrdText, 0, sizeof header.icrdText);
    header.fmtSize = header.icrdSize = header.icopSize = header.listSize = header.riffSize = 0;
    header.valid = 0;

    BoundedReader in(source);
    char id[4];
    std::uint32_t riffSize = 0;
    if (!in.read(start, id, 4) || !SameId(id, "RIFF") || !in.readU32(start + 4, riffSize))
        return fail(WavHeaderFault::NotRiffWave);
    // Only recorded: the walk is bounded by the end of the source, not by this size.
    header.riffSize = riffSize;
    if (!in.read(start + 8, id, 4) || !SameId(id, "WAVE"))
        return fail(WavHeaderFault::NotRiffWave);

    // Chunks in any order up to "data": the format, LIST/INFO texts, and
    // anything else (JUNK, bext, fact ...) skipped by its size.
    constexpr int MaxChunks = 100;
    bool haveFormat = false;
    int chunks = 0;
    for (std::uint64_t at = start + 12;;) {
        ChunkHead chunk;
        if (!ReadChunkHead(in, at, chunk)) {
            // The end of the file: without a format this is no WAV file at all.
            return fail(haveFormat ? WavHeaderFault::NoData : WavHeaderFault::NoFormat);
        }
        if (SameId(chunk.id, "data")) {
            if (!haveFormat)
                return fail(WavHeaderFault::NoFormat);
            // dataOffset has 32 bits, so a later start would be cut to a wrong offset by the cast
            // below.
            if (chunk.body > UINT32_MAX)
                return fail(WavHeaderFault::DataTooFar);
            std::memcpy(header.dataId, chunk.id, 4);
            header.dataSize = chunk.size;
            header.dataOffset = static_cast<std::uint32_t>(chunk.body);
            header.valid = 1;
            return true;
        }
        // Data chunks return before they are counted, so up to 100 other chunks may come first.
        // The limit keeps a long file of tiny chunks from being walked to its end.
        if (++chunks > MaxChunks)
            return fail(WavHeaderFault::NoData);
        if (SameId(chunk.id, "fmt", 3)) {
            std::uint8_t format[16];
            // Just the first 16 bytes are used; a longer format chunk is accepted and its
            // remainder passed over by next().
            if (chunk.size < sizeof format || !in.read(chunk.body, format, sizeof format))
                return fail(WavHeaderFault::ShortFormat);
            std::memcpy(header.fmtId, chunk.id, 4);
            header.fmtSize = chunk.size;
            header.formatTag = U16(format);
            header.channels = U16(format + 2);
            header.samplesPerSec = U32(format + 4);
            header.avgBytesPerSec = U32(format + 8);
            header.blockAlign = U16(format + 12);
            header.bitsPerSample = U16(format + 14);
            // No channels or no rate would leave the readers dividing by zero.
            if (header.channels == 0)
                return fail(WavHeaderFault::NoChannels);
            if (header.samplesPerSec == 0)
                return fail(WavHeaderFault::NoRate);
            haveFormat = true;
        } else if (SameId(chunk.id, "LIST")) {
            std::memcpy(header.listId, chunk.id, 4);
            if (!ReadListChunk(header, in, chunk))
                return fail(WavHeaderFault::BadList);
        }
        // Steps by the stated size, whatever was read of the body. If that leads past the end, the
        // next ReadChunkHead fails and ends the walk.
        at = chunk.next();
    }
}

namespace {

// Reads a file by seeking; the file pointer is put back after every read.
class FileSource : public WavByteSource {
public:
    explicit FileSource(BinaryFile& file) : file_(file), size_(file.size()) {}
    // A negative size from the file counts as empty, so BoundedReader refuses to read from it.
    std::uint64_t size() const override { return size_ < 0 ? 0 : static_cast<std::uint64_t>(size_); }
    std::size_t readAt(std::uint64_t offset, void* buffer, std::size_t count) const override
    {
        // Others may use the same BinaryFile and its one position, so it is restored even when the
        // seek fails; got is then 0, which BoundedReader takes as a failure.
        std::int64_t back = file_.position();
        std::size_t got = 0;
        if (file_.seek(static_cast<std::int64_t>(offset)) >= 0)
            got = file_.read(buffer, count);
        file_.seek(back);
        return got;
    }

private:
    BinaryFile& file_;
    std::int64_t size_;
};

class MemorySource : public WavByteSource {
public:
    explicit MemorySource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::uint64_t size() const override { return bytes_.size(); }
    std::size_t readAt(std::uint64_t offset, void* buffer, std::size_t count) const override
    {
        // Has to come before the subtraction below, which would wrap for an offset past the end.
        if (offset >= bytes_.size())
            return 0;
        std::size_t n = std::min<std::size_t>(count, bytes_.size() - static_cast<std::size_t>(offset));
        std::memcpy(buffer, bytes_.data() + offset, n);
        return n;
    }

private:
    std::span<const std::uint8_t> bytes_;
};

} // namespace

bool ReadWavHeader(WavHeader& header, BinaryFile& file, WavMove move)
{
    std::int64_t here = file.position();
    // A negative position, like FromStart, makes the reader begin at 0.
    std::uint64_t start = move == WavMove::FromStart || here < 0 ? 0 : static_cast<std::uint64_t>(here);
    WavHeaderFault fault = WavHeaderFault::None;
    bool ok = ReadWavHeader(header, FileSource(file), start, fault);
    // FileSource puts the position back after its reads, so the file is moved only here, on
    // success.
    if (ok)
        file.seek(header.dataOffset);
    return ok;
}

bool ReadWavHeader(WavHeader& header, std::span<const std::uint8_t> bytes, WavHeaderFault* fault)
{
    WavHeaderFault why = WavHeaderFault::None;
    const bool ok = ReadWavHeader(header, MemorySource(bytes), 0, why);
    if (fault)
        *fault = why;
    return ok;
}
