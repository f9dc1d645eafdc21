// What the waveform pane hands the cross-correlation window when two
// segments are marked: the shown click's record and, per segment, its pane
// (0 channel 0, 1 channel 1, 2 the difference trace) and its two ends in
// samples (either order), already clamped into the trace and ordered.
//
// Threads: any (a plain value).
#pragma once
#include "display/ShownClickRecord.h"

#include <array>
#include <cstdint>

struct XCorrRequest {
    ShownClickRecord click;
    std::array<std::int32_t, 2> panes{};
    std::array<std::int32_t, 2> starts{};
    std::array<std::int32_t, 2> ends{};
    bool operator==(const XCorrRequest& other) const
    {
        return click.SameClick(other.click) && panes == other.panes && starts == other.starts && ends == other.ends;
    }
};
