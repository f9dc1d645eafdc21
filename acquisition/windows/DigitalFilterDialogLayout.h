// Where the digital filter dialog puts its two plots and its OK and Cancel
// buttons, worked out from the places of the template's controls and the
// size of the dialog's client area, all in pixels. The pole-zero plot sits
// under the "Filter Settings" group and is square at most; the response
// plot fills the rest, from under the "Start Frequency (Hz)" edit down to
// the buttons, which sit 20 pixels above the bottom.
//
// Threads: any (plain arithmetic).
#pragma once
#include "platform/gdi/Geometry.h"

struct FilterDialogPlaces {
    plat::Rect settingsGroup;   // the "Filter Settings" group box
    plat::Rect startEdit;       // the "Start Frequency (Hz)" edit
    plat::Rect showGrid;        // the "Show Grid" check box
    plat::Rect ok, cancel;
    plat::Size client;
};

struct FilterDialogLayout {
    plat::Rect poleZero, response, ok, cancel;
};

FilterDialogLayout LayOutFilterDialog(const FilterDialogPlaces& places);
