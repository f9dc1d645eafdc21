/*
 * Describes how settings blocks are stored in a file and repairs a block after it is read. Lookups
 * by bit go through entryOf, which turns the bit into a position in kBlocks; a bit without a block
 * gives size 0, a null address or no fix-up. Version-2 masks must pass through
 * ConvertOldSettingsMask before sizes are asked for, since the table works in current bits.
 * FixLoadedBlock changes the memory it is handed, not the global.
 */
#include "model/SettingsBlockTable.h"

#include "model/SettingsAccessors.h"
#include "model/SettingsBlocks.h"

#include <bit>

namespace {

bool noFixup(void*) { return true; }

// Gives a typed fix-up the void* signature the table needs. The cast is unchecked, so a row must
// pair the Block type with the global it describes.
template <class Block, bool (*Fix)(Block&)>
bool typedFixup(void* block)
{
    return Fix(*static_cast<Block*>(block));
}

bool fixInputWaveFormat(InputWaveFormat& format)
{
    // A damaged format without rate or channels would divide by zero
    // wherever samples are turned into times or frequencies into bins.
    const std::uint32_t rate = format.samplesPerSec;
    const std::uint16_t channels = format.channels;
    return rate != 0 && channels != 0;
}

// SampleRateScale reads the global format, not a copy being loaded, so block 0x1 must be applied
// before this runs; both record orders put it first.
bool fixAnalysisParams(AnalysisParams& analysis)
{
    // A record from before the scale of its frequencies was kept meant the
    // current sample rate's (the record's own rate when it carries one, read
    // before it): it keeps that meaning when another rate comes in.
    KeepFrequencyScale(analysis, SampleRateScale());
    return true;
}

bool fixTriggerParams(TriggerParams& trigger)
{
    if (trigger.minClickEnergy == 0.0f)
        trigger.minClickEnergy = 5.0f;
    // Catches zero and negative values too; a backgroundConstant of 0.0001 gives 0.00001, the
    // built-in default.
    if (trigger.backgroundConstant2 < 1e-9f)
        trigger.backgroundConstant2 = 0.1f * trigger.backgroundConstant;
    // Sensitivity and range are replaced as a pair: a zero range discards the stored sensitivity
    // as well.
    if (trigger.adcRangeVolts == 0.0f) {
        trigger.sensitivityDb = -170.0f;
        trigger.adcRangeVolts = 0.1f;
    }
    return true;
}

bool fixInputDeviceParams(InputDeviceParams& device)
{
    // Offsets below one second, negative ones included, become 0: 0.9 is dropped, 1.0 stays.
    if (device.wavStartSeconds < 1.0f)
        device.wavStartSeconds = 0.0f;
    if (device.channel0 == 0 && device.channel1 == 0)
        device.channel1 = 1;
    return true;
}

bool fixDisplayParams(DisplayParams& display)
{
    // Equal limits leave a span of zero; a reversed pair is not touched.
    if (display.maxAmplitude == display.minAmplitude) {
        display.maxAmplitude = 200;
        display.minAmplitude = 100;
    }
    return true;
}

bool fixTrackingParams(TrackingParams& tracking)
{
    const float zoom = tracking.zoomStep;
    if (zoom < 1.0f || zoom > 10.0f)
        tracking.zoomStep = 1.414f;
    return true;
}

bool fixEventStorageParams(EventStorageParams& storage)
{
    if (storage.storage == 0)
        storage.storage = 1;
    return true;
}

struct BlockEntry {
    std::uint32_t bit;
    std::size_t size;        // stored, current files
    std::size_t sizeV2;      // stored, version-2 files; 0 = none
    void* address;
    std::size_t memorySize;  // sizeof the global
    bool (*fix)(void*);
};

// Row n must describe bit 1 << n, because entryOf indexes by position and does not read the bit
// member. Stored sizes belong to the file format and can differ from memory: InputWaveFormat
// stores 16 of its 18 bytes, and version-2 PlaybackParams stores 28 for a 24-byte global, so
// copying the full stored size would overrun it.
const BlockEntry kBlocks[] = {
    {BitInputWaveFormat, 16, 16, &g_InputWaveFormat, sizeof g_InputWaveFormat, typedFixup<InputWaveFormat, fixInputWaveFormat>},
    {BitTriggerParams, 78, 54, &g_TriggerParams, sizeof g_TriggerParams, typedFixup<TriggerParams, fixTriggerParams>},
    {BitOfflineAnalysisParams, 38, 18, &g_OfflineAnalysisParams, sizeof g_OfflineAnalysisParams, typedFixup<AnalysisParams, fixAnalysisParams>},
    {BitDetectionAnalysisParams, 38, 18, &g_DetectionAnalysisParams, sizeof g_DetectionAnalysisParams, typedFixup<AnalysisParams, fixAnalysisParams>},
    {BitClickFileHeader, 18, 18, &g_ClickFileHeader, sizeof g_ClickFileHeader, noFixup},
    {BitInputDeviceParams, 52, 20, &g_InputDeviceParams, sizeof g_InputDeviceParams, typedFixup<InputDeviceParams, fixInputDeviceParams>},
    {BitSectionTime, 40, 20, &g_SectionTime, sizeof g_SectionTime, noFixup},
    {BitOfflineIdParams, 56, 32, &g_OfflineIdParams, sizeof g_OfflineIdParams, noFixup},
    {BitDisplayParams, 124, 100, &g_DisplayParams, sizeof g_DisplayParams, typedFixup<DisplayParams, fixDisplayParams>},
    {BitPlaybackParams, 24, 28, &g_PlaybackParams, sizeof g_PlaybackParams, noFixup},
    {BitTextOutputParams, 127, 0, &g_TextOutputParams, sizeof g_TextOutputParams, noFixup},
    {BitTrackingParams, 45, 0, &g_TrackingParams, sizeof g_TrackingParams, typedFixup<TrackingParams, fixTrackingParams>},
    {BitStatusDbParams, 283, 283, &g_StatusDbParams, sizeof g_StatusDbParams, noFixup},
    {BitFileOptionParams, 288, 288, &g_FileOptionParams, sizeof g_FileOptionParams, noFixup},
    {BitWavInputName, 388, 388, &g_WavInputName, sizeof g_WavInputName, noFixup},
    {BitTriggerFilterParams, 44, 0, &g_TriggerFilterParams, sizeof g_TriggerFilterParams, noFixup},
    {BitFilterPlotParams, 31, 0, &g_FilterPlotParams, sizeof g_FilterPlotParams, noFixup},
    {BitThresholdParams, 54, 0, &g_ThresholdParams, sizeof g_ThresholdParams, noFixup},
    {BitAutoIdParams, 119, 0, &g_AutoIdParams, sizeof g_AutoIdParams, noFixup},
    {BitSecondLevelParams, 44, 0, &g_SecondLevelParams, sizeof g_SecondLevelParams, noFixup},
    {BitEventStorageParams, 368, 0, &g_EventStorageParams, sizeof g_EventStorageParams, typedFixup<EventStorageParams, fixEventStorageParams>},
    {BitPreFilterParams, 44, 0, &g_PreFilterParams, sizeof g_PreFilterParams, noFixup},
};

const BlockEntry* entryOf(std::uint32_t bit)
{
    // Rejects 0 and masks of several bits; 0x400000 passes but gives index 22, past the last row,
    // and so null.
    if (!std::has_single_bit(bit))
        return nullptr;
    const unsigned index = static_cast<unsigned>(std::countr_zero(bit));
    return index < std::size(kBlocks) ? &kBlocks[index] : nullptr;
}

// Version-2 bits that moved, as (version-2 bit, current bit).
struct MovedBit {
    std::uint32_t from, to;
};
// Rows must stay in increasing version-2 order, because makeOrder copies the targets in this
// sequence.
const MovedBit kVersion2Bits[] = {
    {0x1, 0x1}, {0x2, 0x2}, {0x4, 0x4}, {0x8, 0x10}, {0x10, 0x20},
    {0x20, 0x40}, {0x40, 0x80}, {0x80, 0x8}, {0x100, 0x100}, {0x200, 0x200},
};

std::array<std::uint32_t, 32> makeOrder(bool version2)
{
    std::array<std::uint32_t, 32> order{};
    std::size_t next = 0;
    std::uint32_t placed = 0;
    if (version2) {
        for (const MovedBit& moved : kVersion2Bits) {
            order[next++] = moved.to;
            placed |= moved.to;
        }
    }
    // Appends the bits not yet placed. Ten distinct targets and the other 22 bits fill the 32
    // places exactly; a target listed twice would push next past the end.
    for (unsigned i = 0; i < 32; ++i) {
        const std::uint32_t bit = 1u << i;
        if (!(placed & bit))
            order[next++] = bit;
    }
    return order;
}

} // namespace

// Checks the number of rows, not their order.
static_assert(std::size(kBlocks) == 22, "one entry per block bit 0x1..0x200000");

std::size_t SettingsBlockSize(std::uint32_t bit, int version)
{
    const BlockEntry* entry = entryOf(bit);
    if (!entry)
        return 0;
    return version < 3 ? entry->sizeV2 : entry->size;
}

std::size_t SettingsBlockSizeV2(std::uint32_t bit)
{
    const BlockEntry* entry = entryOf(bit);
    return entry ? entry->sizeV2 : 0;
}

void* SettingsBlockAddress(std::uint32_t bit)
{
    const BlockEntry* entry = entryOf(bit);
    return entry ? entry->address : nullptr;
}

std::uint32_t ConvertOldSettingsMask(std::uint32_t mask)
{
    std::uint32_t converted = 0;
    // For example 0x88 becomes 0x18: 0x8 moves to 0x10 and 0x80 to 0x8. Bits above 0x200 have no
    // row and are dropped.
    for (const MovedBit& moved : kVersion2Bits)
        if (mask & moved.from)
            converted |= moved.to;
    return converted;
}

// The mask is in current bits even for version 2. Mask 0x3 gives 16 + 78 = 94 bytes in a current
// file and 16 + 54 = 70 in a version-2 one.
std::size_t SettingsMaskSize(std::uint32_t mask, int version)
{
    std::size_t total = 0;
    for (unsigned i = 0; i < 32; ++i)
        if (mask & (1u << i))
            total += SettingsBlockSize(1u << i, version);
    return total;
}

const std::array<std::uint32_t, 32>& SettingsRecordOrder(int version)
{
    // Both orders are built on the first call and kept, so the returned reference stays valid
    // between calls.
    static const std::array<std::uint32_t, 32> current = makeOrder(false);
    static const std::array<std::uint32_t, 32> old = makeOrder(true);
    return version < 3 ? old : current;
}

std::size_t SettingsBlockMemorySize(std::uint32_t bit)
{
    const BlockEntry* entry = entryOf(bit);
    return entry ? entry->memorySize : 0;
}

bool FixLoadedBlock(std::uint32_t bit, void* block)
{
    const BlockEntry* entry = entryOf(bit);
    return entry ? entry->fix(block) : true;
}
