/*
 * Builds small RIFF/WAVE files in memory, runs them through ReadWavHeader and compares the header
 * fields, the sample offset or the reported fault. Format, Info and Samples make chunk bodies,
 * Chunk puts an id and size in front, and Riff wraps the finished chunks, so expected offsets can
 * be added up by hand. Boxes records message boxes, to show that the reader reports through its
 * result and fault code instead. The last tests read from a disk file at a non-zero position and
 * turn the creation date into a start time.
 */
#include "model/BinaryFile.h"
#include "model/WavHeader.h"
#include "platform/core/Seams.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Adds the bare characters without length or terminator, so a chunk id must be passed with its
// full four characters, as in "fmt " with the space.
void Put(Bytes& b, const std::string& text)
{
    b.insert(b.end(), text.begin(), text.end());
}

// Lowest byte first, as RIFF stores numbers: 44100 is 0xAC44 and becomes 44 AC 00 00.
void Put32(Bytes& b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void Put16(Bytes& b, std::uint16_t v)
{
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

// A chunk with its size; odd bodies get their pad byte unless told otherwise.
Bytes Chunk(const std::string& id, const Bytes& body, bool pad = true)
{
    Bytes b;
    Put(b, id);
    // The size counts the body alone, without the 8 header bytes or the pad. A 5-byte body is
    // stored with size 5 but takes 8 + 5 + 1 = 14 bytes.
    Put32(b, static_cast<std::uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (pad && body.size() % 2)
        b.push_back(0);
    return b;
}

Bytes Text(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// Makes the body of a format chunk for 16-bit samples, with the byte rate and frame size derived
// from the other fields: stereo at 44100 gives 4 bytes a frame and 176400 bytes a second. Channels
// or rate may be 0 to build a header that must be refused.
Bytes Format(std::uint16_t channels = 2, std::uint32_t rate = 44100, std::uint16_t tag = 1, std::size_t size = 16)
{
    Bytes b;
    Put16(b, tag);
    Put16(b, channels);
    Put32(b, rate);
    Put32(b, rate * channels * 2);
    Put16(b, static_cast<std::uint16_t>(channels * 2));
    Put16(b, 16);
    // The fields above fill 16 bytes; a larger size adds zeros, as for the 18-byte and 40-byte
    // forms.
    b.resize(size, 0);
    return b;
}

// Gives the list's body; the caller wraps it with Chunk("LIST", ...), which adds the id and size.
Bytes Info(const std::vector<Bytes>& subChunks)
{
    Bytes b = Text("INFO");
    for (const Bytes& s : subChunks)
        b.insert(b.end(), s.begin(), s.end());
    return b;
}

Bytes Riff(const std::vector<Bytes>& chunks)
{
    Bytes body = Text("WAVE");
    for (const Bytes& c : chunks)
        body.insert(body.end(), c.begin(), c.end());
    Bytes b = Text("RIFF");
    // The RIFF size covers "WAVE" and the chunks but not the first 8 bytes. The plain file has 4 +
    // 24 + 16 = 44 here and is 52 bytes long.
    Put32(b, static_cast<std::uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

Bytes Samples(std::size_t n = 8)
{
    return Bytes(n, 0x11);
}

// Installs scripted UI services for its lifetime. The script member has to come first because the
// initialiser of previous installs it.
struct Boxes {
    std::shared_ptr<plat::ScriptedAnswers> script = std::make_shared<plat::ScriptedAnswers>();
    std::shared_ptr<plat::UiServices> previous = plat::installUiServices(script);
    ~Boxes() { plat::installUiServices(previous); }
    std::string texts() const
    {
        std::string all;
        for (const auto& s : script->shown())
            all += s.caption + ": " + s.text + "\n";
        return all;
    }
};

} // namespace

TEST(WavHeader, Defaults)
{
    WavHeader h;
    // The ids are four characters without a terminator, so the length is given.
    EXPECT_EQ(std::string(h.riffId, 4), "RIFF");
    EXPECT_EQ(h.riffSize, 140u);
    EXPECT_EQ(h.listSize, 80u);
    EXPECT_EQ(std::string(h.fmtId, 4), "fmt ");
    EXPECT_EQ(h.samplesPerSec, 22050u);
    // 22050 frames a second times the block size of 4.
    EXPECT_EQ(h.avgBytesPerSec, 88200u);
    EXPECT_EQ(h.blockAlign, 4);
    // A header that has not been read is marked invalid and has no sample offset.
    EXPECT_EQ(h.valid, 0u);
    EXPECT_EQ(h.DataOffset(), 0u);
}

TEST(WavHeader, AcceptsLayoutsMetInPractice)
{
    Bytes list = Chunk("LIST", Info({Chunk("ICOP", Text("Velmora crew")), Chunk("ICRD", Text("12 March 2010 14:30:15"))}));
    // The ISFT text has 13 characters, so a pad byte follows it. A reader that stepped over 13
    // bytes instead of 14 would look for ICRD one byte too early.
    Bytes oddList = Chunk("LIST", Info({Chunk("ISFT", Text("Lavf58.76.100")), Chunk("ICRD", Text("2010-03-12 14:30"))}));
    Bytes extensible = Format(2, 96000, 0xFFFE, 40);
    // The offset is the file position of the first sample byte: 12 for the RIFF header, 24 for a
    // plain format chunk and 8 for the data header make 44. Chunks in between add their full
    // length: a 28-byte JUNK adds 36 and gives 80, a 5-byte bext adds 14 and gives 58.
    struct Case {
        const char* name;
        Bytes file;
        std::uint32_t offset;
        std::uint16_t channels;
        std::uint32_t rate;
        const char* copyright;
        const char* date;
    } cases[] = {
        {"plain 44-byte header", Riff({Chunk("fmt ", Format()), Chunk("data", Samples())}), 44, 2, 44100, "", ""},
        {"LIST/INFO before fmt", Riff({list, Chunk("fmt ", Format()), Chunk("data", Samples())}),
         static_cast<std::uint32_t>(12 + list.size() + 24 + 8), 2, 44100, "Velmora crew", "12 March 2010 14:30:15"},
        {"18-byte fmt", Riff({Chunk("fmt ", Format(1, 48000, 1, 18)), Chunk("data", Samples())}), 46, 1, 48000, "", ""},
        {"fact before data", Riff({Chunk("fmt ", Format()), Chunk("fact", Bytes(4, 0)), Chunk("data", Samples())}),
         56, 2, 44100, "", ""},
        {"JUNK before fmt", Riff({Chunk("JUNK", Bytes(28, 0)), Chunk("fmt ", Format()), Chunk("data", Samples())}),
         80, 2, 44100, "", ""},
        {"odd unknown chunk with pad", Riff({Chunk("bext", Bytes(5, 1)), Chunk("fmt ", Format()), Chunk("data", Samples())}),
         58, 2, 44100, "", ""},
        {"odd INFO texts (ISFT 14)", Riff({oddList, Chunk("fmt ", Format()), Chunk("data", Samples())}),
         static_cast<std::uint32_t>(12 + oddList.size() + 24 + 8), 2, 44100, "", "2010-03-12 14:30"},
        {"WAVE_FORMAT_EXTENSIBLE", Riff({Chunk("fmt ", extensible), Chunk("data", Samples())}), 68, 2, 96000, "", ""},
        {"LIST after fmt", Riff({Chunk("fmt ", Format()), list, Chunk("data", Samples())}),
         static_cast<std::uint32_t>(12 + 24 + list.size() + 8), 2, 44100, "Velmora crew", "12 March 2010 14:30:15"},
        {"lower-case ids", Riff({Chunk("FMT ", Format()), Chunk("DATA", Samples())}), 44, 2, 44100, "", ""},
    };
    for (Case& c : cases) {
        // Created anew for each case, so boxes from an earlier layout cannot be counted against
        // this one.
        Boxes boxes;
        WavHeader h;
        ASSERT_TRUE(ReadWavHeader(h, c.file)) << c.name << "\n" << boxes.texts();
        EXPECT_EQ(h.valid, 1u) << c.name;
        EXPECT_EQ(h.DataOffset(), c.offset) << c.name;
        EXPECT_EQ(h.dataSize, 8u) << c.name;
        EXPECT_EQ(h.channels, c.channels) << c.name;
        EXPECT_EQ(h.samplesPerSec, c.rate) << c.name;
        // strnlen keeps the read inside the 20-byte field even if the terminator were missing.
        EXPECT_STREQ(std::string(h.icopText, strnlen(h.icopText, 20)).c_str(), c.copyright) << c.name;
        EXPECT_STREQ(std::string(h.icrdText, strnlen(h.icrdText, 40)).c_str(), c.date) << c.name;
        EXPECT_EQ(boxes.texts(), "") << c.name;
    }
}

TEST(WavHeader, LongTextsAreCut)
{
    // Both texts are longer than their fields of 20 and 40 bytes. The text is cut to leave room
    // for the terminator, giving 19 and 39 characters, while the size fields keep the lengths from
    // the file, 30 and 60.
    Bytes file = Riff({Chunk("LIST", Info({Chunk("ICOP", Text(std::string(30, 'c'))),
                                           Chunk("ICRD", Text(std::string(60, 'd')))})),
                       Chunk("fmt ", Format()), Chunk("data", Samples())});
    WavHeader h;
    ASSERT_TRUE(ReadWavHeader(h, file));
    EXPECT_EQ(std::string(h.icopText), std::string(19, 'c'));
    EXPECT_EQ(h.icopSize, 30u);
    EXPECT_EQ(h.icrdText[39], '\0');
    EXPECT_EQ(std::string(h.icrdText), std::string(39, 'd'));
    EXPECT_EQ(h.icrdSize, 60u);
}

TEST(WavHeader, RefusesBrokenHeaders)
{
    Bytes tooLongList = Chunk("LIST", Info({Chunk("ICRD", Text("2010"))}));
    // Byte 4 is the low byte of the size, right after the four-letter id. The true value is 4 + 8
    // + 4 = 16.
    tooLongList[4] = 200;   // LIST size beyond the end of the file
    Bytes overrunningSub = Chunk("LIST", Info({Chunk("ICRD", Text("2010"))}));
    // With 14, only 10 bytes remain after "INFO", but the ICRD sub-chunk needs 12. The list itself
    // still ends inside the file, so this tests the inner check.
    overrunningSub[4] = 14;   // the ICRD sub-chunk runs past the list's end
    std::vector<Bytes> manyChunks;
    for (int i = 0; i < 101; ++i)
        manyChunks.push_back(Chunk("JUNK", Bytes(2, 0)));
    // The format chunk goes first, so the search for data is what fails: the data chunk is the
    // 103rd, behind the format and 101 JUNK chunks.
    manyChunks.insert(manyChunks.begin(), Chunk("fmt ", Format()));
    manyChunks.push_back(Chunk("data", Samples()));
    Bytes notRiff = Riff({Chunk("fmt ", Format()), Chunk("data", Samples())});
    notRiff[3] = 'X';
    Bytes notWave = notRiff;
    // Undoes the changed letter from the copied file, so that the damaged "WAVE" at byte 8 is the
    // sole reason for refusal.
    notWave[3] = 'F';
    notWave[8] = 'A';
    Bytes hugeJunk = Chunk("JUNK", Bytes(4, 0));
    // Byte 7 is the highest byte of the size, which becomes 0x7F000004, far past the end of the
    // file.
    hugeJunk[7] = 0x7F;
    Bytes truncatedFormat = Riff({Chunk("fmt ", Format())});
    // 12 bytes of RIFF header and 8 of chunk header leave 10 of the 16 format bytes.
    truncatedFormat.resize(30);
    struct Case {
        const char* name;
        Bytes file;
        WavHeaderFault fault;
    } cases[] = {
        {"not RIFF", notRiff, WavHeaderFault::NotRiffWave},
        {"not WAVE", notWave, WavHeaderFault::NotRiffWave},
        {"empty", Bytes{}, WavHeaderFault::NotRiffWave},
        {"RIFF only", Text("RIFF"), WavHeaderFault::NotRiffWave},
        {"no fmt chunk", Riff({Chunk("data", Samples())}), WavHeaderFault::NoFormat},
        {"fmt cut short", truncatedFormat, WavHeaderFault::ShortFormat},
        {"fmt smaller than 16", Riff({Chunk("fmt ", Bytes(14, 1)), Chunk("data", Samples())}), WavHeaderFault::ShortFormat},
        {"channels 0", Riff({Chunk("fmt ", Format(0)), Chunk("data", Samples())}), WavHeaderFault::NoChannels},
        {"rate 0", Riff({Chunk("fmt ", Format(2, 0)), Chunk("data", Samples())}), WavHeaderFault::NoRate},
        {"no data chunk", Riff({Chunk("fmt ", Format())}), WavHeaderFault::NoData},
        {"more than 100 chunks", Riff(manyChunks), WavHeaderFault::NoData},
        {"chunk size past the end", Riff({Chunk("fmt ", Format()), hugeJunk, Chunk("data", Samples())}), WavHeaderFault::NoData},
        {"LIST past the end", Riff({tooLongList, Chunk("fmt ", Format()), Chunk("data", Samples())}), WavHeaderFault::BadList},
        {"sub-chunk past the LIST", Riff({overrunningSub, Chunk("fmt ", Format()), Chunk("data", Samples())}), WavHeaderFault::BadList},
    };
    for (Case& c : cases) {
        Boxes boxes;
        WavHeader h;
        // Starts as None, so a refusal that forgets to store its reason fails the comparison
        // below.
        WavHeaderFault fault = WavHeaderFault::None;
        EXPECT_FALSE(ReadWavHeader(h, c.file, &fault)) << c.name;
        EXPECT_EQ(h.valid, 0u) << c.name;
        EXPECT_EQ(fault, c.fault) << c.name;
        EXPECT_EQ(boxes.texts(), "") << c.name;
    }
    EXPECT_EQ(WavHeaderFaultText(WavHeaderFault::BadList), "Error in wav file list information");
    EXPECT_EQ(WavHeaderFaultText(WavHeaderFault::NoData), "Can't find \"DATA\" section in WavFile");
}

TEST(WavHeader, ReadsFromAFileAndLeavesThePointerAtTheSamples)
{
    // The process id keeps test programs running at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("velmora-wav-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Bytes wav = Riff({Chunk("JUNK", Bytes(4, 0)), Chunk("fmt ", Format()), Chunk("data", Samples())});
    Bytes file = Text("prefix");   // a header that starts at the file's position
    file.insert(file.end(), wav.begin(), wav.end());
    auto path = dir / "a.wav";
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // BinaryFile opens the path.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));

    BinaryFile f(path, BinaryFile::Mode::ReadOnly);
    ASSERT_TRUE(f.isOpen());
    WavHeader h;
    // Byte 0 holds "prefix", so reading from the start finds no RIFF id. The seek that follows
    // sets the position to the header, wherever this attempt left it.
    EXPECT_FALSE(ReadWavHeader(h, f, WavMove::FromStart));
    f.seek(6);
    ASSERT_TRUE(ReadWavHeader(h, f, WavMove::FromCurrent));
    // The offset counts from the start of the file, not of the header: 6 bytes of prefix, then 12
    // + 12 + 24 + 8 = 56.
    EXPECT_EQ(h.DataOffset(), 6u + 56u);
    EXPECT_EQ(f.position(), 62);
    std::filesystem::remove_all(dir);
}

TEST(WavHeader, StartTimeFromTheCreationDate)
{
    WavHeader h;
    std::strcpy(h.icrdText, "2010-03-12 14:30:15");
    plat::SystemTime t;
    // The date text is enough here: the header was not read from a file and its valid field is
    // still 0.
    EXPECT_TRUE(GetWavStartTime(h, 4, t).value);
    EXPECT_EQ(t.year, 2010);
    EXPECT_EQ(t.second, 15);
    EXPECT_FALSE(GetWavStartTime(h, 1, t).value);   // not WAV input
    std::strcpy(h.icrdText, "2010-03-12");  // too short to hold a time
    EXPECT_FALSE(GetWavStartTime(h, 2, t).value);
    std::strcpy(h.icrdText, "12 Mar10 14:30");   // the reader's box goes to the caller
    EXPECT_EQ(GetWavStartTime(h, 2, t).boxes.size(), 1u);
}
