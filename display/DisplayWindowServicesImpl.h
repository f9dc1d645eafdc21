// The display windows as the main window's client makes and reaches them:
// the bearing/time display (BearingTimeDisplay), the click waveform window
// (TClickWave), the power spectrum (TPowerCorr), the map (PlotWindow) and
// the on-line identification window (AutoIdWindow). The trigger windows
// and the cross-correlation window are made by the commands that open them.
// Threads: GUI thread only.
#pragma once
#include <memory>

class DisplayWindowServices;

// Installs these services; the previous ones are returned.
std::shared_ptr<DisplayWindowServices> InstallDisplayWindowServices();
