#include "acquisition/windows/OverloadVetoPage.h"

#include "acquisition/windows/DetectionSheetViews.h"
#include "acquisition/windows/OverloadVetoPageFields.h"
#include "acquisition/windows/PageValidationControls.h"
#include "model/SettingsLock.h"
#include "resources/DetectionSettingsTemplates.h"

SeismicDialog::SeismicDialog() : DetectionSheetPage(res::OverloadVetoTemplate(), "Seismic Veto", kOverloadVetoLimits) {}

PageInput SeismicDialog::Show() const { return ShowOverloadVeto({g_TriggerParams, g_ThresholdParams}); }

PageResult SeismicDialog::Store(const PageInput& input)
{
    OverloadVetoBlocks b{LockedCopy(g_TriggerParams), g_ThresholdParams};
    if (PageResult refusal = ReadOverloadVeto(input, b))
        return refusal;
    std::lock_guard<std::mutex> guard(SettingsLock());
    g_TriggerParams = b.trigger;
    g_ThresholdParams = b.thresholds;
    return std::nullopt;
}

void SeismicDialog::buttonClicked(int id)
{
    if (id == IdcSeismicAuto) {
        EnableControls();
        setModified();
    }
}

void SeismicDialog::EnableControls() { ApplyEnabling(*this, EnableOverloadVeto(CurrentInput())); }

void SeismicDialog::Applied()
{
    if (const auto& show = detectionSettingsViews().showThresholds)
        show();
}
