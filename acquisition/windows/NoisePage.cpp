/*
 * Lets the user switch noise measurement on and set its interval. Show fills the page from
 * g_TriggerParams and Store writes back a checked copy, so a refused entry leaves the settings as
 * they were.
 */
#include "acquisition/windows/NoisePage.h"

#include "acquisition/windows/NoisePageFields.h"
#include "model/SettingsLock.h"
#include "resources/DetectionSettingsTemplates.h"

namespace {
constexpr std::pair<int, int> kLimits[] = {{IdcNoiseInterval, kNoiseIntervalLimit}};
}

NoiseDialog::NoiseDialog() : DetectionSheetPage(res::NoiseTemplate(), "Noise", kLimits) {}

PageInput NoiseDialog::Show() const { return ShowNoise(g_TriggerParams); }

PageResult NoiseDialog::Store(const PageInput& input)
{
    TriggerParams t = g_TriggerParams;
    if (PageResult refusal = ReadNoise(input, t))
        return refusal;
    LockedStore(g_TriggerParams, t);
    return std::nullopt;
}

void NoiseDialog::buttonClicked(int id)
{
    if (id == IdcMeasureNoise) {
        EnableControls();
        setModified();
    }
}

// The interval can be edited only while the measurement box is checked.
void NoiseDialog::EnableControls() { enable(IdcNoiseInterval, check(IdcMeasureNoise) == 1); }
