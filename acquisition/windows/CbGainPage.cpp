/*
 * Shows the stored range code as a checked radio button and writes the checked button's code back.
 * A button's offset from CbRangeFirstButton is its code. canLeave() and apply() both store through
 * StoreCheckedRange(), and apply() then saves the block.
 */
#include "acquisition/windows/CbGainPage.h"

#include "acquisition/windows/DetectionSheetPage.h"
#include "model/SettingsBlocks.h"
#include "model/SettingsLock.h"
#include "resources/BoardTemplates.h"

#include <mutex>

namespace {

// InputDeviceParams in the defaults file.
constexpr std::uint32_t InputDeviceBlock = 0x20;

} // namespace

CbGainPage::CbGainPage() : plat::PropertyPage(res::CbGainTemplate(), "Input Range") {}

void CbGainPage::setupWindow()
{
    // A code outside the button range checks nothing, and StoreCheckedRange() then keeps it until
    // a button is chosen.
    const int code = LockedCopy(g_InputDeviceParams).inputRange;
    for (int c = 0; c < res::CbRangeCodes; ++c)
        setCheck(res::CbRangeFirstButton + c, c == code ? 1 : 0);
}

void CbGainPage::StoreCheckedRange()
{
    for (int c = 0; c < res::CbRangeCodes; ++c)
        if (check(res::CbRangeFirstButton + c) == 1) {
            // Held for the assignment only, so it is free again before apply() saves.
            std::lock_guard<std::mutex> guard(SettingsLock());
            g_InputDeviceParams.inputRange = static_cast<std::int16_t>(c);
            return;
        }
}

bool CbGainPage::canLeave()
{
    StoreCheckedRange();
    return true;
}

bool CbGainPage::apply()
{
    StoreCheckedRange();
    SaveBlocksOrComplain(0, InputDeviceBlock);
    return true;
}

void CbGainPage::buttonClicked(int)
{
    setModified();
}

void CbGainDialog(plat::WindowHandle parent)
{
    // Declared before the sheet, so it is destroyed after it.
    CbGainPage page;
    plat::PropertySheet sheet("ComputerBoards", parent);
    sheet.addPage(page);
    sheet.execute();
}
