/*
 * Makes sections current through g_CurrentSection and holds an application mode for the length of
 * a longer job. Indexes and section pointers are converted by walking the list from
 * FirstSection(). BusyMode sets its mode when built and goes back to ModeIdle when destroyed, so
 * the object must live as long as the job.
 */
#include "app/DisplayWalks.h"

#include "model/ApplicationMode.h"
#include "app/DisplayWindows.h"
#include "app/SonadexApp.h"
#include "app/SonadexMDIClient.h"
#include "display/BearingTimeDisplay.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "session/Events.h"

bool BearingDisplayOpen() { return DisplayWindow(DisplayKind::BearingTime) != nullptr; }

void MakeSectionCurrent(SectionPoint* section)
{
    // Set before the two updates, so that both run with the new section in place.
    g_CurrentSection = section;
    if (BearingDisplayOpen())
        displayWindowServices().BearingUpdateDisplay(2);
    if (g_App)
        g_App->ShowSectionCount();
}

void ReloadBearingDisplay()
{
    if (!BearingDisplayOpen() || !g_BearingDisplay || !g_CurrentSection)
        return;
    // The display still counts the current section as loaded, so its update
    // would not read it again: it is read here, as the update would.
    g_BearingDisplay->LoadSectionClicks(0, g_CurrentSection->duration);
    RebuildEventsFromClicks();
    displayWindowServices().BearingUpdateDisplay(2);
}

int CurrentSectionIndex()
{
    int index = 0;
    for (const SectionPoint* s = FirstSection(); s; s = SectionNext(s), ++index)
        if (s == g_CurrentSection)
            return index;
    return -1;
}

SectionPoint* SectionAtIndex(int index)
{
    // A negative index, or one past the end of the list, gives null; index 2 takes two steps from
    // the first section.
    SectionPoint* section = index >= 0 ? FirstSection() : nullptr;
    for (; section && index > 0; --index)
        section = SectionNext(section);
    return section;
}

namespace {

void SetMode(std::int32_t mode)
{
    if (g_App)
        g_App->SetMode(mode);
}

} // namespace

BusyMode::BusyMode(std::int32_t mode) : taken_(!g_App || !IsBusyMode(g_App->GetMode())), mode_(mode)
{
    if (taken_)
        SetMode(mode_);
}

BusyMode::~BusyMode()
{
    if (taken_)
        SetMode(ModeIdle);
}

bool BusyMode::idleAround(const std::function<void()>& change) const
{
    if (taken_)
        SetMode(ModeIdle);
    change();
    if (taken_)
        SetMode(mode_);
    // Tells whether a click file is open after the change, whichever change it was; CloseFile
    // negates it.
    return g_ClickFile != nullptr;
}

bool BusyMode::CloseFile(TSonadexMDIClient& client) const
{
    return !idleAround([&] { client.CmFileClose(); });
}

bool BusyMode::OpenFile(TSonadexMDIClient& client, const std::string& path, bool interactive) const
{
    return idleAround([&] { client.OpenClickFile(path, interactive); });
}
