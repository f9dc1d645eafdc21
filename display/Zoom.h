// The zoom stack of the bearing/time plot: one record per zoom level, the
// newest on top. The bottom record (all zero) stands for the unzoomed view;
// each zoom-in pushes a record with the new time window and bearing range.
// A record also carries the mark drawn at its level: its rectangle in pane
// pixels and the same in seconds from the window start and degrees from the
// bearing minimum.
//
// Threads: GUI thread only.
#pragma once
#include "platform/gdi/Geometry.h"

#include <cstdint>

struct Zoom {
    // Pushes a record with the view; no mark.
    Zoom(std::uint32_t startSample, std::uint32_t endSample, float bearingMin, float bearingMax);
    // Makes the record below the top.
    ~Zoom();
    Zoom(const Zoom&) = delete;
    Zoom& operator=(const Zoom&) = delete;

    // A mark at least 5 pixels wide and high.
    bool IsValid() const;

    plat::Rect markRect{};
    std::uint8_t hasMark = 0;      // a mark was drawn at this level
    std::uint8_t markActive = 0;   // it is shown and can be zoomed into
    float markLeft = 0, markRight = 0;     // seconds from the window start
    float markTop = 0, markBottom = 0;     // degrees from the bearing minimum (0, 180 off bearing mode)
    std::uint32_t startSample = 0;
    std::uint32_t endSample = 0;
    float bearingMin = 0;
    float bearingMax = 0;
    Zoom* next = nullptr;          // the record below

    static Zoom* Top();
};
