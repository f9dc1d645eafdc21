/*
 * Binds the Forward Veto page to the global trigger block; the conversion and checks are left to
 * the field functions.
 */
#include "acquisition/windows/ForwardVetoPage.h"

#include "acquisition/windows/ForwardVetoPageFields.h"
#include "resources/DetectionSettingsTemplates.h"

namespace {
// ReadForwardVeto uses the same constant, so typing and reading share one limit.
constexpr std::pair<int, int> kLimits[] = {{IdcVetoAngle, kVetoAngleLimit}};
}

VetoDialog::VetoDialog() : DetectionSheetPage(res::ForwardVetoTemplate(), "Forward Veto", kLimits) {}

PageInput VetoDialog::Show() const { return ShowForwardVeto(g_TriggerParams); }

PageResult VetoDialog::Store(const PageInput& input) { return StoreForwardVeto(input); }
