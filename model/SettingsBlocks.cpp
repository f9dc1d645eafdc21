// The global settings blocks. They are defined here, in one translation
// unit, so that static initialisation builds them in their memory order
// before anything else runs: 0x4, 0x8, 0x2, 0x1, 0x10, 0x100, 0x20, 0x40,
// 0x80, 0x400, 0x200, 0x800, 0x1000, 0x2000, 0x4000, 0x8000, 0x200000,
// 0x10000, 0x20000, 0x40000, 0x80000, 0x100000, then the calibration scope
// and the WAV-location record, which reads its ini section.
#include "model/SettingsBlocks.h"

#include "model/ClickHeader.h"
#include "model/SettingsLock.h"
#include "model/TimeRoutines.h"
#include "model/WavFileInfo.h"
#include "platform/core/Seams.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

AnalysisParams g_OfflineAnalysisParams;
AnalysisParams g_DetectionAnalysisParams;
TriggerParams g_TriggerParams;
InputWaveFormat g_InputWaveFormat;
ClickFileHeader g_ClickFileHeader;
DisplayParams g_DisplayParams;
InputDeviceParams g_InputDeviceParams;
SectionTime g_SectionTime;
OfflineIdParams g_OfflineIdParams;
TextOutputParams g_TextOutputParams;
PlaybackParams g_PlaybackParams;
TrackingParams g_TrackingParams;
StatusDbParams g_StatusDbParams;
FileOptionParams g_FileOptionParams;
WavInputName g_WavInputName;
DigitalFilterParams g_TriggerFilterParams;
DigitalFilterParams g_PreFilterParams;
FilterPlotParams g_FilterPlotParams;
ThresholdParams g_ThresholdParams;
AutoIdParams g_AutoIdParams;
SecondLevelParams g_SecondLevelParams;
EventStorageParams g_EventStorageParams;
CalibrationUpdateScope g_CalibrationUpdateScope;
WAVFileInfo g_WavFileInfo;

namespace {

// Fresh defaults for every block but EventStorageParams, in memory order.
void resetBlocks()
{
    g_OfflineAnalysisParams = AnalysisParams{};
    g_DetectionAnalysisParams = AnalysisParams{};
    g_TriggerParams = TriggerParams{};
    g_InputWaveFormat = InputWaveFormat{};
    g_ClickFileHeader = ClickFileHeader{};
    g_DisplayParams = DisplayParams{};
    g_InputDeviceParams = InputDeviceParams{};
    g_SectionTime = SectionTime{};
    g_OfflineIdParams = OfflineIdParams{};
    g_TextOutputParams = TextOutputParams{};
    g_PlaybackParams = PlaybackParams{};
    g_TrackingParams = TrackingParams{};
    g_StatusDbParams = StatusDbParams{};
    g_FileOptionParams = FileOptionParams{};
    g_WavInputName = WavInputName{};
    g_TriggerFilterParams = DigitalFilterParams{};
    g_PreFilterParams = DigitalFilterParams{};
    g_FilterPlotParams = FilterPlotParams{};
    g_ThresholdParams = ThresholdParams{};
    g_AutoIdParams = AutoIdParams{};
    g_SecondLevelParams = SecondLevelParams{};
}

} // namespace

SectionTime::SectionTime()
    : start(GetCurrentTime(static_cast<int>(g_InputDeviceParams.deviceType)))
{
}

FileOptionParams::FileOptionParams()
{
    const std::string folderName = DefaultClickFolder();
    std::strncpy(folder, folderName.c_str(), sizeof folder - 1);
}

int InputDeviceParams::BitsPerSample() const
{
    const int stored = bits;
    return stored <= 0 ? 16 : stored;
}

void WavInputName::Clear() { std::memset(static_cast<void*>(this), 0, sizeof *this); }

std::string DefaultClickFolder()
{
    const char* home = std::getenv("HOME");
    std::filesystem::path base = home && *home ? std::filesystem::path(home) : std::filesystem::current_path();
    return (base / "clicks").lexically_normal().string();
}

ClickFileHeader NewClickFileHeader()
{
    ClickFileHeader header = g_ClickFileHeader;
    header.formatVersion = kCurrentFormatVersion;
    return header;
}

AnalysisParams& CurrentAnalysisParams()
{
    return plat::applicationMode() == 2 ? g_DetectionAnalysisParams : g_OfflineAnalysisParams;
}

void InitSettingsRecords()
{
    {
        std::lock_guard<std::mutex> guard(SettingsLock());
        resetBlocks();
        g_EventStorageParams = EventStorageParams{};
        g_CalibrationUpdateScope = CalibrationUpdateScope{};
    }
    g_WavFileInfo = WAVFileInfo{};
}

void ResetAllSettings()
{
    // The open WAV file's header stays: a WAV input may be open while the
    // defaults are restored, and its data offset must stay valid.
    std::lock_guard<std::mutex> guard(SettingsLock());
    resetBlocks();
    g_PreFilterParams.order = 1;
    g_PreFilterParams.lowCut = 200;
}
