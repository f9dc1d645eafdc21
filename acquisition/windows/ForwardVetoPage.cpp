#include "acquisition/windows/ForwardVetoPage.h"

#include "acquisition/windows/ForwardVetoPageFields.h"
#include "model/SettingsLock.h"
#include "resources/DetectionSettingsTemplates.h"

namespace {
constexpr std::pair<int, int> kLimits[] = {{IdcVetoAngle, kVetoAngleLimit}};
}

VetoDialog::VetoDialog() : DetectionSheetPage(res::ForwardVetoTemplate(), "Forward Veto", kLimits) {}

PageInput VetoDialog::Show() const { return ShowForwardVeto(g_TriggerParams); }

PageResult VetoDialog::Store(const PageInput& input)
{
    TriggerParams t = g_TriggerParams;
    if (PageResult refusal = ReadForwardVeto(input, t))
        return refusal;
    LockedStore(g_TriggerParams, t);
    return std::nullopt;
}
