// The tracked clicks of the open click file, drawn on the map: one PlotThing
// per click the operator tracked, kept apart from the click list (which only
// holds the clicks of the displayed range). A node is matched to its click
// by owning section and start sample, never by click number.
//
// Threads: GUI thread only.
#pragma once
#include "model/ClickHeader.h"

#include <cstdint>

class SectionPoint;

class PlotThing {
public:
    // Appends a node with a copy of the header at the end of the list.
    PlotThing(const ClickHeader& header, std::uint64_t recordOffset, SectionPoint* section);
    // Unlinks the node.
    ~PlotThing();
    PlotThing(const PlotThing&) = delete;
    PlotThing& operator=(const PlotThing&) = delete;

    static PlotThing* First();
    static PlotThing* Next(const PlotThing* node) { return node ? node->next : nullptr; }
    static std::uint32_t Count();

    static void DeleteAll();
    // Deletes every node of the section.
    static void DeleteByOwner(const SectionPoint* section);
    // Deletes the first node of the section with the header's start sample.
    static void Remove(const ClickHeader& header, const SectionPoint* section);
    // Updates the node of the current section with the header's start sample.
    static void UpdateCurrent(const ClickHeader& header);
    // Copies the header; the display services repaint the map after it.
    void Update(const ClickHeader& newHeader) { header = newHeader; }
    // The click's time in whole seconds since the first section's start.
    std::uint32_t GetTime() const;

    ClickHeader header;
    std::uint64_t recordOffset = 0;
    SectionPoint* section = nullptr;
    PlotThing* next = nullptr;
    PlotThing* previous = nullptr;
};
