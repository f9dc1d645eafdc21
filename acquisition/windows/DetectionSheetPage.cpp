/*
 * Runs the common course of a settings page through virtual functions its subclass supplies.
 * setupWindow() fills the controls from Show(), and Validate() reads them back and hands them to
 * Store(). A refusal is shown and keeps the operator on the page. apply() goes on to call
 * Applied(), save the SaveMask() blocks and call Saved().
 */
#include "acquisition/windows/DetectionSheetPage.h"

#include "acquisition/windows/PageValidationControls.h"
#include "acquisition/ShowMessageBox.h"
#include "model/ConfigurationName.h"
#include "model/DefaultsFile.h"
#include "model/LocalDefaultsFile.h"
#include "model/OpenFileState.h"
#include "model/ReadOnlyClickFile.h"
#include "model/SectionSettings.h"
#include "platform/core/Seams.h"

DetectionSheetPage::DetectionSheetPage(const plat::DialogTemplate& dialogTemplate, const std::string& title,
                                       std::span<const std::pair<int, int>> limits)
    : plat::PropertyPage(dialogTemplate, title), limits_(limits)
{
}

void DetectionSheetPage::setupWindow()
{
    // Set first, because filling the controls and every later CurrentInput() work from shown_.
    shown_ = Show();
    FillControls(*this, shown_, limits_);
    EnableControls();
}

PageInput DetectionSheetPage::CurrentInput() const { return ReadControls(*this, shown_); }

plat::WindowHandle DetectionSheetPage::Owner() const { return 0; }

bool DetectionSheetPage::Validate()
{
    // An empty result means the blocks were stored; a value is the refusal to show.
    if (const PageResult refusal = Store(CurrentInput())) {
        ShowRefusal(Owner(), *refusal);
        return false;
    }
    return true;
}

bool DetectionSheetPage::canLeave() { return Validate(); }

bool DetectionSheetPage::apply()
{
    // Validation also stores the blocks, so it must precede the save; a refusal ends here with
    // nothing saved.
    if (!Validate())
        return false;
    Applied();
    SaveBlocksOrComplain(Owner(), SaveMask());
    Saved();
    return true;
}

void DetectionSheetPage::help() { ShowMessageBox(Owner(), "Button clicked", MainWindowTitle(), plat::MB_OK); }

void SaveBlocksOrComplain(plat::WindowHandle owner, std::uint32_t mask)
{
    plat::messageBoxes(owner, SaveDefaultSettingsOrComplain(mask));
}

// The section update counts as complete only if it returns exactly `mask`: 0x2 returned for 0x6
// brings up the problem message.
bool SaveSectionSettings(plat::WindowHandle owner, std::uint32_t mask)
{
    if (!g_ClickFile || !g_CurrentSection)
        return false;
    // A file opened for viewing says so once, in place of the problem.
    if (mask != 0 && plat::messageBoxes(owner, ClickFileWritable()) &&
        plat::messageBoxes(0, UpdateSectionSettings(mask)) != mask)
        ShowMessageBox(owner, "Problem saving section settings", kErrorCaption, plat::MB_OK);
    // Reached also with mask 0 or after a problem above, so true does not mean that the section
    // was written.
    plat::messageBoxes(0, SaveLocalSettings());
    return true;
}
