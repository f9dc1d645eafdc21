#include "acquisition/windows/SecondLevelPage.h"

#include "acquisition/windows/DetectionSheetViews.h"
#include "acquisition/windows/PageValidationControls.h"
#include "acquisition/windows/SecondLevelPageFields.h"
#include "model/SettingsLock.h"
#include "resources/DetectionSettingsTemplates.h"

SecondLevelDialog::SecondLevelDialog()
    : DetectionSheetPage(res::SecondLevelTemplate(), "Second Level", kSecondLevelLimits)
{
}

PageInput SecondLevelDialog::Show() const { return ShowSecondLevel({g_SecondLevelParams, g_TriggerParams}); }

PageResult SecondLevelDialog::Store(const PageInput& input)
{
    SecondLevelBlocks b{g_SecondLevelParams, g_TriggerParams};
    const std::uint32_t rate = LockedCopy(g_InputWaveFormat).samplesPerSec;
    if (PageResult refusal = ReadSecondLevel(input, b, rate))
        return refusal;
    g_SecondLevelParams = b.secondLevel;
    LockedStore(g_TriggerParams, b.trigger);
    return std::nullopt;
}

void SecondLevelDialog::buttonClicked(int id)
{
    if (id == IdcNarrowBandActive || id == IdcLimitRange || id == IdcEnergyActive)
        EnableControls();
}

void SecondLevelDialog::EnableControls() { ApplyEnabling(*this, EnableSecondLevel(CurrentInput())); }

void SecondLevelDialog::Applied()
{
    if (const auto& refresh = detectionSettingsViews().refreshSecondLevel)
        refresh();
}
