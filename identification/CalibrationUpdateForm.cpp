/*
 * Carries the choice of scope between three buttons and g_CalibrationUpdateScope: FormShow checks
 * a button from the stored value, and canClose stores what ReadChoice finds.
 */
#include "identification/CalibrationUpdateForm.h"

#include "model/SettingsBlocks.h"
#include "resources/EventDatabaseTemplates.h"

TCalibrationUpdate::TCalibrationUpdate(plat::WindowHandle owner)
    : plat::Dialog(res::CalibrationUpdateTemplate(), owner)
{
}

void TCalibrationUpdate::FormShow()
{
    const std::uint32_t scope = g_CalibrationUpdateScope.scope;
    setCheck(update_secion, scope == 1);
    setCheck(update_file, scope == 2);
    // A stored value other than 1 or 2, such as 0, shows as the folder choice.
    setCheck(update_directory, scope != 1 && scope != 2);
}

std::uint32_t TCalibrationUpdate::ReadChoice() const
{
    if (check(update_secion))
        return 1;
    return check(update_file) ? 2 : 3;
}

bool TCalibrationUpdate::canClose()
{
    g_CalibrationUpdateScope.scope = ReadChoice();
    return true;
}
