// The form "Map Options": the map's zoom step, the extra minutes of GPS
// track read from the event database at either end, whether the
// database's tracked clicks are drawn too, and whether measurements read
// in metric units or nautical miles. OK saves TrackingParams to the
// defaults file; what the map does after it is the map window's business.
//
// A zoom step not above 1, or a text that is no number, keeps the form
// open, says why and puts the focus on the field.
//
// Threads: GUI thread only.
#pragma once
#include "platform/ui/Dialog.h"
#include "resources/MapOptionsControls.h"

#include <string>

class TPlotOptions : public plat::Dialog {
public:
    explicit TPlotOptions(plat::WindowHandle owner);

    void setupWindow() override { FormCreate(); }
    bool canClose() override { return button_okClick(); }

    void FormCreate();
    bool button_okClick();
    // Says why the edit's text is refused and gives it the focus; false.
    bool Refuse(int id, const std::string& text);

    using enum res::map_options::Control;
};
