// The form "Map Options": the map's zoom step, the extra minutes of GPS
// track read from the event database at either end, whether the
// database's tracked clicks are drawn too, and whether measurements read
// in metric units or nautical miles. OK saves TrackingParams to the
// defaults file; what the map does after it is the map window's business.
//
// An empty zoom step, or one not above 1, keeps the form open; a text that
// is no number says so, naming it.
//
// Threads: GUI thread only.
#pragma once
#include "platform/ui/Dialog.h"

class TPlotOptions : public plat::Dialog {
public:
    explicit TPlotOptions(plat::WindowHandle owner);

    void setupWindow() override { FormCreate(); }
    bool canClose() override { return button_okClick(); }

    void FormCreate();
    bool button_okClick();

    static constexpr int edit_zoom = 101;
    static constexpr int extraMinutes = 102;
    static constexpr int extraClicks = 103;
    static constexpr int measureMetric = 104;
    static constexpr int measureMiles = 105;
};
