/*
 * Lets the user pick, delete or re-time a section and then brings the display into line with the
 * result. The dialog works on the global section list by position: line n of the list box, element
 * n of lines_ and the nth section must stay the same section. g_CurrentSection carries the choice
 * out of the dialog, and FollowSectionList compares it with the pointer saved beforehand to decide
 * whether clicks must be reloaded. GoToSection makes the same switch without the dialog.
 */
#include "app/Navigate.h"

#include "app/DisplayWindows.h"
#include "app/NavigateLines.h"
#include "app/SectionRetimeDialogs.h"
#include "app/SonadexApp.h"
#include "app/SonadexMDIClient.h"
#include "model/ApplicationMode.h"
#include "model/ClickFileStream.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/ReadOnlyClickFile.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Seams.h"
#include "resources/SectionTemplates.h"
#include "session/SectionDelete.h"
#include "session/SectionRetime.h"

namespace {

constexpr int SectionsHelpContext = 10;

std::uint32_t SampleRate() { return g_InputWaveFormat.samplesPerSec; }

// Walks the linked list from the start. An index past the end runs into null, and a negative one,
// as for a list without a selection, gives null too.
SectionPoint* SectionAt(int index)
{
    SectionPoint* section = FirstSection();
    for (int i = 0; section && i < index; ++i)
        section = SectionNext(section);
    return index < 0 ? nullptr : section;
}

// The inverse of SectionAt: -1 when wanted is null or is not in the list.
int IndexOf(const SectionPoint* wanted)
{
    int index = 0;
    for (SectionPoint* s = FirstSection(); s; s = SectionNext(s), ++index)
        if (s == wanted)
            return index;
    return -1;
}

void ShowSectionCount()
{
    if (g_App)
        g_App->ShowSectionCount();
}

void UpdateBearingDisplayForNewSection()
{
    if (DisplayWindow(DisplayKind::BearingTime))
        displayWindowServices().BearingUpdateDisplay(2);
}

} // namespace

Navigate::Navigate(plat::WindowHandle parent) : plat::Dialog(res::NavigateTemplate(), parent)
{
    onCommand(DeleteSectionId, [this] { CmDelete(); });
    onCommand(ChangeTimeId, [this] { CmChangeTime(); });
    onCommand(SectionHelpId, [this] { CmHelp(); });
    onDoubleClick(SectionListId, [this] { LbnDblClkSection(); });
}

void Navigate::setupWindow()
{
    // Per-opening state is reset here, so FileChanged speaks only of deletions made since the
    // window was set up.
    fileChanged_ = false;
    lines_.clear();
    const int version = g_ClickFileHeader.formatVersion;
    int number = 1;
    for (SectionPoint* s = FirstSection(); s; s = SectionNext(s), ++number)
        lines_.push_back(SectionListLine(*s, number, version, SampleRate()));
    ShowLines();
    SelectCurrent();
}

void Navigate::ShowLines()
{
    clearList(SectionListId);
    for (const std::string& line : lines_)
        addString(SectionListId, line);
}

void Navigate::SelectCurrent() { setSelectedIndex(SectionListId, IndexOf(g_CurrentSection)); }

SectionPoint* Navigate::SelectedSection() const { return SectionAt(selectedIndex(SectionListId)); }

// Besides checking, this commits the choice: g_CurrentSection changes here, before the dialog
// closes. LbnDblClkSection relies on that and calls it before closeDialog.
bool Navigate::canClose()
{
    SectionPoint* chosen = SelectedSection();
    if (!chosen)
        return false;
    g_CurrentSection = chosen;
    ShowSectionCount();
    return true;
}

void Navigate::LbnDblClkSection()
{
    if (canClose())
        closeDialog(plat::IDOK);
}

void Navigate::CmDelete()
{
    SectionPoint* section = SelectedSection();
    if (!section || !g_ClickFile || !plat::messageBoxes(handle(), ClickFileWritable()))
        return;
    // Kept for the case that the file cannot be changed: the current section is then put back as
    // it was before the command.
    SectionPoint* const before = g_CurrentSection;
    g_CurrentSection = SectionPrev(section);
    if (plat::messageBox(handle(), "Do you really want to delete this section ?", "Warning", plat::MB_OKCANCEL) !=
        plat::IDOK) {
        g_CurrentSection = section;
        return;
    }
    const int index = selectedIndex(SectionListId);
    // The current section must move off the one being deleted before it goes. The next one is
    // preferred: deleting the 3rd of 5 makes the old 4th current, deleting the 5th makes the 4th
    // current, and deleting a sole section leaves null.
    g_CurrentSection = SectionNext(section) ? SectionNext(section) : SectionPrev(section);
    if (!RemoveSectionFromFile(section)) {
        g_CurrentSection = before;
        SelectCurrent();
        return;
    }
    // Removes the same position from lines_ as was removed from the section list; otherwise
    // SelectedSection would turn later lines into the wrong sections.
    lines_.erase(lines_.begin() + index);
    ShowLines();
    if (!g_CurrentSection)
        g_CurrentSection = FirstSection();
    if (!FirstSection()) {
        plat::messageBox(handle(), "File contains no more data - delete file ?", "Warning", plat::MB_OKCANCEL);
        ShowSectionCount();
    }
    SelectCurrent();
    ShowSectionCount();
}

bool Navigate::RemoveSectionFromFile(SectionPoint* section)
{
    std::string why;
    if (!DeleteSection(section, &why)) {
        plat::messageBox(handle(), why, "Error", plat::MB_OK | plat::MB_ICONSTOP);
        return false;
    }
    // Set only after a successful deletion; CmSections passes it on so that clicks are reloaded
    // even when the current section stays the same.
    fileChanged_ = true;
    if (DisplayWindow(DisplayKind::Map))
        displayWindowServices().MapUpdatePlot(false, false);
    return true;
}

void Navigate::CmChangeTime()
{
    const int index = selectedIndex(SectionListId);
    SectionPoint* section = SectionAt(index);
    if (!section || !plat::messageBoxes(handle(), ClickFileWritable()))
        return;
    // The dialog edits a copy, so leaving it without OK keeps the section's start time untouched.
    plat::SystemTime start = section->start;
    {
        SetOneTime dialog(handle(), start);
        if (dialog.execute() != plat::IDOK)
            return;
    }
    SectionPoint* const before = g_CurrentSection;
    // The section being re-timed is made current while RetimeSection runs and the list is
    // refreshed; the user's own current section returns at the end, because re-timing must not
    // count as choosing.
    g_CurrentSection = section;
    if (!RetimeSection(*section, start))
        plat::messageBox(handle(), "Problem writing to click file", "Error", plat::MB_OK | plat::MB_ICONSTOP);
    lines_[static_cast<std::size_t>(index)] = SectionTimeLine(*section, SampleRate());
    ShowLines();
    setSelectedIndex(SectionListId, index);
    // The bearing display needs redrawing only when the re-timed section is the one that was
    // current.
    if (section == before && DisplayWindow(DisplayKind::BearingTime))
        displayWindowServices().BearingRedraw(true);
    g_CurrentSection = before;
}

void Navigate::CmHelp()
{
    if (g_App)
        g_App->ShowHelp(SectionsHelpContext);
}

int Navigate(plat::WindowHandle parent)
{
    class Navigate dialog(parent);
    return dialog.execute();
}

void CmSections(plat::WindowHandle client)
{
    if (IsBusyMode(plat::applicationMode()))
        return;
    if (g_MainWindow)
        g_MainWindow->FlushClickStore();
    if (!g_CurrentSection)
        return;
    // This section may be deleted while the dialog is open. FollowSectionList only compares the
    // pointer and does not dereference it, and it must stay that way.
    SectionPoint* const before = g_CurrentSection;
    bool fileChanged = false;
    {
        class Navigate dialog(client);
        dialog.execute();
        fileChanged = dialog.FileChanged();
    }
    FollowSectionList(before, fileChanged);
}

void FollowSectionList(const SectionPoint* before, bool fileChanged)
{
    const bool sectionChanged = g_CurrentSection != before;
    if (sectionChanged)
        g_DisplayParams.startTime = 0.0f;
    // After a deletion the clicks in memory may hold offsets from before the
    // move: they are dropped and the current section is read again.
    if (sectionChanged || fileChanged) {
        OldClick::DeleteAll();
        UpdateBearingDisplayForNewSection();
    }
}

bool GoToSection(std::uint32_t number)
{
    SectionPoint* section = FindSection(number);
    if (!section)
        return false;
    // Already current: nothing is flushed or reloaded, and the display keeps its start time.
    if (section == g_CurrentSection)
        return true;
    // The flush comes while the old section is still current and before DeleteAll drops the clicks
    // in memory. The display update comes last, when the new section and start time are in place.
    if (g_MainWindow)
        g_MainWindow->FlushClickStore();
    OldClick::DeleteAll();
    g_DisplayParams.startTime = 0.0f;
    g_CurrentSection = section;
    ShowSectionCount();
    UpdateBearingDisplayForNewSection();
    return true;
}
