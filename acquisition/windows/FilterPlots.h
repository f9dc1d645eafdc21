// The filter dialog's two plots as drawing: TPoleZero's z-plane (unit
// circle, axes, zeros as blue circles, poles as red crosses) and
// TFilterResponse's gain in dB and phase in degrees against a linear or
// logarithmic frequency axis. Both redraw from the dialog's current design
// at every paint; the response is recomputed at one frequency per pixel
// column.
//
// Threads: GUI thread (any thread for an offscreen context).
#pragma once
#include "model/FilterDesign.h"
#include "model/SettingsBlocks.h"
#include "platform/gdi/DrawContext.h"

// What both plots read from the dialog.
struct FilterPlotSource {
    const FilterComplex* poles = nullptr;
    const FilterComplex* zeros = nullptr;
    int count = 0;                  // poles (and zeros) designed
    double normGain = 0.0;          // gain at the reference frequency
    unsigned rate = 0;              // sample rate, Hz
    FilterPlotParams options;
};

void PaintPoleZero(plat::DrawContext& dc, plat::Size client, const FilterPlotSource& source);
void PaintFilterResponse(plat::DrawContext& dc, plat::Size client, const FilterPlotSource& source);
