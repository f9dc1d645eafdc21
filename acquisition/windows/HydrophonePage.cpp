#include "acquisition/windows/HydrophonePage.h"

#include "acquisition/windows/HydrophonePageFields.h"
#include "model/LocalDefaultsFile.h"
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

// The local settings are saved without a section too.
void HydrophoneDialog::Saved()
{
    if (!SaveSectionSettings(Owner(), BitTriggerParams | BitDetectionAnalysisParams))
        plat::messageBoxes(0, SaveLocalSettings());
}
