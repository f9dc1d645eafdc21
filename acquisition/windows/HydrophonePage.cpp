#include "acquisition/windows/HydrophonePage.h"

#include "acquisition/windows/HydrophonePageFields.h"
#include "acquisition/ShowMessageBox.h"
#include "model/LocalDefaultsFile.h"
#include "model/OpenFileState.h"
#include "model/SectionSettings.h"
#include "model/SettingsLock.h"
#include "platform/core/Seams.h"
#include "resources/DetectionSettingsTemplates.h"

HydrophoneDialog::HydrophoneDialog(AnalysisParams& analysis)
    : DetectionSheetPage(res::HydrophoneTemplate(), "Hydrophone", kHydrophoneLimits), analysis_(analysis)
{
}

PageInput HydrophoneDialog::Show() const { return ShowHydrophone({g_TriggerParams, analysis_}); }

PageResult HydrophoneDialog::Store(const PageInput& input)
{
    HydrophoneBlocks b{LockedCopy(g_TriggerParams), analysis_};
    if (PageResult refusal = ReadHydrophone(input, b))
        return refusal;
    std::lock_guard<std::mutex> guard(SettingsLock());
    g_TriggerParams = b.trigger;
    analysis_ = b.analysis;
    return std::nullopt;
}

void HydrophoneDialog::Saved()
{
    if (g_ClickFile && g_CurrentSection) {
        constexpr std::uint32_t SectionMask = 0xA;
        if (UpdateSectionSettings(SectionMask) != SectionMask)
            ShowMessageBox(Owner(), "Problem saving section settings", "Error", plat::MB_OK);
    }
    SaveLocalSettings();
}
