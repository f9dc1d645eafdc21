/*
 * Exercises the settings record: a 36-byte header with a block mask, followed by the chosen
 * settings blocks. Most tests change the global blocks, write them to a file, reset or alter the
 * globals, read the file back and compare values, file positions or raw bytes. Others build the
 * bytes by hand, to get cut records, version-2 layouts or a click in place of a record. Because
 * the globals are both source and target of the calls, a test must disturb them between writing
 * and reading, or a read that did nothing would pass.
 */
#include "test_settings_support.h"

#include "model/ClickFileStream.h"
#include "model/ClickHeader.h"
#include "model/Fft.h"
#include "model/SettingsAccessors.h"
#include "model/SettingsBlockTable.h"
#include "model/SettingsRecord.h"

#include <cmath>
#include <functional>
#include <span>

namespace {

using namespace settings_test;

// The 22 lowest bits, one for each block, matching the loops that run i from 0 to 21.
constexpr std::uint32_t kAllBlocks = 0x3FFFFF;

// The helpers share one file, so each write replaces the record of the one before, and a test may
// overwrite it with hand-made bytes before calling readRecord.
class SettingsRecordTest : public SettingsTest {
protected:
    std::filesystem::path recordPath() const { return folder_ / "record.dat"; }

    // Writes a record of mask into a fresh file and gives its bytes.
    Bytes writeRecord(std::uint32_t mask) { return writeRecordFile(recordPath(), mask); }

    // Reads the record file's blocks back into the globals.
    std::uint32_t readRecord(std::uint32_t present, std::uint32_t wanted, int version = 5,
                             std::int64_t* endPosition = nullptr)
    {
        BinaryFile file(recordPath(), BinaryFile::Mode::ReadOnly);
        // The read starts at the first block, behind the header. The mask in the header is
        // therefore not consulted here; the caller passes it as present, and a wrong one would
        // shift every later block.
        file.seek(36);
        const std::uint32_t read = ReadSettingsBlocks(present, wanted, &file, version);
        if (endPosition)
            *endPosition = file.position();
        return read;
    }

    // Takes the bytes from the global in memory, not from a file, and only as many as format
    // version 5 stores for that block.
    static Bytes storedBytes(std::uint32_t bit)
    {
        Bytes bytes(SettingsBlockSize(bit, 5));
        std::memcpy(bytes.data(), SettingsBlockAddress(bit), bytes.size());
        return bytes;
    }
};

TEST_F(SettingsRecordTest, DefaultsRecordLayout)
{
    const Bytes record = writeRecord(kDefaultsFileMask);
    // Header and blocks together. A change in the size of a single default block shows up here
    // before the finer checks run.
    ASSERT_EQ(record.size(), 1987u);
    EXPECT_EQ(record[8], 1);
    EXPECT_EQ(valueAt<std::uint32_t>(record, 16), kDefaultsFileMask);
    EXPECT_EQ(record[30], 3);
    // Building the record in memory and writing it to a file must give the same bytes for the same
    // globals.
    EXPECT_EQ(record, BuildSettingsRecord(kDefaultsFileMask));

    // Blocks follow in increasing bit order, each at its stored size.
    std::size_t at = 36;
    for (unsigned i = 0; i < 22; ++i) {
        const std::uint32_t bit = 1u << i;
        // A block left out of the mask takes no room in the file, so the offset must not move for
        // it.
        if (!(kDefaultsFileMask & bit))
            continue;
        const Bytes block = storedBytes(bit);
        EXPECT_TRUE(std::equal(block.begin(), block.end(), record.begin() + static_cast<long>(at)))
            << "block 0x" << std::hex << bit;
        at += block.size();
    }
    // Ending exactly at the record's size shows that nothing follows the last block.
    EXPECT_EQ(at, record.size());
    // Spot checks straight from the file: TriggerParams starts at 52.
    EXPECT_EQ(valueAt<std::int16_t>(record, 52 + 24), 2000);
    // Offset 107 is odd: the stored fields are packed without alignment, which is why values are
    // copied out rather than read through a typed pointer.
    EXPECT_EQ(valueAt<std::uint16_t>(record, 52 + 55), 30000);
    EXPECT_EQ(valueAt<float>(record, 52 + 70), -170.0f);
}

TEST_F(SettingsRecordTest, EveryBlockRoundTrips)
{
    // A distinct pattern in every byte of every block, then the fields that
    // the load fix-ups look at set to values they keep, and those the
    // settings pages would refuse given their built-in values (as a read
    // gives them).
    for (unsigned i = 0; i < 22; ++i) {
        auto* bytes = static_cast<unsigned char*>(SettingsBlockAddress(1u << i));
        // The value wraps modulo 256. As 31 is odd, it repeats within a block only after 256
        // bytes, and the 7 per block shifts neighbours apart: byte 1 of block 1 is 31 + 7 + 1 =
        // 39, byte 1 of block 0 is 32. Swapped or shifted blocks are thus noticed.
        for (std::size_t at = 0; at < SettingsBlockSize(1u << i, 5); ++at)
            bytes[at] = static_cast<unsigned char>(at * 31 + i * 7 + 1);
    }
    // A rate or channel count of 0 would keep the whole format block from being applied, as
    // LoadFixups shows.
    g_InputWaveFormat.samplesPerSec = 96000;
    g_InputWaveFormat.channels = 2;
    g_TriggerParams.minClickEnergy = 3.0f;
    g_TriggerParams.backgroundConstant2 = 0.5f;
    // A range of 0 would make the load replace the sensitivity as well as the range.
    g_TriggerParams.adcRangeVolts = 0.2f;
    g_InputDeviceParams.wavStartSeconds = 2.0f;
    // The maximum must lie above the minimum, or the load would replace both ends of the axis.
    g_DisplayParams.maxAmplitude = 150;
    g_DisplayParams.minAmplitude = 60;
    g_TrackingParams.zoomStep = 2.0f;
    g_EventStorageParams.storage = 2;
    for (unsigned i = 0; i < 22; ++i) {
        auto* bytes = static_cast<unsigned char*>(SettingsBlockAddress(1u << i));
        // Passing the block as both pointers corrects it in place. This has to come before the
        // expected bytes are copied, since the read applies the same limits and would otherwise
        // differ from the raw pattern.
        KeepSettingsInRange(1u << i, bytes, bytes, nullptr);
    }

    std::vector<Bytes> written;
    for (unsigned i = 0; i < 22; ++i)
        written.push_back(storedBytes(1u << i));
    // Block 4 is bit 0x10. The pattern put 16 * 31 + 4 * 7 + 1 = 525, modulo 256 = 13, into this
    // byte, but the writer stores 5 there.
    written[4][16] = 5;   // the click-file header is always written as the current version
    writeRecord(kAllBlocks);

    // Clears the pattern from the globals, so that equal bytes afterwards can only have come from
    // the file.
    InitSettingsRecords();
    EXPECT_EQ(readRecord(kAllBlocks, kAllBlocks), kAllBlocks);
    for (unsigned i = 0; i < 22; ++i)
        EXPECT_EQ(storedBytes(1u << i), written[i]) << "block 0x" << std::hex << (1u << i);
}

// One block stored with a value, read back: what the read made of it.
struct LoadCase {
    // Shown by SCOPED_TRACE when a check fails, as all cases run through the same lines.
    const char* name;
    std::uint32_t bit;
    // Runs on freshly reset globals just before the write, so it sets only the fields the case is
    // about.
    std::function<void()> store;
    // Runs after the read and sees what the load left in the globals.
    std::function<void()> check;
    RefusedSettings refused = {};   // the values handed back as not used
    bool applied = true;            // the block is applied at all
};

// Each case's block is written with OfflineIdParams after it, and read back:
// the block after it still loads as stored.
void RunLoadCases(const std::string& recordFile, std::span<const LoadCase> cases)
{
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the built-in values, so nothing set by the case before gets into
        // its record.
        InitSettingsRecords();
        c.store();
        // 0x80 is OfflineIdParams. Blocks are stored in increasing bit order, so it follows a
        // tested block of 0x2 and precedes one of 0x100.
        const std::uint32_t mask = c.bit | 0x80;
        writeRecordFile(recordFile, mask);
        InitSettingsRecords();
        // A marker unlike the stored 30. Finding 30 after the read proves that this block was
        // loaded, not merely left alone.
        g_OfflineIdParams.echoTimeWindow = 77;
        RefusedSettings refused;
        BinaryFile file(recordFile, BinaryFile::Mode::ReadOnly);
        file.seek(36);
        // A block that is not applied is missing from the result, yet its bytes must still be
        // passed over, or OfflineIdParams behind it would load from the wrong place.
        EXPECT_EQ(ReadSettingsBlocks(mask, mask, &file, 5, &refused), c.applied ? mask : 0x80u);
        EXPECT_EQ(+g_OfflineIdParams.echoTimeWindow, 30);
        c.check();
        // Compares the whole list, so an unexpected entry fails the case just as a missing one
        // does.
        EXPECT_EQ(refused, c.refused);
    }
}

// A stored value the settings pages would refuse is not used: the block's
// built-in value stands in, the value is handed back to be told, and the
// rest of the block, and the blocks after it, load as stored.
TEST_F(SettingsRecordTest, ValuesThePagesRefuseTakeTheirBuiltInValues)
{
    // Some limits depend on a second field. An FFT length needs its matching order: 2048 is
    // refused while the order still belongs to 1024, but 512 with order 9 stays, as 2 to the 9th
    // is 512. Likewise 0 bins per octave is refused on the log scale and kept once logTimeScale is
    // 0. A case with an empty refused list must come through with its stored value.
    const LoadCase cases[] = {
        {"window length -5", 0x100, [] { g_DisplayParams.windowLength = -5; g_DisplayParams.maxIci = 3.0f; },
         [] {
             EXPECT_EQ(+g_DisplayParams.windowLength, 20);
             EXPECT_EQ(+g_DisplayParams.maxIci, 3.0f);
         },
         {{"Window Length", "-5"}}},
        {"FFT length -1", 0x4, [] { g_OfflineAnalysisParams.fftLength = -1; g_OfflineAnalysisParams.fftLog2 = 0; },
         [] {
             // Length and order are replaced as a pair, 1024 being 2 to the 10th. Only the length
             // is handed back.
             EXPECT_EQ(+g_OfflineAnalysisParams.fftLength, 1024);
             EXPECT_EQ(+g_OfflineAnalysisParams.fftLog2, 10);
         },
         {{"FFT Length", "-1"}}},
        {"FFT length without its order", 0x8, [] { g_DetectionAnalysisParams.fftLength = 2048; },
         [] { EXPECT_EQ(+g_DetectionAnalysisParams.fftLength, 1024); }, {{"FFT Length", "2048"}}},
        {"FFT length 512 with its order", 0x8,
         [] { g_DetectionAnalysisParams.fftLength = 512; g_DetectionAnalysisParams.fftLog2 = 9; },
         [] { EXPECT_EQ(+g_DetectionAnalysisParams.fftLength, 512); }, {}},
        {"bins per octave 0 on a log scale", 0x40000, [] { g_AutoIdParams.binsPerOctave = 0; },
         [] { EXPECT_EQ(+g_AutoIdParams.binsPerOctave, 6u); }, {{"Time intervals per octave", "0"}}},
        {"bins per octave 0 on a linear scale", 0x40000,
         [] { g_AutoIdParams.binsPerOctave = 0; g_AutoIdParams.logTimeScale = 0; },
         [] { EXPECT_EQ(+g_AutoIdParams.binsPerOctave, 0u); }, {}},
        {"off threshold below zero", 0x2, [] { g_TriggerParams.offThreshold = -4; },
         [] { EXPECT_EQ(+g_TriggerParams.offThreshold, 1000); }, {{"Off Threshold", "-4"}}},
        {"on threshold below off, as the porpoise settings store it", 0x2, [] { g_TriggerParams.onThreshold = 8; },
         [] {
             // An on threshold of 8 under an off threshold of 1000 is accepted: the load does not
             // compare the two.
             EXPECT_EQ(+g_TriggerParams.onThreshold, 8);
             EXPECT_EQ(+g_TriggerParams.offThreshold, 1000);
         },
         {}},
        {"amplitude axis upside down", 0x100,
         [] { g_DisplayParams.maxAmplitude = 50; g_DisplayParams.minAmplitude = 120; },
         [] {
             // With 50 over 120 both ends go back to their built-in values, though only the
             // minimum is reported.
             EXPECT_EQ(+g_DisplayParams.maxAmplitude, 160);
             EXPECT_EQ(+g_DisplayParams.minAmplitude, 80);
         },
         {{"Amplitude Range Min", "120"}}},
        {"signal filter not a number", 0x2, [] { g_TriggerParams.signalConstant = std::nanf(""); },
         [] { EXPECT_EQ(+g_TriggerParams.signalConstant, 1.0f); }, {{"Short Filter", "nan"}}},
        {"filter order 0", 0x200000, [] { g_PreFilterParams.order = 0; g_PreFilterParams.lowCut = 300; },
         [] {
             // The refused order takes its built-in 5, while the low cut stored beside it
             // survives.
             EXPECT_EQ(+g_PreFilterParams.order, 5);
             EXPECT_EQ(+g_PreFilterParams.lowCut, 300);
         },
         {{"Filter order", "0"}}},
    };
    RunLoadCases(recordPath(), cases);
}

TEST_F(SettingsRecordTest, UnknownBitsAreCarriedWithoutBytes)
{
    // One known block, TriggerParams, and two bits above the 22 blocks.
    const std::uint32_t mask = 0x2 | 0x400000 | 0x80000000;
    const Bytes record = writeRecord(mask);
    // Only the 78 bytes of TriggerParams follow the header; the other two bits live in the mask
    // alone.
    EXPECT_EQ(record.size(), 36u + 78u);
    EXPECT_EQ(valueAt<std::uint32_t>(record, 16), mask);

    std::int64_t end = 0;
    // The unknown bits come back in the result as if read, but the file position moves by the
    // known block only.
    EXPECT_EQ(readRecord(mask, mask, 5, &end), mask);
    EXPECT_EQ(end, 36 + 78);
}

TEST_F(SettingsRecordTest, NotWantedBlocksAreSkipped)
{
    g_OfflineAnalysisParams.highPass = 321;
    writeRecord(0x6);
    // Both fields now differ from what the file holds, so the checks can tell a skipped block from
    // a loaded one.
    g_TriggerParams.onThreshold = 77;
    g_OfflineAnalysisParams.highPass = 0;
    std::int64_t end = 0;
    EXPECT_EQ(readRecord(0x6, 0x4, 5, &end), 0x4u);
    EXPECT_EQ(+g_TriggerParams.onThreshold, 77);
    EXPECT_EQ(+g_OfflineAnalysisParams.highPass, 321);
    // The end is 152 either way: the 78 unwanted bytes are passed over, then the 38 wanted ones
    // are read.
    EXPECT_EQ(end, 36 + 78 + 38);
}

TEST_F(SettingsRecordTest, CutRecordAppliesOnlyCompleteBlocks)
{
    g_TriggerParams.onThreshold = 3000;
    g_OfflineAnalysisParams.highPass = 555;
    g_OfflineAnalysisParams.maxDelayMs = 7.0f;
    Bytes record = writeRecord(0x6);
    // Keeps 20 of the 38 bytes of the second block.
    record.resize(36 + 78 + 20);   // the file ends inside AnalysisParams
    writeAll(recordPath(), record);

    InitSettingsRecords();
    const Bytes untouched = storedBytes(0x4);
    // The result names the blocks really applied, so a caller can see from the missing 0x4 that
    // the record was short.
    EXPECT_EQ(readRecord(0x6, 0x6), 0x2u);
    EXPECT_EQ(+g_TriggerParams.onThreshold, 3000);
    EXPECT_EQ(storedBytes(0x4), untouched) << "a cut block is not half overwritten";
}

TEST_F(SettingsRecordTest, LoadFixups)
{
    // Here the load mostly repairs a value silently, and a case without a refused list checks that
    // nothing is reported. Zoom shows both ways: 12 becomes 1.414 without a word, 0.5 and 1 become
    // 1.414 and are handed back, 10 is kept. The last two cases set applied to false: a format
    // without a rate or channels is dropped whole, leaving 44100 Hz and 2 channels in memory.
    const LoadCase cases[] = {
        {"no click energy", 0x2, [] { g_TriggerParams.minClickEnergy = 0.0f; },
         [] { EXPECT_EQ(+g_TriggerParams.minClickEnergy, 5.0f); }},
        {"no second constant", 0x2,
         [] {
             // The second constant, 1e-10, counts as absent and is derived from the first: a tenth
             // of 0.002 is 0.0002.
             g_TriggerParams.backgroundConstant = 0.002f;
             g_TriggerParams.backgroundConstant2 = 1e-10f;
         },
         [] { EXPECT_FLOAT_EQ(+g_TriggerParams.backgroundConstant2, 0.0002f); }},
        {"no ADC range", 0x2,
         [] {
             g_TriggerParams.adcRangeVolts = 0.0f;
             g_TriggerParams.sensitivityDb = -150.0f;
         },
         [] {
             // The stored -150 is given up together with the missing range; the two are replaced
             // as a pair.
             EXPECT_EQ(+g_TriggerParams.sensitivityDb, -170.0f);
             EXPECT_EQ(+g_TriggerParams.adcRangeVolts, 0.1f);
         }},
        {"WAV start below a second", 0x20, [] { g_InputDeviceParams.wavStartSeconds = 0.5f; },
         [] { EXPECT_EQ(+g_InputDeviceParams.wavStartSeconds, 0.0f); }},
        {"WAV start of a second", 0x20, [] { g_InputDeviceParams.wavStartSeconds = 1.0f; },
         [] { EXPECT_EQ(+g_InputDeviceParams.wavStartSeconds, 1.0f); }},
        {"both channels 0", 0x20,
         [] {
             g_InputDeviceParams.channel0 = 0;
             g_InputDeviceParams.channel1 = 0;
         },
         [] {
             // Two equal channels of 0 become the pair 0 and 1; only the second one changes.
             EXPECT_EQ(+g_InputDeviceParams.channel0, 0);
             EXPECT_EQ(+g_InputDeviceParams.channel1, 1);
         }},
        {"amplitude axis 90/90", 0x100,
         [] {
             g_DisplayParams.maxAmplitude = 90;
             g_DisplayParams.minAmplitude = 90;
         },
         [] {
             // An axis with equal ends gets 200 and 100, not the 160 and 80 that an axis stored
             // upside down gets.
             EXPECT_EQ(+g_DisplayParams.maxAmplitude, 200);
             EXPECT_EQ(+g_DisplayParams.minAmplitude, 100);
         },
         {{"Amplitude Range Min", "90"}}},
        {"zoom 0.5", 0x800, [] { g_TrackingParams.zoomStep = 0.5f; },
         [] { EXPECT_EQ(+g_TrackingParams.zoomStep, 1.414f); }, {{"Zoom step size for plot window", "0.5"}}},
        {"zoom 12", 0x800, [] { g_TrackingParams.zoomStep = 12.0f; },
         [] { EXPECT_EQ(+g_TrackingParams.zoomStep, 1.414f); }},
        {"zoom 1, which the map options refuse", 0x800, [] { g_TrackingParams.zoomStep = 1.0f; },
         [] { EXPECT_EQ(+g_TrackingParams.zoomStep, 1.414f); }, {{"Zoom step size for plot window", "1"}}},
        {"zoom 10", 0x800, [] { g_TrackingParams.zoomStep = 10.0f; },
         [] { EXPECT_EQ(+g_TrackingParams.zoomStep, 10.0f); }},
        {"no storage kind", 0x100000, [] { g_EventStorageParams.storage = 0; },
         [] { EXPECT_EQ(+g_EventStorageParams.storage, 1u); }},
        {"sample rate 0", 0x1, [] { g_InputWaveFormat.samplesPerSec = 0; },
         [] { EXPECT_EQ(+g_InputWaveFormat.samplesPerSec, 44100u); }, {}, false},
        {"no channels", 0x1, [] { g_InputWaveFormat.channels = 0; },
         [] { EXPECT_EQ(+g_InputWaveFormat.channels, 2); }, {}, false},
    };
    RunLoadCases(recordPath(), cases);
}

TEST_F(SettingsRecordTest, RewriteChangesOnlyTheChosenBlocks)
{
    const Bytes before = writeRecord(0x6);
    // Neither new value is in the file yet. The rewrite may carry over only the second, since
    // TriggerParams is not asked for.
    g_TriggerParams.onThreshold = 4444;
    g_OfflineAnalysisParams.highPass = 99;

    BinaryFile file(recordPath(), BinaryFile::Mode::ReadWrite);
    // The file has just been opened, so the call finds the record header at the start. 0x8 is
    // asked for but not held by the record, and it is ignored rather than added, as that would
    // change the record's length.
    EXPECT_EQ(RewriteSettingsBlocks(0x4 | 0x8, &file), 0x4u);
    EXPECT_EQ(file.position(), 36 + 78 + 38);
    file.close();

    const Bytes after = readAll(recordPath());
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        // 114 = 36 + 78, the header and TriggerParams. These bytes must stay although onThreshold
        // is now 4444 in memory.
        if (i < 114) {
            EXPECT_EQ(after[i], before[i]) << i;
        }
    }
    // The high pass is the first field of the rewritten block.
    EXPECT_EQ(valueAt<std::int16_t>(after, 114), 99);

    // A mask the record does not hold: nothing written, pointer at the record's end.
    file.open(recordPath(), BinaryFile::Mode::ReadWrite);
    EXPECT_EQ(RewriteSettingsBlocks(0x8 | 0x100, &file), 0u);
    EXPECT_EQ(file.position(), 152);
    file.close();
    EXPECT_EQ(readAll(recordPath()), after);
    EXPECT_TRUE(shown().empty());
}

TEST_F(SettingsRecordTest, RewriteRefusesAClickRecord)
{
    ClickHeader click;
    click.StartSample = 100;
    // Click headers and record headers are both 36 bytes long, so they differ by content only. The
    // 78 bytes behind leave room for a TriggerParams block, so the refusal cannot come from a
    // short file.
    Bytes record(36 + 78);
    std::memcpy(record.data(), &click, 36);
    writeAll(recordPath(), record);

    BinaryFile file(recordPath(), BinaryFile::Mode::ReadWrite);
    plat::BoxMessages boxes;
    EXPECT_EQ(RewriteSettingsBlocks(0x2, &file, &boxes), 0u);
    file.close();
    EXPECT_EQ(readAll(recordPath()), record);
    // The message goes into the list passed in; with such a list, the function shows no box of its
    // own.
    EXPECT_EQ(boxes, (plat::BoxMessages{{"This is a click - not a section mark ", "Error", plat::MB_ICONERROR}}));
    EXPECT_TRUE(shown().empty());   // the caller shows it
}

TEST_F(SettingsRecordTest, NoFile)
{
    plat::BoxMessages boxes;
    EXPECT_EQ(WriteSettingsRecord(0x2, static_cast<BinaryFile*>(nullptr), &boxes), 0u);
    EXPECT_EQ(boxes, (plat::BoxMessages{{"No file", "Error", plat::MB_ICONERROR}}));
    EXPECT_EQ(ReadSettingsBlocks(0x2, 0x2, static_cast<BinaryFile*>(nullptr), 5), 0u);
    EXPECT_EQ(RewriteSettingsBlocks(0x2, static_cast<BinaryFile*>(nullptr), &boxes), 0u);
    // Still the one message from the write: rewriting without a file returns 0 and adds nothing.
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(shown().empty());
}

TEST_F(SettingsRecordTest, NewRecordsCarryTheCurrentFormatVersion)
{
    // An old file's header version, loaded while it was open, stays for its
    // bearings but never reaches a record written now.
    g_ClickFileHeader.formatVersion = 0;
    const Bytes record = writeRecord(0x10);
    // The click-file header is the only block here, so it starts at 36, with its version at byte
    // 16.
    EXPECT_EQ(static_cast<std::int8_t>(record[36 + 16]), 5);
    // The writer puts the 5 into the file only; the global keeps the old version.
    EXPECT_EQ(+g_ClickFileHeader.formatVersion, 0);
    EXPECT_EQ(+NewClickFileHeader().formatVersion, 5);
}

TEST_F(SettingsRecordTest, VersionTwoBlocks)
{
    // Version-2 bits 0x1, 0x40, 0x80, 0x200 in version-2 order: the format,
    // OfflineIdParams (32 bytes), the detection AnalysisParams (18 bytes),
    // PlaybackParams (28 bytes).
    const std::uint32_t present = ConvertOldSettingsMask(0x1 | 0x40 | 0x80 | 0x200);
    // 0x40 turns into 0x80 and 0x80 into 0x8, while 0x1 and 0x200 keep their places.
    ASSERT_EQ(present, 0x1u | 0x80 | 0x8 | 0x200);
    // The blocks start at 36, 52, 84 and 102. This is not the increasing order of the converted
    // bits, where 0x8 would precede 0x80, so the reader has to follow the version-2 order.
    Bytes record(36 + 16 + 32 + 18 + 28, 0);
    putAt<std::uint32_t>(record, 36 + 4, 22050);
    putAt<std::uint16_t>(record, 36 + 2, 1);
    putAt<float>(record, 52 + 0, 0.25f);             // spectrum update
    putAt<std::int16_t>(record, 52 + 30, 12);        // amplitude difference
    putAt<std::int16_t>(record, 84 + 0, 150);        // high pass
    putAt<std::int16_t>(record, 84 + 16, 2);         // window
    putAt<std::uint32_t>(record, 102 + 4, 22050);    // playback rate
    putAt<std::uint32_t>(record, 102 + 24, 0xFFFFFFFF);   // the 4 bytes skipped
    writeAll(recordPath(), record);

    // Both marked fields lie beyond the shorter version-2 blocks, and a read of those must leave
    // them as they are.
    g_DetectionAnalysisParams.rotateEnds = 1;
    g_OfflineIdParams.spare32[0] = 7;
    // A block the record does not hold, kept to show that the read does not touch it.
    const Bytes tracking = storedBytes(0x800);
    std::int64_t end = 0;
    EXPECT_EQ(readRecord(present, present, 2, &end), present);
    // Reaching the end exactly shows that the 4 extra playback bytes were consumed too.
    EXPECT_EQ(end, static_cast<std::int64_t>(record.size()));
    EXPECT_EQ(+g_InputWaveFormat.samplesPerSec, 22050u);
    EXPECT_EQ(+g_OfflineIdParams.spectrumUpdate, 0.25f);
    EXPECT_EQ(+g_OfflineIdParams.amplitudeDifference, 12);
    EXPECT_EQ(+g_OfflineIdParams.spare32[0], 7) << "beyond the version-2 size the block stays";
    EXPECT_EQ(+g_DetectionAnalysisParams.highPass, 150);
    EXPECT_EQ(+g_DetectionAnalysisParams.window, 2);
    EXPECT_EQ(+g_DetectionAnalysisParams.rotateEnds, 1);
    EXPECT_EQ(+g_PlaybackParams.rate, 22050u);
    EXPECT_EQ(storedBytes(0x800), tracking);
}

// The frequencies of an analysis block read from a file keep the Hz they
// meant when read (the scale of the rate read with them) when another rate
// comes in afterwards, also from files written before the scale was kept
// (byte 19 empty) and from version-2 files, whose blocks end before it.
TEST_F(SettingsRecordTest, AnalysisFrequenciesKeepTheirHzWhenAnotherRateComesIn)
{
    // The stored number counts units that depend on the record's rate: 200 at 44.1 kHz means 200
    // Hz, but 1200 at 192 kHz means 12000 Hz and 15 at 96 kHz means 150 Hz, 10 Hz a unit. Each
    // later rate is one that would use the other unit, so a scale taken from the current rate
    // would be wrong by a factor of ten.
    const struct {
        const char* name;
        int version;
        std::uint32_t recordRate;
        std::int16_t highPass;
        std::uint32_t laterRate;
        unsigned hz;
    } cases[] = {
        {"44.1 kHz record, then 192 kHz", 5, 44100, 200, 192000, 200},
        {"192 kHz record, then 44.1 kHz", 5, 192000, 1200, 44100, 12000},
        {"96 kHz version-2 record, then 22.05 kHz", 2, 96000, 15, 22050, 150},
    };
    constexpr std::size_t kUnitByte = 19;
    // Returns a reference, so the same helper can clear the byte and set it.
    const auto unitByte = [](AnalysisParams& block) -> unsigned char& {
        return reinterpret_cast<unsigned char*>(&block)[kUnitByte];
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::uint32_t present = 0x1 | 0x4 | 0x8;
        if (c.version == 2) {
            // The version-2 record holds the format and the detection block only; the mask becomes
            // 0x1 and 0x8.
            present = ConvertOldSettingsMask(0x1 | 0x80);
            Bytes record(36 + 16 + 18, 0);
            // The channel count must not be 0, or the format block and its rate would not be
            // applied.
            putAt<std::uint16_t>(record, 36 + 2, 2);
            putAt<std::uint32_t>(record, 36 + 4, c.recordRate);
            putAt<std::int16_t>(record, 52, c.highPass);
            writeAll(recordPath(), record);
        } else {
            g_InputWaveFormat.samplesPerSec = c.recordRate;
            for (AnalysisParams* block : {&g_OfflineAnalysisParams, &g_DetectionAnalysisParams}) {
                block->highPass = c.highPass;
                // Leaves the scale empty, as in files from before it was kept, so the read has to
                // work it out from the rate.
                unitByte(*block) = 0;
            }
            writeRecord(present);
        }
        // The blocks in memory hold the scale of units before the record.
        InitSettingsRecords();
        // A leftover 1 must not survive. An 18-byte version-2 block ends before byte 19, so
        // copying the stored bytes alone would leave it in place.
        unitByte(g_OfflineAnalysisParams) = unitByte(g_DetectionAnalysisParams) = 1;
        ASSERT_EQ(readRecord(present, present, c.version), present);
        EXPECT_EQ(+g_InputWaveFormat.samplesPerSec, c.recordRate);
        // Changes the rate only after the read, which is when the kept scale starts to matter.
        g_InputWaveFormat.samplesPerSec = c.laterRate;
        for (std::uint32_t bit : {0x4u, 0x8u}) {
            if (!(present & bit))
                continue;
            const auto& block = *static_cast<const AnalysisParams*>(SettingsBlockAddress(bit));
            // The stored number itself is not converted; only its scale is remembered.
            EXPECT_EQ(+block.highPass, c.highPass) << "block 0x" << bit;
            // The length of 65536 makes the bins narrow, about 2.9 Hz at 192 kHz, so a tenfold
            // error in the frequency gives a clearly different bin.
            EXPECT_EQ(ScaledField0(block, 65536), FrequencyToBin(c.hz, 65536)) << "block 0x" << bit;
        }
    }
}

TEST_F(SettingsRecordTest, VersionTwoSectionTimeHasNoEndReason)
{
    // A version-2 section time has 20 bytes and ends right after the duration at offset 16.
    Bytes record(36 + 20, 0);
    putAt<std::uint16_t>(record, 36 + 0, 2009);
    putAt<std::uint32_t>(record, 36 + 16, 88200);
    writeAll(recordPath(), record);

    g_SectionTime.endReason = 7;   // the section read before
    g_SectionTime.spare22[3] = 1;
    EXPECT_EQ(readRecord(0x40, 0x40, 2), 0x40u);
    EXPECT_EQ(+g_SectionTime.start.year, 2009);
    EXPECT_EQ(+g_SectionTime.durationSamples, 88200u);
    // The tail is cleared here, unlike in VersionTwoBlocks, where the bytes beyond the old size
    // stay. Otherwise this section would show the end reason of the one read before.
    EXPECT_EQ(+g_SectionTime.endReason, 0);
    EXPECT_EQ(+g_SectionTime.spare22[3], 0);
}

TEST_F(SettingsRecordTest, AppendToTheClickFile)
{
    const std::string path = (folder_ / "a.clk").string();
    auto stream = std::make_unique<ClickFileStream>(path, BinaryFile::Mode::CreateAlways);
    ASSERT_TRUE(stream->isOpen());
    // Something in front of the record, so that its offset is 18 and a function assuming 0 would
    // fail.
    const unsigned char head[18] = {};
    ASSERT_EQ(stream->write(head, sizeof head), sizeof head);

    std::uint64_t offset = 0;
    EXPECT_EQ(AppendSettingsRecord(0x2 | 0x40, stream.get(), &offset), 0x42u);
    EXPECT_EQ(offset, 18u);
    // 18 + 36 + 78 + 40 = 172, the 40 bytes being SectionTime.
    EXPECT_EQ(stream->position(), 18 + 36 + 78 + 40);

    // Rewrite in place through the click file.
    g_TriggerParams.offThreshold = 1234;
    // Rewriting starts at the record header, whereas reading starts 36 bytes later at the first
    // block; the caller sets the position for both.
    stream->seek(static_cast<std::int64_t>(offset));
    EXPECT_EQ(RewriteSettingsBlocks(0x2, stream.get()), 0x2u);
    // Overwrites the value in memory, so the 1234 found below must come from the file.
    g_TriggerParams.offThreshold = 1;
    stream->seek(static_cast<std::int64_t>(offset) + 36);
    EXPECT_EQ(ReadSettingsBlocks(0x42, 0x2, stream.get(), 5), 0x2u);
    EXPECT_EQ(+g_TriggerParams.offThreshold, 1234);
    // Ends the stream before the file is read again by its path.
    stream.reset();

    const Bytes file = readAll(path);
    ASSERT_EQ(file.size(), 18u + 36 + 78 + 40);
    EXPECT_EQ(valueAt<std::uint32_t>(file, 18 + 16), 0x42u);

    // Without a file and with no click file open.
    plat::BoxMessages boxes;
    EXPECT_EQ(AppendSettingsRecord(0x2, nullptr, nullptr, &boxes), 0u);
    EXPECT_EQ(boxes, (plat::BoxMessages{{"No file", "Error", plat::MB_ICONERROR}}));
}

} // namespace
