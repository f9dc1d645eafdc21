/*
 * Connects the veto settings page to the functions that show, read and store its fields. Switching
 * the automatic mode only changes which fields are enabled and marks the page modified; the
 * settings change in Store.
 */
#include "acquisition/windows/OverloadVetoPage.h"

#include "acquisition/windows/DetectionSheetViews.h"
#include "acquisition/windows/OverloadVetoPageFields.h"
#include "acquisition/windows/PageValidationControls.h"
#include "resources/DetectionSettingsTemplates.h"

SeismicDialog::SeismicDialog() : DetectionSheetPage(res::OverloadVetoTemplate(), "Seismic Veto", kOverloadVetoLimits) {}

PageInput SeismicDialog::Show() const { return ShowOverloadVeto(CurrentOverloadVeto()); }

PageResult SeismicDialog::Store(const PageInput& input) { return StoreOverloadVeto(input); }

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
    // The callback is optional, so it is tested before the call.
    if (const auto& show = detectionSettingsViews().showThresholds)
        show();
}
