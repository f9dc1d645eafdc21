#include "acquisition/windows/ClickLengthPage.h"

#include "acquisition/windows/ClickLengthPageFields.h"
#include "model/SettingsLock.h"
#include "resources/DetectionSettingsTemplates.h"

ClickLengthDialog::ClickLengthDialog()
    : DetectionSheetPage(res::ClickLengthTemplate(), "Click Length", kClickLengthLimits)
{
}

PageInput ClickLengthDialog::Show() const { return ShowClickLength(g_TriggerParams); }

PageResult ClickLengthDialog::Store(const PageInput& input)
{
    TriggerParams t = g_TriggerParams;
    if (PageResult refusal = ReadClickLength(input, t))
        return refusal;
    LockedStore(g_TriggerParams, t);
    return std::nullopt;
}
