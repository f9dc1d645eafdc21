// The 22 settings blocks: every adjustable value of the program lives in one
// of these global structures. Each block is selected by one bit of a 32-bit
// mask and is stored as its raw bytes (little-endian, byte-packed) in
// settings records: the defaults files and every section start of a click
// file. The default member values are the built-in defaults.
//
// Threads: the GUI thread reads and writes the globals. The detection thread
// takes its own copies of the blocks it needs under SettingsLock()
// (model/SettingsLock.h), and the GUI thread changes those blocks under the
// same lock while detection runs. Packed fields may be unaligned: copy values
// in and out, never bind a pointer or reference to a field.
#pragma once
#include "platform/core/Clock.h"

#include <cstdint>
#include <string>

// Mask bits of the blocks.
enum SettingsBit : std::uint32_t {
    BitInputWaveFormat = 0x1,
    BitTriggerParams = 0x2,
    BitOfflineAnalysisParams = 0x4,
    BitDetectionAnalysisParams = 0x8,
    BitClickFileHeader = 0x10,
    BitInputDeviceParams = 0x20,
    BitSectionTime = 0x40,
    BitOfflineIdParams = 0x80,
    BitDisplayParams = 0x100,
    BitPlaybackParams = 0x200,
    BitTextOutputParams = 0x400,
    BitTrackingParams = 0x800,
    BitStatusDbParams = 0x1000,
    BitFileOptionParams = 0x2000,
    BitWavInputName = 0x4000,
    BitTriggerFilterParams = 0x8000,
    BitFilterPlotParams = 0x10000,
    BitThresholdParams = 0x20000,
    BitAutoIdParams = 0x40000,
    BitSecondLevelParams = 0x80000,
    BitEventStorageParams = 0x100000,
    BitPreFilterParams = 0x200000,
};

// Every block but EventStorageParams: the content of the defaults file.
inline constexpr std::uint32_t kDefaultsFileMask = 0x2FFFFF;
// The per-folder blocks of the local defaults file.
inline constexpr std::uint32_t kLocalDefaultsMask = 0x100286;

#pragma pack(push, 1)

// 0x1: a WAVEFORMATEX; the first 16 bytes are stored, cbSize lives in memory only.
struct InputWaveFormat {
    std::uint16_t formatTag = 1;          // +0 PCM
    std::uint16_t channels = 2;           // +2
    std::uint32_t samplesPerSec = 44100;  // +4 the program's sample rate
    std::uint32_t avgBytesPerSec = 176400;// +8
    std::uint16_t blockAlign = 4;         // +12 bytes per frame
    std::uint16_t bitsPerSample = 16;     // +14
    std::uint16_t cbSize = 0;             // (+16) not stored
};
static_assert(sizeof(InputWaveFormat) == 18);

// 0x2: first-level trigger, click length, tests, vetoes, noise reports, hydrophone.
struct TriggerParams {
    float backgroundConstant = 0.0001f;   // +0  "&Noise Filter"
    float signalConstant = 1.0f;          // +4  "&Signal filter"
    std::uint16_t spare8 = 1;             // +8
    float spare10 = 1.0f;                 // +10
    std::uint32_t spare14 = 0;            // +14
    std::uint32_t spare18 = 0;            // +18
    std::int16_t offThreshold = 1000;     // +22
    std::int16_t onThreshold = 2000;      // +24
    std::int16_t preSamples = 40;         // +26
    std::int16_t postSamples = 20;        // +28
    std::int16_t maxLength = 1024;        // +30 maximum click length in samples
    std::uint16_t spare32 = 1;            // +32
    std::uint8_t energyTestOn = 0;        // +34
    std::uint8_t classifyNewClicks = 0;   // +35
    float backgroundConstant2 = 0.00001f; // +36 0.1 x backgroundConstant
    std::int16_t endCount = 100;          // +40 "Minimum Click Separation"
    std::uint8_t vetoRemovesClick = 0;    // +42
    std::uint8_t vetoRecalculatesBearing = 0; // +43
    std::uint8_t invertChannel2 = 0;      // +44
    std::uint8_t envelopeBearing = 0;     // +45
    std::uint32_t spare46 = 0;            // +46
    std::int32_t vetoAngle = 10;          // +50 degrees
    std::uint8_t overloadVetoOn = 0;      // +54
    std::uint16_t overloadVetoLevel = 30000; // +55
    float overloadVetoTime = 1.0f;        // +57 seconds
    std::uint8_t measureNoise = 1;        // +61
    float noiseInterval = 1.0f;           // +62 seconds
    float minClickEnergy = 5.0f;          // +66
    float sensitivityDb = -170.0f;        // +70 dB re 1 uPa
    float adcRangeVolts = 0.1f;           // +74 volts peak to peak
};
static_assert(sizeof(TriggerParams) == 78);

// 0x4 (offline/display) and 0x8 (detection). The four frequencies are in
// units of a rate scale (SampleRateScale): the one kept at +19, or in a
// record from before it was kept, the current sample rate's.
struct AnalysisParams {
    std::int16_t highPass = 200;          // +0
    std::int16_t notchStart = 0;          // +2
    std::int16_t notchEnd = 0;            // +4
    std::int16_t lowPass = 0;             // +6 0 = none
    float maxDelayMs = 2.0f;              // +8 hydrophone separation as the largest delay
    std::int16_t fftLength = 1024;        // +12
    std::int16_t fftLog2 = 10;            // +14
    std::int16_t window = 0;              // +16 data window (0 rectangular .. 5 Blackman-Harris)
    std::uint8_t rotateEnds = 0;          // +18
    std::uint8_t frequencyUnit = 0;       // +19 1 + log10 of the frequencies' scale; 0 = not kept
    std::uint8_t spare20[18] = {};        // +20
};
static_assert(sizeof(AnalysisParams) == 38);

// 0x10: the header at offset 0 of every click file.
struct ClickFileHeader {
    std::uint8_t reserved[16] = {};       // +0
    std::int8_t formatVersion = 5;        // +16
    std::uint8_t spare17 = 0;             // +17
};
static_assert(sizeof(ClickFileHeader) == 18);

// 0x20: input device and its options.
struct InputDeviceParams {
    std::uint32_t deviceType = 1;         // +0  1 sound card, 2 WAV played, 3 CB board, 4 WAV direct, ...
    std::uint32_t triggerMethod = 2;      // +4  1 channels separately, 2 channel difference
    std::uint32_t playbackNoiseReduction = 1; // +8  1 off, 2 on
    std::uint32_t idNoiseReduction = 1;   // +12
    std::uint32_t bearingNoiseReduction = 1; // +16
    std::uint32_t bufferSeconds = 6;      // +20
    std::uint32_t deviceNumber = 0;       // +24
    std::int16_t bits = 16;               // +28 0 or less means 16
    float wavStartSeconds = 0.0f;         // +30
    std::int16_t inputRange = 0;          // +34
    std::uint8_t continuousLoop = 0;      // +36
    std::uint16_t inputConfig = 0;        // +37
    std::int8_t channel0 = 0;             // +39 file channel of hydrophone 0
    std::int8_t channel1 = 1;             // +40 file channel of hydrophone 1
    std::uint32_t spare41 = 0;            // +41
    std::uint32_t spare45 = 0;            // +45
    std::uint16_t spare49 = 0;            // +49
    std::uint8_t keepRawData = 0;         // +51

    int BitsPerSample() const;
};
static_assert(sizeof(InputDeviceParams) == 52);

// 0x40: start, duration and end reason of a section.
struct SectionTime {
    SectionTime();                        // start = the current time
    plat::SystemTime start;               // +0
    std::uint32_t durationSamples = 0;    // +16
    std::uint16_t endReason = 0;          // +20
    std::uint8_t spare22[18] = {};        // +22
};
static_assert(sizeof(plat::SystemTime) == 16);
static_assert(sizeof(SectionTime) == 40);

// 0x80: offline click-train identification.
struct OfflineIdParams {
    float spectrumUpdate = 0.5f;          // +0
    float bearingDifference = 3.0f;       // +4
    float spectrumBearingWeight = 0.5f;   // +8
    std::uint32_t topHat = 1;             // +12 1 "Top Hat", 0 "Gaussian"
    std::uint32_t constantAcceptance = 1; // +16 1 "Constant", 0 "Differential"
    float acceptanceThreshold = 0.8f;     // +20
    std::int16_t echoTimeWindow = 30;     // +24
    float echoCorrelation = 0.8f;         // +26
    std::int16_t amplitudeDifference = 10;// +30 dB
    std::uint8_t spare32[24] = {};        // +32
};
static_assert(sizeof(OfflineIdParams) == 56);

// 0x100: bearing/time display.
struct DisplayParams {
    float startTime = 0.0f;               // +0
    std::int32_t windowLength = 20;       // +4
    std::int32_t overlap = 1;             // +8
    std::int32_t clickWidth = 15;         // +12
    std::int32_t clickHeight = 15;        // +16
    std::uint32_t verticalAxis = 0;       // +20 0 bearing, 1 interval, 2 amplitude
    std::int16_t bearingLines = 0;        // +24
    std::int16_t intervalLines = 0;       // +26
    float maxIci = 2.0f;                  // +28
    std::uint8_t showUnassigned = 1;      // +32
    std::uint8_t showUndefinedType = 1;   // +33
    std::uint8_t filtersAnd = 0;          // +34
    std::uint8_t colourMode = 0;          // +35
    std::uint32_t showEchoes = 1;         // +36
    std::uint8_t spare40[48] = {};        // +40
    std::uint32_t showColours = 1;        // +88
    std::uint32_t wavePhaseDelayed = 0;   // +92 waveform: the phase-delayed view
    std::uint32_t waveBothViews = 0;      // +96 waveform: both views together
    std::uint8_t highlightTracked = 0;    // +100
    std::int16_t amplitudeLines = 1;      // +101
    std::uint8_t advancedSelection = 0;   // +103
    std::int16_t maxAmplitude = 160;      // +104 dB
    std::int16_t minAmplitude = 80;       // +106 dB
    std::int16_t timeTicks = 1;           // +108
    std::int16_t timeShown = 2;           // +110 0 UTC, 1 section, 2 both
    std::uint8_t waveTimeFormat = 1;      // +112 waveform time: 1 section time, else UTC
    std::uint8_t waveTickUnit = 0;        // +113 waveform ticks: 0 none, 1 ms, 2 samples
    std::int16_t waveTickSpacing = 100;   // +114 waveform tick spacing in that unit
    std::uint16_t spare116 = 0;           // +116
    std::uint8_t spare118 = 0;            // +118
    std::uint8_t clickLinking = 0;        // +119
    std::uint8_t waveMeasurement = 0;     // +120 0 cross correlation, 1 lines, 2 none
    std::uint8_t waveFiltered = 0;        // +121 waveform: the filtered view
    std::uint8_t showClickInfo = 1;       // +122
    std::uint8_t filteredAmplitudes = 1;  // +123
};
static_assert(sizeof(DisplayParams) == 124);

// 0x200: playback device, rate, filtering, gain.
struct PlaybackParams {
    std::uint16_t deviceValid = 1;        // +0
    std::int16_t deviceNumber = 0;        // +2 wave-output device
    std::uint32_t rate = 44100;           // +4 Hz
    std::uint8_t filterClicks = 0;        // +8
    std::int16_t gain = 0;                // +9 signed gain
    std::uint8_t spare11[13] = {};        // +11
};
static_assert(sizeof(PlaybackParams) == 24);

// 0x400: click text output options.
struct TextOutputParams {
    std::uint32_t clickSelection = 1;     // +0 0 on screen, 1 the section
    std::uint32_t timeColumn = 0;         // +4
    std::uint8_t iciColumn = 0;           // +8
    std::uint8_t bearingColumn = 1;       // +9
    std::uint8_t amplitudeColumn = 1;     // +10
    std::uint8_t tanThetaColumn = 0;      // +11
    std::uint8_t ipiColumn = 0;           // +12
    std::uint8_t codaColumn = 0;          // +13
    std::uint8_t codaOnly = 0;            // +14
    std::uint8_t includeNoEvent = 1;      // +15
    std::uint8_t includeEchoes = 0;       // +16
    std::uint32_t outputKind = 0;         // +17 0 times, 1 waveforms
    std::uint8_t trackedOnly = 0;         // +21
    char timeFormat[41] = "dd/mm/yy hh:nn:ss.zzz"; // +22
    std::uint8_t spare63[64] = {};        // +63
};
static_assert(sizeof(TextOutputParams) == 127);

// 0x800: manual tracking and the tracked-clicks map.
struct TrackingParams {
    std::uint8_t trackingMode = 0;        // +0
    std::uint16_t gpsInterval = 10;       // +1 seconds
    float previousHours = 1.0f;           // +3
    std::uint32_t arrayLength = 300;      // +7 metres
    float range = 2.0f;                   // +11 nautical miles
    std::uint8_t grid = 1;                // +15
    float zoomStep = 1.414f;              // +16
    std::uint16_t gpsSelection = 1;       // +20 1 file, 2 section, 3 previous hours
    std::uint8_t autoScale = 1;           // +22
    float pixelsPerMile = 0.0f;           // +23
    float extraMinutes = 0.0f;            // +27
    std::uint8_t extraClicks = 0;         // +31
    std::uint8_t metric = 1;              // +32
    std::uint8_t spare33[12] = {};        // +33
};
static_assert(sizeof(TrackingParams) == 45);

// 0x1000: effort (status) database.
struct StatusDbParams {
    char path[260] = {};                  // +0
    std::uint8_t loggingOn = 0;           // +260
    std::uint8_t switch2 = 0;             // +261
    std::uint8_t switch3 = 0;             // +262
    std::uint8_t spare263[20] = {};       // +263
};
static_assert(sizeof(StatusDbParams) == 283);

// 0x2000: click-file naming, folder, automatic new files.
struct FileOptionParams {
    FileOptionParams();                   // folder = the default click folder
    char initials[4] = "VLX";             // +0
    char folder[260] = {};                // +4
    std::uint8_t autoNewFile = 0;         // +264
    float fileHours = 1.0f;               // +265
    std::uint8_t oneFileOnly = 0;         // +269
    std::uint8_t timeInName = 0;          // +270
    std::uint8_t noChannelGrouping = 0;   // +271
    std::uint8_t spare272[16] = {};       // +272
};
static_assert(sizeof(FileOptionParams) == 288);

// 0x4000: name of the WAV input file.
struct WavInputName {
    char name[260] = {};                  // +0
    std::uint8_t spare260[128] = {};      // +260
    void Clear();                         // zeroes all 388 bytes
};
static_assert(sizeof(WavInputName) == 388);

// 0x8000 (trigger filter) and 0x200000 (pre-filter).
struct DigitalFilterParams {
    std::int16_t type = 1;                // +0 0 none, 1 Butterworth, 2 Chebyshev
    std::int16_t band = 1;                // +2 1 high pass, 2 low pass, 3 band pass
    std::int32_t lowCut = 2000;           // +4 Hz (high-pass edge)
    std::int32_t highCut = 10000;         // +8 Hz (low-pass edge)
    float rippleDb = 2.0f;                // +12 Chebyshev pass-band ripple
    std::int32_t order = 5;               // +16
    std::uint8_t spare20[24] = {};        // +20
};
static_assert(sizeof(DigitalFilterParams) == 44);

// 0x10000: response-plot options of the filter dialogs.
struct FilterPlotParams {
    std::uint8_t logFrequency = 0;        // +0
    std::int32_t gainRange = 50;          // +1 dB
    std::uint8_t showGrid = 1;            // +5
    std::uint8_t showPhase = 1;           // +6
    std::int32_t startFrequency = 100;    // +7 Hz
    std::uint8_t spare11[20] = {};        // +11
};
static_assert(sizeof(FilterPlotParams) == 31);

// 0x20000: adaptive thresholds.
struct ThresholdParams {
    std::uint16_t flags = 3;              // +0 bit 0 auto thresholds, bit 1 auto veto level, bit 2 true dB
    float onSd = 10.0f;                   // +2 ON setting in standard deviations
    float onOffRatio = 2.0f;              // +6
    float vetoSd = 256.0f;                // +10
    std::uint8_t spare14[40] = {};        // +14
};
static_assert(sizeof(ThresholdParams) == 54);

// 0x40000: online identification.
struct AutoIdParams {
    std::uint8_t runOnline = 1;           // +0
    std::uint32_t bearingBinWidth = 2;    // +1
    float minTime = 0.01f;                // +5
    float maxTime = 2.0f;                 // +9
    std::uint8_t logTimeScale = 1;        // +13
    float linearTimeBin = 0.2f;           // +14
    std::uint32_t binsPerOctave = 6;      // +18
    std::uint32_t maxEntriesPerClick = 2; // +22
    std::uint8_t spare26 = 0;             // +26
    float halfLife = 5.0f;                // +27 seconds
    float overBearing = 4.0f;             // +31
    float overTime = 6.0f;                // +35
    std::uint32_t backgroundBearingBins = 100; // +39
    std::uint32_t backgroundTimeBins = 4; // +43
    std::uint32_t peakBearingBins = 1;    // +47
    std::uint32_t peakTimeBins = 1;       // +51
    float spermMinIci = 0.4f;             // +55
    float spermMaxIci = 2.0f;             // +59
    std::uint32_t spermMinClicks = 8;     // +63
    float otherMinIci = 0.05f;            // +67
    float otherMaxIci = 0.2f;             // +71
    std::uint32_t otherMinClicks = 20;    // +75
    std::uint8_t showHistogram = 1;       // +79
    std::uint8_t spare80[39] = {};        // +80
};
static_assert(sizeof(AutoIdParams) == 119);

// 0x80000: narrow-band test.
struct SecondLevelParams {
    std::uint8_t active = 0;              // +0
    std::uint8_t limitRange = 0;          // +1
    std::int32_t startFrequency = 0;      // +2 Hz
    std::int32_t endFrequency = 48000;    // +6 Hz
    float thresholdPercent = 50.0f;       // +10
    std::uint8_t spare14[30] = {};        // +14
};
static_assert(sizeof(SecondLevelParams) == 44);

// 0x100000: where events are stored; stored only in the local defaults file.
struct EventStorageParams {
    std::uint32_t storage = 1;            // +0 1 click file, 2 database
    std::uint32_t spare4 = 0;             // +4
    char spare8[260] = {};                // +8
    std::uint8_t databaseEnabled = 0;     // +268
    std::uint32_t labelRange = 0;         // +269 0 all, 1 file, 2 section, 3 time range
    std::int32_t rangeMinutes = 60;       // +273
    std::uint8_t spare277[91] = {};       // +277
};
static_assert(sizeof(EventStorageParams) == 368);

// Not a block: scope of the calibration update walk (not stored).
struct CalibrationUpdateScope {
    std::uint32_t scope = 1;              // 1 section, 2 file, 3 directory
    std::uint32_t second = 1;             // not read
};
static_assert(sizeof(CalibrationUpdateScope) == 8);

// Not a block: the playback selection kept by the bearing/time display.
struct PlaySelection {
    std::int32_t playEchoes = 1;
    std::int32_t playAllWhales = 1;
    std::int32_t eventTypes[24] = {};
};
static_assert(sizeof(PlaySelection) == 104);

#pragma pack(pop)

// The global blocks, in their construction order.
extern AnalysisParams g_OfflineAnalysisParams;      // 0x4
extern AnalysisParams g_DetectionAnalysisParams;    // 0x8
extern TriggerParams g_TriggerParams;               // 0x2
extern InputWaveFormat g_InputWaveFormat;           // 0x1
extern ClickFileHeader g_ClickFileHeader;           // 0x10
extern DisplayParams g_DisplayParams;               // 0x100
extern InputDeviceParams g_InputDeviceParams;       // 0x20
extern SectionTime g_SectionTime;                   // 0x40
extern OfflineIdParams g_OfflineIdParams;           // 0x80
extern TextOutputParams g_TextOutputParams;         // 0x400
extern PlaybackParams g_PlaybackParams;             // 0x200
extern TrackingParams g_TrackingParams;             // 0x800
extern StatusDbParams g_StatusDbParams;             // 0x1000
extern FileOptionParams g_FileOptionParams;         // 0x2000
extern WavInputName g_WavInputName;                 // 0x4000
extern DigitalFilterParams g_TriggerFilterParams;   // 0x8000
extern DigitalFilterParams g_PreFilterParams;       // 0x200000
extern FilterPlotParams g_FilterPlotParams;         // 0x10000
extern ThresholdParams g_ThresholdParams;           // 0x20000
extern AutoIdParams g_AutoIdParams;                 // 0x40000
extern SecondLevelParams g_SecondLevelParams;       // 0x80000
extern EventStorageParams g_EventStorageParams;     // 0x100000
extern CalibrationUpdateScope g_CalibrationUpdateScope;

// The detection copy while detecting (application mode 2), else the offline copy.
AnalysisParams& CurrentAnalysisParams();

// Builds every block with its defaults; done by static initialisation.
void InitSettingsRecords();
// Every block but EventStorageParams back to its defaults; the pre-filter
// then to order 1 at 200 Hz. The open WAV file's header is left alone.
void ResetAllSettings();

// The click-file header block for a file written now: the present block
// with the current format version. An old file's version, loaded while it
// was open, must never travel into a new file's header or section records;
// a new file also makes this its version in force (g_ClickFileHeader).
ClickFileHeader NewClickFileHeader();

// The default click folder, "~/clicks" made absolute.
std::string DefaultClickFolder();
