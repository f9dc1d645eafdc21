/*
 * Connects the page's controls to the field functions, which do the reading, checking and storing.
 * A change of either check box that affects other controls runs EnableControls, which updates the
 * enabled states and unit text and then the mirrored thresholds.
 */
#include "acquisition/windows/FirstLevelPage.h"

#include "acquisition/windows/DetectionSheetViews.h"
#include "acquisition/windows/FirstLevelPageFields.h"
#include "acquisition/ShowMessageBox.h"
#include "model/ConfigurationName.h"
#include "platform/core/Seams.h"
#include "resources/DetectionSettingsTemplates.h"

FirstLevelDialog::FirstLevelDialog() : DetectionSheetPage(res::FirstLevelTemplate(), "First Level", kFirstLevelLimits) {}

void FirstLevelDialog::setupWindow()
{
    DetectionSheetPage::setupWindow();
    // The base set-up runs first. Only the automatic ON field gets this handler here, so the texts
    // it writes into the two fixed thresholds do not call it again.
    onChange(IdcAutoOnSetting, [this] { EnChangeOnThreshold(); });
}

PageInput FirstLevelDialog::Show() const { return ShowFirstLevel(CurrentFirstLevel()); }

PageResult FirstLevelDialog::Store(const PageInput& input) { return StoreFirstLevel(input); }

void FirstLevelDialog::buttonClicked(int id)
{
    if (id == IdcAutoThresholds || id == IdcTrueDbLevels)
        EnableControls();
}

void FirstLevelDialog::EnableControls()
{
    const FirstLevelEnabling e = EnableFirstLevel(CurrentInput());
    for (const auto& [id, on] : e.enabled)
        enable(id, on);
    setText(IdcAutoUnitText, e.unitText);
    EnChangeOnThreshold();
}

void FirstLevelDialog::EnChangeOnThreshold()
{
    setModified();
    // Mirroring changes this copy of the input; the controls follow only through the setText calls
    // below.
    PageInput input = CurrentInput();
    if (MirrorOnThreshold(input)) {
        setText(IdcOnThreshold, input.edit(IdcOnThreshold).text);
        setText(IdcOffThreshold, input.edit(IdcOffThreshold).text);
    }
}

void FirstLevelDialog::Applied()
{
    if (const auto& show = detectionSettingsViews().showThresholds)
        show();
}

void FirstLevelDialog::help() { ShowMessageBox(Owner(), "First level help", MainWindowTitle(), plat::MB_OK); }
