// The colours the trigger windows paint with: the graphs follow the
// program's night/day scheme (white on black at night, black on white by
// day, highlights red at night); the windows themselves keep the system's
// grey of inactive borders.
//
// Threads: GUI thread only (the scheme lives there).
#pragma once
#include "platform/gdi/BrushStyle.h"
#include "platform/gdi/FontStyle.h"
#include "platform/gdi/PenStyle.h"

struct GraphColours {
    plat::ColourRef background;
    plat::ColourRef highlight;
    plat::PenStyle solid;
    plat::PenStyle dotted;
    plat::BrushStyle brush;
};

// The colours of the scheme in force.
GraphColours CurrentGraphColours();

// Background of the trigger windows outside their graphs.
inline constexpr plat::ColourRef TriggerWindowBackground = plat::rgb(212, 208, 200);

// The small variable-pitch font of the axis labels and gauge captions.
inline const plat::FontStyle TriggerAxisFont{{}, 12};
