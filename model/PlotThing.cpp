/*
 * Keeps the tracked clicks in one linked list that a node joins in its constructor and leaves in
 * its destructor, so deleting a node is all it takes to remove it. Lookups walk the list from the
 * front.
 */
#include "model/PlotThing.h"

#include "model/ListLinks.h"
#include "model/OpenFileState.h"
#include "model/SectionSeconds.h"

namespace {
ListLinks<PlotThing> g_plots;

// Start samples count from the start of a section, so two sections can hold the same one; both
// section and sample must match.
PlotThing* Find(std::uint32_t startSample, const SectionPoint* section)
{
    for (PlotThing* p = g_plots.first; p; p = p->next) {
        const std::uint32_t start = p->header.StartSample;
        if (p->section == section && start == startSample)
            return p;
    }
    return nullptr;
}
} // namespace

PlotThing::PlotThing(const ClickHeader& copy, std::uint64_t offset, SectionPoint* owner)
    : header(copy), recordOffset(offset), section(owner)
{
    g_plots.append(this);
}

PlotThing::~PlotThing() { g_plots.unlink(this); }

PlotThing* PlotThing::First() { return g_plots.first; }
std::uint32_t PlotThing::Count() { return g_plots.count; }

void PlotThing::DeleteAll()
{
    g_plots.deleteWhere([](const PlotThing*) { return true; });
}

void PlotThing::DeleteByOwner(const SectionPoint* owner)
{
    g_plots.deleteWhere([owner](const PlotThing* p) { return p->section == owner; });
}

void PlotThing::Remove(const ClickHeader& header, const SectionPoint* owner)
{
    // For a click that is not tracked Find gives null, and deleting null does nothing.
    delete Find(header.StartSample, owner);
}

void PlotThing::UpdateCurrent(const ClickHeader& header)
{
    if (PlotThing* p = Find(header.StartSample, g_CurrentSection))
        p->Update(header);
}

std::uint32_t PlotThing::GetTime() const { return SampleSecondsSinceFirstSection(header.StartSample, section); }
