// The power-spectrum correlation window as far as the bearing/time display
// calls it, with the final signatures: the reference slots of the 24 event
// colours are emptied when a section is loaded and founded again by the
// oldest click of each colour. Until the window is built this stand-in
// keeps the slots' clicks and draws nothing. g_PowerCorrWindow is null while
// the window is closed.
//
// Threads: GUI thread only.
#pragma once
#include <array>

class OldClick;

class TPowerCorr {
public:
    // Empties all 24 slots.
    void ClearReferences();
    // Founds the slot of the click's event colour (1..24) when it is empty.
    void AddReferenceIfEmpty(OldClick* click);

    // The slot of colour code 1..24 (null when empty or out of range).
    const OldClick* Reference(int colour) const;

private:
    std::array<const OldClick*, 24> slots_{};
};

extern TPowerCorr* g_PowerCorrWindow;
