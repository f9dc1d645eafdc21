// A picture of a dialog template (ControlKind::Picture) that the program
// draws itself: it draws on an offscreen surface of the control's size and
// hands the result over; the control shows it until the next one.
//
// A PictureControl is a handle onto the control with an id among a
// dialog's controls, made whenever it is needed; a control that does not
// exist (or is gone) counts as absent and the calls do nothing.
//
// Threads: GUI thread only.
#pragma once
#include "platform/gdi/Colour.h"
#include "platform/gdi/Geometry.h"

#include <optional>

namespace plat {

class ImageSurface;
class TemplateControls;

class PictureControl {
public:
    PictureControl(TemplateControls& controls, int id);

    bool exists() const;
    // The control's size in pixels (empty when absent).
    Size size() const;
    // The colour of a button's face, which the picture sits on.
    ColourRef faceColour() const;
    // Shows the surface's top-left size() pixels.
    void show(ImageSurface& picture);
    // A pixel of the picture shown; nothing outside it or before the first.
    std::optional<ColourRef> pixel(int x, int y) const;

private:
    TemplateControls& controls_;
    int id_;
};

} // namespace plat
