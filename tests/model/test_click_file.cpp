/*
 * Checks how clicks and GPS fixes are written to a click file and read back, down to single bytes
 * and file sizes. Most tests open a temporary click file, link clicks into the global list, append
 * or rewrite them, and compare the file's bytes before and after. A click record is a 36-byte
 * header followed by 4 bytes per frame, and the expected sizes are built from that. The failure
 * tests make the file run out of room or refuse writes, then check that the click keeps its
 * modified mark or its place in memory, and that the write works once the obstacle is gone. The
 * click list, g_ClickFile and g_FileClickCount are shared state.
 */
#include "test_click_support.h"

#include "model/ClickFileRecords.h"
#include "model/GpsInfo.h"
#include "model/SectionPoint.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#include <sys/resource.h>

using namespace clicktest;

namespace {

std::vector<char> Slice(const std::vector<char>& bytes, std::size_t at, std::size_t n)
{
    return {bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + n)};
}

// The header's memory image is also its stored form, so tests can compare it directly with the 36
// bytes in the file.
std::vector<char> HeaderBytes(const ClickHeader& h)
{
    std::vector<char> b(sizeof h);
    std::memcpy(b.data(), &h, sizeof h);
    return b;
}

struct Boxes {
    std::shared_ptr<plat::ScriptedAnswers> script = std::make_shared<plat::ScriptedAnswers>();
    // Must stay declared after script: members are initialised in order of declaration, and this
    // one installs script.
    std::shared_ptr<plat::UiServices> previous = plat::installUiServices(script);
    ~Boxes() { plat::installUiServices(previous); }
};

} // namespace

TEST(ClickFile, AppendPutsHeaderAndSamplesAtTheEnd)
{
    TempClickFile file;
    std::uint64_t before = file.file().size();
    OldClick* click = LinkClick(500, 6, 1);
    ASSERT_TRUE(click->AppendToFile());
    EXPECT_EQ(click->FileOffset(), before);
    EXPECT_FALSE(click->IsModified(ModifiedSet1));
    EXPECT_EQ(g_FileClickCount, 1u);
    auto bytes = file.bytes();
    // Six frames of two 16-bit samples take 24 bytes, so the record is 60 bytes long.
    ASSERT_EQ(bytes.size(), before + 36 + 4 * 6);
    EXPECT_EQ(Slice(bytes, before, 36), HeaderBytes(click->HeaderSet(1)));
    EXPECT_EQ(std::memcmp(bytes.data() + before + 36, click->GetWave(), 24), 0);

    OldClick* empty = LinkClick(600, 0, 2);
    ASSERT_TRUE(empty->AppendToFile());
    EXPECT_EQ(file.bytes().size(), before + 36 + 24 + 36);   // n = 0: the header alone
    EXPECT_EQ(g_FileClickCount, 2u);
}

TEST(ClickFile, RewriteChangesExactlyTheHeader)
{
    TempClickFile file;
    OldClick* first = LinkClick(500, 6, 1);
    OldClick* second = LinkClick(600, 6, 2);
    ASSERT_TRUE(first->AppendToFile());
    ASSERT_TRUE(second->AppendToFile());
    auto before = file.bytes();

    first->SetType(9);
    first->SetAmplitude(123.0f);
    ASSERT_TRUE(first->RewriteHeader());
    EXPECT_FALSE(first->IsModified(ModifiedSet1));
    auto after = file.bytes();
    ASSERT_EQ(after.size(), before.size());
    std::size_t at = static_cast<std::size_t>(first->FileOffset());
    for (std::size_t i = 0; i < after.size(); ++i) {
        // Bytes outside the 36 of the first click's header must be untouched, its own samples and
        // the whole second record included.
        if (i < at || i >= at + 36) {
            ASSERT_EQ(after[i], before[i]) << i;
        }
    }
    EXPECT_EQ(Slice(after, at, 36), HeaderBytes(first->HeaderSet(1)));

    // Unmodified: nothing to write.
    EXPECT_TRUE(second->RewriteHeader());
    EXPECT_EQ(file.bytes(), after);
    // SaveAllHeaders writes only modified, written clicks.
    second->SetType(3);
    EXPECT_TRUE(OldClick::SaveAllHeaders().value);
    EXPECT_FALSE(second->IsModified(ModifiedSet1));
}

// The event numbers of the clicks written are noted by the file: a new
// event must not take one. A number stays noted when its click is written
// again without it.
TEST(ClickFile, TheFileNotesTheEventNumbersOfTheClicksWritten)
{
    TempClickFile file;
    OldClick* first = LinkClick(500, 6, 1);
    first->SetEventInfo(1, 12, 3);
    ASSERT_TRUE(first->AppendToFile());
    EXPECT_TRUE(file.file().carriesEventNumber(12));
    first->SetEventInfo(1, 14, 3);
    ASSERT_TRUE(first->RewriteHeader());
    for (std::uint16_t number : {12, 14})
        EXPECT_TRUE(file.file().carriesEventNumber(number)) << number;
    // 0 means no event and is not noted; 13 lies between the two used numbers and shows that
    // numbers are noted singly, not as a range.
    for (std::uint16_t number : {0, 13})
        EXPECT_FALSE(file.file().carriesEventNumber(number)) << number;
}

// A linked click that was not appended has no place in the file, so RewriteHeader fails, leaves
// the file and the mark alone, and hands its message back through the argument instead of showing
// it.
TEST(ClickFile, AClickWithoutOffsetCannotBeRewritten)
{
    TempClickFile file;
    Boxes boxes;
    OldClick* click = LinkClick(500, 6, 1);
    auto before = file.bytes();
    plat::BoxMessages told;
    EXPECT_FALSE(click->RewriteHeader(&told));
    EXPECT_EQ(file.bytes(), before);
    EXPECT_TRUE(click->IsModified(ModifiedSet1));
    const plat::BoxMessages unsavable{{"Trying To save an unsavable click ", "Error"}};
    EXPECT_EQ(told, unsavable);
    // Saving every header tells of each such click, in turn.
    OldClick* second = LinkClick(900, 6, 1);
    const plat::WithBoxes<bool> saved = OldClick::SaveAllHeaders();
    EXPECT_FALSE(saved.value);
    // Two clicks without an offset give the same message twice; it is not merged into one.
    EXPECT_EQ(saved.boxes, (plat::BoxMessages{unsavable[0], unsavable[0]}));
    EXPECT_TRUE(second->IsModified(ModifiedSet1));
    EXPECT_TRUE(boxes.script->shown().empty());   // the caller shows them
}

// Without a click file an append fails, but a rewrite counts as success. A click that should take
// its samples from the file gets a null wave.
TEST(ClickFile, NothingHappensWithoutAClickFile)
{
    auto click = MakeClick(500, 6, 1);
    ASSERT_EQ(g_ClickFile, nullptr);
    EXPECT_FALSE(click->AppendToFile());
    EXPECT_EQ(click->FileOffset(), 0u);
    EXPECT_TRUE(click->RewriteHeader());
    std::unique_ptr<OldClick> stored(OldClick::OldClickFromFile(1000));
    stored->HeaderSet(1).Samples = 4;
    EXPECT_EQ(stored->GetWave(), nullptr);
    EXPECT_FALSE(stored->HasWave());
}

TEST(ClickFile, RoundTripGivesTheSameBytes)
{
    TempClickFile file;
    OldClick* click = LinkClick(777, 9, 42, 300);
    double correlation = 0.75;
    click->SetDelay(-3, 0.5f, correlation);
    ASSERT_TRUE(click->AppendToFile());
    std::uint64_t offset = click->FileOffset();
    // DeleteAll frees the click, so its samples and header are copied out first. Nine frames make
    // 18 values.
    std::vector<std::int16_t> wave(click->GetWave(), click->GetWave() + 18);
    std::vector<char> header = HeaderBytes(click->HeaderSet(1));
    OldClick::DeleteAll();

    // The click is made from an offset alone; the header, which holds the frame count, is read and
    // copied in below before the samples are asked for.
    OldClick* back = OldClick::OldClickFromFile(offset);
    EXPECT_FALSE(back->IsModified(ModifiedSet1 | ModifiedSet2));
    ClickHeader stored;
    ASSERT_TRUE(ReadRecordHeader(file.file(), offset, stored));
    back->CopyHeader(stored, 4);
    back->LinkAsNewest();
    EXPECT_EQ(HeaderBytes(back->HeaderSet(1)), header);
    const std::int16_t* samples = back->GetWave();
    ASSERT_NE(samples, nullptr);
    EXPECT_EQ(std::vector<std::int16_t>(samples, samples + 18), wave);
}

TEST(ClickFile, AFullDiskLeavesTheClickUnwrittenAndTheFileWhole)
{
    TempClickFile file;
    OldClick* stored = LinkClick(100, 8, 1);
    ASSERT_TRUE(stored->AppendToFile());
    auto before = file.bytes();

    // Room for the header but not for all the samples.
    file.file().limitSpace(before.size() + 40);
    OldClick* click = LinkClick(200, 8, 2);
    EXPECT_FALSE(click->AppendToFile());
    EXPECT_EQ(file.file().lastError(), ENOSPC);
    EXPECT_EQ(click->FileOffset(), 0u);
    EXPECT_TRUE(click->IsModified(ModifiedSet1));
    EXPECT_EQ(g_FileClickCount, 1u);
    EXPECT_EQ(file.bytes(), before);

    // Flushing stops at the click it cannot write and keeps it in memory.
    EXPECT_FALSE(OldClick::FlushBefore(1000));
    // Click 1 was already stored and could go; click 2 stays listed because its samples exist
    // nowhere else.
    EXPECT_EQ(ListNumbers(), (std::vector<int>{2}));

    // With room again, the same click goes out.
    file.file().limitSpace(std::nullopt);
    EXPECT_TRUE(OldClick::FlushBefore(1000));
    EXPECT_EQ(ListNumbers(), (std::vector<int>{}));
    // Only one record has been added, so the failed attempts left nothing behind.
    EXPECT_EQ(file.bytes().size(), before.size() + 36 + 32);
}

TEST(ClickFile, AFileSizeLimitOfTheSystemIsAFailureToo)
{
    TempClickFile file;
    OldClick* stored = LinkClick(100, 8, 1);
    ASSERT_TRUE(stored->AppendToFile());
    auto before = file.bytes();

    // The system refuses to grow the file past the limit: the write stops
    // part of the way through the record, which is then taken back.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. Ignored, it lets the write fail with EFBIG, which the
    // test can check.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved;
    // 50 bytes take the 36-byte header and 14 bytes of samples.
    limit.rlim_cur = before.size() + 50;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    OldClick* click = LinkClick(200, 8, 2);
    // The results are kept in variables and checked only after the limit and the signal handler
    // are back, so that nothing else the test program writes runs into the limit.
    bool appended = click->AppendToFile();
    int reason = file.file().lastError();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(appended);
    EXPECT_EQ(reason, EFBIG);
    EXPECT_EQ(click->FileOffset(), 0u);
    EXPECT_EQ(file.bytes(), before);
    EXPECT_TRUE(click->AppendToFile());
}

// A click the disk would not take waits in memory, and the clicks after it
// wait behind it even when they would fit, so that the file keeps their
// order. Meanwhile a save tells nothing of unsavable clicks; with room again
// the waiting clicks go into the section, counted, each once.
TEST(ClickFile, ClicksWaitForRoomInTheirOrderAndGoOnceThereIsRoom)
{
    TempClickFile file;
    SectionPoint section(file.file().size(), {}, 0, 0);
    ASSERT_TRUE(LinkClick(100, 8, 1)->StoreInSection(&section));
    const auto before = file.bytes();

    // Room for 68 bytes: the large click needs 36 + 80 = 116, while the small one needs 52 and
    // would fit by itself.
    file.file().limitSpace(before.size() + 36 + 4 * 8);
    OldClick* large = LinkClick(200, 20, 2);
    OldClick* small = LinkClick(300, 4, 3);
    EXPECT_FALSE(large->StoreInSection(&section));
    EXPECT_FALSE(small->StoreInSection(&section));
    EXPECT_TRUE(large->WaitsForRoom());
    EXPECT_TRUE(small->WaitsForRoom());
    EXPECT_EQ(OldClick::WaitingForRoom(), 2u);
    EXPECT_TRUE(OldClick::SaveAllHeaders().boxes.empty());
    // The return value counts the clicks still waiting, here both of them.
    EXPECT_EQ(OldClick::StoreWaiting(), 2u);
    EXPECT_EQ(file.bytes(), before);
    EXPECT_EQ(section.clicks, 1u);

    file.file().limitSpace(std::nullopt);
    EXPECT_EQ(OldClick::StoreWaiting(), 0u);
    // A second call finds nothing waiting. If it stored the clicks again, the file size and both
    // counts below would be too high.
    EXPECT_EQ(OldClick::StoreWaiting(), 0u);
    EXPECT_FALSE(large->WaitsForRoom() || small->WaitsForRoom());
    EXPECT_EQ(large->FileOffset(), before.size());
    EXPECT_EQ(small->FileOffset(), before.size() + 36 + 4 * 20);
    EXPECT_EQ(file.bytes().size(), before.size() + 36 + 4 * 20 + 36 + 4 * 4);
    EXPECT_EQ(section.clicks, 3u);
    EXPECT_EQ(g_FileClickCount, 3u);
}

TEST(ClickFile, AFailedRewriteKeepsTheMark)
{
    TempClickFile file;
    OldClick* click = LinkClick(100, 8, 1);
    ASSERT_TRUE(click->AppendToFile());
    // A second, read-only stream on the same file makes the header write fail while the record
    // itself stays intact.
    ClickFileStream readOnly(file.path(), BinaryFile::Mode::ReadOnly);
    g_ClickFile = &readOnly;
    click->SetType(5);
    EXPECT_FALSE(click->RewriteHeader());
    EXPECT_TRUE(click->IsModified(ModifiedSet1));
    EXPECT_FALSE(OldClick::SaveAllHeaders().value);
    // Besides letting the save succeed, this must come before the end of the test, where readOnly
    // is destroyed and g_ClickFile would be left pointing at it.
    g_ClickFile = &file.file();
    EXPECT_TRUE(OldClick::SaveAllHeaders().value);
    EXPECT_FALSE(click->IsModified(ModifiedSet1));
}

TEST(ClickFile, OffsetsBeyondFourGigabytes)
{
    TempClickFile file;
    // A sparse file of 5 GiB: the next record lies above every 32-bit offset.
    const std::uint64_t far = (std::uint64_t{5} << 30) + 2;
    ASSERT_TRUE(file.file().truncate(static_cast<std::int64_t>(far)));
    OldClick* click = LinkClick(100, 8, 1, 900);
    // Copied now because FreeWave later drops the click's samples, so that GetWave has to fetch
    // them from above 4 GiB.
    std::vector<std::int16_t> wave(click->GetWave(), click->GetWave() + 16);
    ASSERT_TRUE(click->AppendToFile());
    EXPECT_EQ(click->FileOffset(), far);

    click->SetType(7);
    ASSERT_TRUE(click->RewriteHeader());
    ClickHeader early;
    // The low 32 bits of far are 2^30 + 2, inside the hole of the sparse file, which reads as
    // zeros. An offset cut to 32 bits would have put Type 7 there.
    EXPECT_TRUE(ReadRecordHeader(file.file(), far & 0xFFFFFFFFu, early));
    EXPECT_EQ(early.Type, 0);   // nothing written at the wrapped offset
    ClickHeader stored;
    ASSERT_TRUE(ReadRecordHeader(file.file(), far, stored));
    EXPECT_EQ(stored.Type, 7);
    click->FreeWave();
    ASSERT_NE(click->GetWave(), nullptr);
    EXPECT_EQ(std::vector<std::int16_t>(click->GetWave(), click->GetWave() + 16), wave);
}

TEST(ClickFile, GpsRecordsRoundTrip)
{
    TempClickFile file;
    GPSINFO fix;
    fix.valid = 1;
    fix.latitude = 5530.25f;
    fix.latitudeLetter[0] = 'N';
    fix.longitude = 1210.5f;
    fix.longitudeLetter[0] = 'W';
    fix.utc = 143015;
    fix.timeStamp = plat::SystemTime{2010, 3, 5, 12, 14, 30, 15, 250};
    std::uint64_t before = file.file().size();
    auto offset = AppendGpsRecord(file.file(), fix);
    ASSERT_TRUE(offset);
    EXPECT_EQ(*offset, before);
    // A GPS record has the same 36-byte header as a click, followed by 61 bytes of its own.
    EXPECT_EQ(file.file().size(), before + 36 + 61);
    ClickHeader header;
    ASSERT_TRUE(ReadRecordHeader(file.file(), *offset, header));
    EXPECT_EQ(header.KindOf(), RecordKind::Gps);
    EXPECT_EQ(header.Channels, 3);
    GPSINFO back;
    ASSERT_TRUE(ReadGpsRecord(file.file(), *offset, back));
    // Comparing the bytes covers the whole struct, including fields the test did not set.
    EXPECT_EQ(std::memcmp(&back, &fix, sizeof fix), 0);
    EXPECT_EQ(back.timeStamp.value().milliseconds, 250);
    EXPECT_FALSE(ReadGpsRecord(file.file(), *offset + 1, back));   // runs past the end
}
