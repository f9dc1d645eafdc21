/*
 * Joins the common page behaviour to the click length fields: Show() turns g_TriggerParams into
 * texts, and Store() checks entered texts and writes them back.
 */
#include "acquisition/windows/ClickLengthPage.h"

#include "acquisition/windows/ClickLengthPageFields.h"
#include "resources/DetectionSettingsTemplates.h"

ClickLengthDialog::ClickLengthDialog()
    : DetectionSheetPage(res::ClickLengthTemplate(), "Click Length", kClickLengthLimits)
{
}

PageInput ClickLengthDialog::Show() const { return ShowClickLength(g_TriggerParams); }

PageResult ClickLengthDialog::Store(const PageInput& input) { return StoreClickLength(input); }
