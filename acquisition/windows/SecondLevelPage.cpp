/*
 * Connects the second-level settings page to its field functions and keeps its controls enabled to
 * match the check boxes.
 */
#include "acquisition/windows/SecondLevelPage.h"

#include "acquisition/windows/DetectionSheetViews.h"
#include "acquisition/windows/PageValidationControls.h"
#include "acquisition/windows/SecondLevelPageFields.h"
#include "resources/DetectionSettingsTemplates.h"

SecondLevelDialog::SecondLevelDialog()
    : DetectionSheetPage(res::SecondLevelTemplate(), "Second Level", kSecondLevelLimits)
{
}

PageInput SecondLevelDialog::Show() const { return ShowSecondLevel(CurrentSecondLevel()); }

PageResult SecondLevelDialog::Store(const PageInput& input) { return StoreSecondLevel(input); }

void SecondLevelDialog::buttonClicked(int id)
{
    // Just these three boxes decide which fields are enabled, so other clicks need nothing.
    if (id == IdcNarrowBandActive || id == IdcLimitRange || id == IdcEnergyActive)
        EnableControls();
}

void SecondLevelDialog::EnableControls() { ApplyEnabling(*this, EnableSecondLevel(CurrentInput())); }

void SecondLevelDialog::Applied()
{
    // The refresh is optional, so an empty one is skipped.
    if (const auto& refresh = detectionSettingsViews().refreshSecondLevel)
        refresh();
}
