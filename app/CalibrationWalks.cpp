/*
 * Reloads sections one after another and marks their clicks' database events changed, for one
 * section, one file or a folder. The section walk makes each section current before marking,
 * because marking works on the clicks then loaded. The folder walk opens file after file and runs
 * the section walk in each, and the caller then returns to the starting place.
 */
#include "app/CalibrationWalks.h"

#include "app/DisplayWalks.h"
#include "model/FolderFiles.h"
#include "app/FormLaunchers.h"
#include "app/SonadexApp.h"
#include "app/SonadexMDIClient.h"
#include "model/FilePathParts.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "session/OfflineEvent.h"

#include <string>

namespace {

enum : std::uint32_t { ScopeSection = 1, ScopeFile = 2, ScopeFolder = 3 };

// The search pattern "*.<extension>" of the folder walk, in any letter case.
bool HasExtension(const std::string& name, const std::string& extension)
{
    // The extension comes without its dot: "clk" becomes ".clk" and matches "A.CLK". A name that
    // is nothing but ".clk" fails the length test.
    const std::string lower = LowerCase(name);
    const std::string tail = LowerCase(extension).insert(0, 1, '.');
    return lower.size() > tail.size() && lower.compare(lower.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

void CmCalibrationUpdate(TSonadexMDIClient& client)
{
    if (RunCalibrationUpdateForm(client.handle()))
        RunCalibrationUpdate(client);
}

void RunCalibrationUpdate(TSonadexMDIClient& client)
{
    if (!g_CurrentSection)
        return;
    const std::uint32_t number = g_CurrentSection->number;
    // Copies are kept because the folder walk replaces the open file and its sections; a pointer
    // to the old section could not be used afterwards.
    const std::string remembered = g_ClickFilePath;
    const std::uint32_t scope = g_CalibrationUpdateScope.scope;
    if (!BearingDisplayOpen()) {
        client.ShowBearingTimeDisplay();
        MakeSectionCurrent(g_CurrentSection);
    }
    if (scope == ScopeSection)
        OldClick::MarkDbEventsModified();
    else if (scope == ScopeFile)
        CalibrateAllSections(client);
    else if (scope == ScopeFolder)
        CalibrateFolder(client);

    const bool sameFile = g_ClickFile && LowerCase(g_ClickFilePath) == LowerCase(remembered);
    if (sameFile && g_CurrentSection && g_CurrentSection->number == number)
        return;
    if (!sameFile) {
        client.OpenClickFile(remembered, false);
        if (!g_ClickFile)
            return;
    }
    if (SectionPoint* section = FindSection(number))
        MakeSectionCurrent(section);
}

void CalibrateAllSections(TSonadexMDIClient&)
{
    for (SectionPoint* section = FirstSection(); section; section = SectionNext(section)) {
        MakeSectionCurrent(section);
        OldClick::MarkDbEventsModified();
    }
}

void CalibrateFolder(TSonadexMDIClient& client)
{
    const auto parts = SplitFilePath(g_ClickFilePath);
    if (!parts)
        return;
    const auto names = SortedFileNames(parts->folder);
    if (!names)
        return;
    for (const std::string& name : *names) {
        // Files without database events are skipped before the costly opening.
        if (!HasExtension(name, parts->extension) || CountEventsInFile(name, EventKindDatabase) == 0)
            continue;
        client.OpenClickFile(PathInFolder(parts->folder, name), true);
        // A file that fails to open does not end the walk.
        if (!g_ClickFile)
            continue;
        if (g_App)
            g_App->PumpWaitingMessages();
        CalibrateAllSections(client);
    }
}
