/*
 * Pins down the stored form of the settings: the bytes a block bit takes at a format version, the
 * global behind it, its built-in values, and what the accessors make of them. The block tests look
 * things up by mask bit, and the defaults test copies the live global's bytes and reads fields at
 * fixed offsets, so a field that moves fails here. Several accessors take their input from shared
 * globals such as g_InputWaveFormat, so a test sets those before it calls them.
 */
#include "test_settings_support.h"

#include "model/SettingsAccessors.h"
#include "model/SettingsBlockTable.h"
#include "model/SettingsRecord.h"
#include "model/WavHeader.h"

#include <cstring>

namespace {

using namespace settings_test;

// A size of 0 means that the version has no such block: 0x800 takes 45 bytes at version 5 and none
// at version 2. Newer is not always larger, as 0x200 goes from 28 bytes down to 24. The address is
// null exactly where the version 5 size is 0, as for 0x400000.
TEST(SettingsBlockTable, StoredSizesAtVersionsFiveAndTwo)
{
    struct {
        std::uint32_t bit;
        std::size_t size, sizeV2;
    } const table[] = {
        {0x1, 16, 16},      {0x2, 78, 54},      {0x4, 38, 18},       {0x8, 38, 18},
        {0x10, 18, 18},     {0x20, 52, 20},     {0x40, 40, 20},      {0x80, 56, 32},
        {0x100, 124, 100},  {0x200, 24, 28},    {0x400, 127, 0},     {0x800, 45, 0},
        {0x1000, 283, 283}, {0x2000, 288, 288}, {0x4000, 388, 388},  {0x8000, 44, 0},
        {0x10000, 31, 0},   {0x20000, 54, 0},   {0x40000, 119, 0},   {0x80000, 44, 0},
        {0x100000, 368, 0}, {0x200000, 44, 0},  {0x400000, 0, 0},    {0x80000000, 0, 0},
    };
    for (const auto& row : table) {
        EXPECT_EQ(SettingsBlockSize(row.bit, 5), row.size) << std::hex << row.bit;
        EXPECT_EQ(SettingsBlockSize(row.bit, 2), row.sizeV2) << std::hex << row.bit;
        EXPECT_EQ(SettingsBlockSize(row.bit, 0), row.sizeV2) << "versions 0 and 1 read like 2";
        EXPECT_EQ(SettingsBlockSizeV2(row.bit), row.sizeV2);
        EXPECT_EQ(SettingsBlockAddress(row.bit) != nullptr, row.size != 0);
    }
    // The sizes are not added up here: 0x1 and 0x2 would give 16 + 78 = 94. A mask of several bits
    // goes to SettingsMaskSize.
    EXPECT_EQ(SettingsBlockSize(0x3, 5), 0u) << "two bits are no block";
    EXPECT_EQ(SettingsMaskSize(kDefaultsFileMask, 5), 1951u);
    EXPECT_EQ(SettingsMaskSize(kLocalDefaultsMask, 5), 564u);
}

// Sizes alone cannot tell some blocks apart: 0x4 and 0x8 are both 38 bytes, 0x8000 and 0x200000
// both 44. Comparing addresses catches two such entries being swapped.
TEST(SettingsBlockTable, BlockAddressesAreTheNamedGlobals)
{
    EXPECT_EQ(SettingsBlockAddress(0x4), &g_OfflineAnalysisParams);
    EXPECT_EQ(SettingsBlockAddress(0x8), &g_DetectionAnalysisParams);
    EXPECT_EQ(SettingsBlockAddress(0x8000), &g_TriggerFilterParams);
    EXPECT_EQ(SettingsBlockAddress(0x200000), &g_PreFilterParams);
    EXPECT_EQ(SettingsBlockAddress(0x100000), &g_EventStorageParams);
}

// Old 0x8, 0x10, 0x20 and 0x40 each move up one bit, and old 0x80 becomes 0x8. So 0x88 gives 0x10
// | 0x8 = 0x18, and 0x42 gives 0x2 | 0x80 = 0x82. Old bits from 0x400 up that are tried here
// convert to nothing.
TEST(SettingsBlockTable, VersionTwoMasks)
{
    struct {
        std::uint32_t old, current;
    } const table[] = {
        {0x88, 0x18}, {0x42, 0x82}, {0x400, 0}, {0x31F, 0x337},
        {0x1000, 0}, {0x80000000, 0},
    };
    for (const auto& row : table)
        EXPECT_EQ(ConvertOldSettingsMask(row.old), row.current) << std::hex << row.old;

    // Version-2 records keep their blocks in version-2 bit order: the
    // detection AnalysisParams (old 0x80) after OfflineIdParams (old 0x40).
    const auto& order = SettingsRecordOrder(2);
    // Index i holds the current bit for old bit 1 << i, so index 7 (old 0x80) holds 0x8. A reader
    // that took the blocks in current bit order would read from the wrong place after 0x4.
    const std::uint32_t expected[] = {0x1, 0x2, 0x4, 0x10, 0x20, 0x40, 0x80, 0x8, 0x100, 0x200, 0x400};
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(order[i], expected[i]) << i;
    EXPECT_EQ(SettingsRecordOrder(5)[3], 0x8u);
}

enum class Type { U8, I8, U16, I16, U32, I32, F32, Text };

// One field's expected default. A double holds every 32-bit integer and float exactly, so one
// value column serves all numeric types. Float fractions need the f suffix: 0.0001 as a double
// differs from the stored float widened to double. Text rows use text and leave value at 0.
struct DefaultCase {
    std::uint32_t bit;
    std::size_t offset;
    Type type;
    double value;
    const char* text = nullptr;
};

double storedValue(const Bytes& b, std::size_t offset, Type type)
{
    switch (type) {
    case Type::U8: return valueAt<std::uint8_t>(b, offset);
    case Type::I8: return valueAt<std::int8_t>(b, offset);
    case Type::U16: return valueAt<std::uint16_t>(b, offset);
    case Type::I16: return valueAt<std::int16_t>(b, offset);
    case Type::U32: return valueAt<std::uint32_t>(b, offset);
    case Type::I32: return valueAt<std::int32_t>(b, offset);
    case Type::F32: return valueAt<float>(b, offset);
    case Type::Text: break;
    }
    return 0;
}

// Googletest wants one fixture class per suite, so the accessor tests that need SettingsTest sit
// in this suite and not among the plain TESTs of SettingsAccessors.
class SettingsDefaults : public SettingsTest {};

TEST_F(SettingsDefaults, BuiltInDefaultsAtTheirStoredOffsets)
{
    const DefaultCase cases[] = {
        {0x1, 4, Type::U32, 44100}, {0x1, 8, Type::U32, 176400}, {0x1, 14, Type::U16, 16},
        {0x2, 0, Type::F32, 0.0001f}, {0x2, 22, Type::I16, 1000}, {0x2, 24, Type::I16, 2000},
        {0x2, 30, Type::I16, 1024}, {0x2, 36, Type::F32, 0.00001f}, {0x2, 40, Type::I16, 100},
        {0x2, 50, Type::I32, 10}, {0x2, 55, Type::U16, 30000}, {0x2, 57, Type::F32, 1.0},
        {0x2, 61, Type::U8, 1}, {0x2, 66, Type::F32, 5.0}, {0x2, 70, Type::F32, -170.0},
        {0x2, 74, Type::F32, 0.1f},
        {0x4, 0, Type::I16, 200}, {0x4, 8, Type::F32, 2.0}, {0x4, 12, Type::I16, 1024}, {0x4, 14, Type::I16, 10},
        {0x8, 12, Type::I16, 1024},
        {0x10, 16, Type::I8, 5},
        {0x20, 0, Type::U32, 1}, {0x20, 4, Type::U32, 2}, {0x20, 20, Type::U32, 6}, {0x20, 28, Type::I16, 16},
        {0x20, 40, Type::I8, 1},
        {0x80, 20, Type::F32, 0.8f}, {0x80, 24, Type::I16, 30}, {0x80, 30, Type::I16, 10},
        {0x100, 4, Type::I32, 20}, {0x100, 28, Type::F32, 2.0}, {0x100, 88, Type::U32, 1},
        {0x100, 104, Type::I16, 160}, {0x100, 106, Type::I16, 80}, {0x100, 110, Type::I16, 2},
        {0x100, 114, Type::I16, 100}, {0x100, 123, Type::U8, 1},
        {0x200, 0, Type::U16, 1}, {0x200, 4, Type::U32, 44100}, {0x200, 9, Type::I16, 0},
        {0x400, 0, Type::U32, 1}, {0x400, 15, Type::U8, 1}, {0x400, 22, Type::Text, 0, "dd/mm/yy hh:nn:ss.zzz"},
        {0x800, 1, Type::U16, 10}, {0x800, 7, Type::U32, 300}, {0x800, 16, Type::F32, 1.414f},
        {0x800, 20, Type::U16, 1}, {0x800, 32, Type::U8, 1},
        {0x2000, 0, Type::Text, 0, "VLX"}, {0x2000, 265, Type::F32, 1.0},
        {0x8000, 0, Type::I16, 1}, {0x8000, 4, Type::I32, 2000}, {0x8000, 8, Type::I32, 10000},
        {0x8000, 16, Type::I32, 5}, {0x200000, 16, Type::I32, 5},
        {0x10000, 1, Type::I32, 50}, {0x10000, 7, Type::I32, 100},
        {0x20000, 0, Type::U16, 3}, {0x20000, 10, Type::F32, 256.0},
        {0x40000, 1, Type::U32, 2}, {0x40000, 27, Type::F32, 5.0}, {0x40000, 39, Type::U32, 100},
        {0x40000, 75, Type::U32, 20}, {0x40000, 79, Type::U8, 1},
        {0x80000, 6, Type::I32, 48000}, {0x80000, 10, Type::F32, 50.0},
        {0x100000, 0, Type::U32, 1}, {0x100000, 273, Type::I32, 60},
    };
    // Offsets count within the version 5 block, and a field must end inside it: the float at 74 in
    // block 0x2 fills the last four of its 78 bytes.
    for (const DefaultCase& c : cases) {
        const std::size_t size = SettingsBlockSize(c.bit, 5);
        Bytes block(size);
        std::memcpy(block.data(), SettingsBlockAddress(c.bit), size);
        // Text has to branch off here: storedValue returns 0 for it and the row's value is 0, so
        // the numeric check would pass whatever the text was.
        if (c.type == Type::Text)
            EXPECT_STREQ(reinterpret_cast<const char*>(block.data() + c.offset), c.text) << std::hex << c.bit;
        else
            EXPECT_EQ(storedValue(block, c.offset, c.type), c.value)
                << "block 0x" << std::hex << c.bit << std::dec << " +" << c.offset;
    }

    // The default click folder is stored expanded.
    const std::string folder = g_FileOptionParams.folder;
    // The leading folders depend on the machine, so only the absolute form and the last part are
    // checked.
    EXPECT_TRUE(std::filesystem::path(folder).is_absolute()) << folder;
    EXPECT_EQ(std::filesystem::path(folder).filename(), "clicks");
}

TEST_F(SettingsDefaults, ResetKeepsEventStorageAndTheOpenWavHeader)
{
    g_EventStorageParams.storage = 2;
    g_TriggerParams.onThreshold = 7;
    g_PreFilterParams.order = 9;
    g_WavHeader.dataOffset = 44;
    g_WavHeader.valid = 1;

    ResetAllSettings();

    // The unary plus makes a temporary copy, so the check binds no reference to a packed field. It
    // also widens small integers to int, which print as numbers.
    EXPECT_EQ(+g_EventStorageParams.storage, 2u);
    EXPECT_EQ(+g_TriggerParams.onThreshold, 2000);
    EXPECT_EQ(+g_PreFilterParams.order, 1);
    EXPECT_EQ(+g_PreFilterParams.lowCut, 200);
    EXPECT_EQ(+g_TriggerFilterParams.order, 5);
    EXPECT_EQ(+g_TriggerFilterParams.lowCut, 2000);
    EXPECT_EQ(+g_WavHeader.dataOffset, 44u);
    EXPECT_EQ(+g_WavHeader.valid, 1u);
    // The reset leaves this header alone, so the test clears its own values.
    g_WavHeader = WavHeader{};
}

// Each limit belongs to the lower scale: 50000 still gives 1, 50001 gives 10.
TEST(SettingsAccessors, SampleRateScale)
{
    struct {
        std::int64_t rate;
        int scale;
    } const table[] = {
        {44100, 1}, {50000, 1}, {50001, 10}, {500000, 10}, {500001, 100}, {5000000, 100}, {5000001, 1000},
    };
    for (const auto& row : table)
        EXPECT_EQ(SampleRateScale(row.rate), row.scale) << row.rate;
}

TEST_F(SettingsDefaults, ScaledFieldsAreBinsOfTheScaledFrequency)
{
    g_InputWaveFormat.samplesPerSec = 100000;   // scale 10
    AnalysisParams params;
    params.highPass = 20;                       // 200 Hz
    params.lowPass = 1000;                      // 10 kHz
    params.notchStart = -5;                     // no edge
    // Bin = frequency * 1000 / 100000, so 200 Hz gives 2 and 10 kHz gives 100. Without the scale
    // of 10, a highPass of 20 would be a fifth of a bin. A negative edge gives 0.
    EXPECT_EQ(ScaledField0(params, 1000), 2);
    EXPECT_EQ(ScaledField1(params, 1000), 0);
    EXPECT_EQ(ScaledField3(params, 1000), 100);
}

// With two channels 5/1 passes untouched. With four, a channel outside 0 to 3 is refused and left
// as it was, or, with fix set, replaced by 0 for channel0 and 1 for channel1 and accepted. A valid
// partner is kept: 2/7 becomes 2/1.
TEST(SettingsAccessors, ChannelSelection)
{
    struct {
        int channels;
        std::int8_t ch0, ch1;
        bool fix, result;
        std::int8_t after0, after1;
    } const table[] = {
        {2, 5, 1, false, true, 5, 1},
        {4, 5, 1, false, false, 5, 1},
        {4, 5, 1, true, true, 0, 1},
        {4, -1, 1, true, true, 0, 1},
        {4, -1, 1, false, false, -1, 1},
        {4, 2, 7, true, true, 2, 1},
        {4, 3, 2, false, true, 3, 2},
    };
    for (const auto& row : table) {
        InputDeviceParams params;
        params.channel0 = row.ch0;
        params.channel1 = row.ch1;
        EXPECT_EQ(CheckChannelSelection(params, row.channels, row.fix), row.result)
            << row.channels << " " << int(row.ch0) << "/" << int(row.ch1);
        EXPECT_EQ(+params.channel0, row.after0);
        EXPECT_EQ(+params.channel1, row.after1);
    }
}

TEST_F(SettingsDefaults, SmallAccessors)
{
    InputDeviceParams device;
    device.bits = 0;
    EXPECT_EQ(device.BitsPerSample(), 16);
    device.bits = 24;
    EXPECT_EQ(device.BitsPerSample(), 24);

    g_InputWaveFormat.samplesPerSec = 48000;
    device.wavStartSeconds = 1.5f;
    EXPECT_EQ(DurationToSamples(device), 72000);
    // This rules out rounding up, but not rounding to nearest.
    device.wavStartSeconds = 0.00003f;      // 1.44 samples
    EXPECT_EQ(DurationToSamples(device), 1);

    AnalysisParams a, b;
    b.maxDelayMs = 9.0f;
    b.fftLog2 = 3;
    // Delay and FFT settings do not count as filter settings, while rotateEnds does.
    EXPECT_TRUE(EqualFilterSettings(a, &b));
    b.rotateEnds = 1;
    EXPECT_FALSE(EqualFilterSettings(a, &b));
    EXPECT_FALSE(EqualFilterSettings(a, nullptr));

    EventStorageParams storage;
    EXPECT_FALSE(IsDatabaseStorage(storage, 0));
    // A nonzero second argument overrides the stored choice; 0 falls back to it.
    EXPECT_TRUE(IsDatabaseStorage(storage, 2));
    storage.storage = 2;
    EXPECT_TRUE(IsDatabaseStorage(storage, 0));
    EXPECT_FALSE(IsDatabaseStorage(storage, 1));

    StatusDbParams status;
    EXPECT_FALSE(StatusDbEnabled(status));
    status.switch3 = 1;
    EXPECT_TRUE(StatusDbEnabled(status));

    EXPECT_STREQ(FilterTypeName(2), "Chebyshev");
    EXPECT_STREQ(FilterTypeName(7), "Unknown Filter");

    WavInputName name;
    std::strcpy(name.name, "/data/a.wav");
    name.spare260[5] = 9;
    name.Clear();
    // The whole record must be zero, spare bytes included, so emptying just the name would fail.
    EXPECT_EQ(bytesOf(name), Bytes(388, 0));
}

TEST_F(SettingsDefaults, CurrentAnalysisParamsFollowsDetection)
{
    EXPECT_EQ(&CurrentAnalysisParams(), &g_OfflineAnalysisParams);
    plat::installApplicationMode([] { return 2; });
    EXPECT_EQ(&CurrentAnalysisParams(), &g_DetectionAnalysisParams);
    // The installed mode outlives this block, so mode 2 is replaced before the test ends.
    plat::installApplicationMode([] { return 1; });
}

} // namespace
