/*
 * Runs the Hydrophone page on the global trigger block together with an analysis block that the
 * caller owns.
 */
#include "acquisition/windows/HydrophonePage.h"

#include "acquisition/windows/HydrophonePageFields.h"
#include "model/LocalDefaultsFile.h"
#include "platform/core/Seams.h"
#include "resources/DetectionSettingsTemplates.h"

// Only a reference is kept, so the analysis block must outlive the page.
HydrophoneDialog::HydrophoneDialog(AnalysisParams& analysis)
    : DetectionSheetPage(res::HydrophoneTemplate(), "Hydrophone", kHydrophoneLimits), analysis_(analysis)
{
}

PageInput HydrophoneDialog::Show() const { return ShowHydrophone(CurrentHydrophone(analysis_)); }

PageResult HydrophoneDialog::Store(const PageInput& input) { return StoreHydrophone(input, analysis_); }

// The local settings are saved without a section too.
void HydrophoneDialog::Saved()
{
    // SaveLocalSettings is called here only when SaveSectionSettings returns false.
    if (!SaveSectionSettings(Owner(), BitTriggerParams | BitDetectionAnalysisParams))
        plat::messageBoxes(0, SaveLocalSettings());
}
