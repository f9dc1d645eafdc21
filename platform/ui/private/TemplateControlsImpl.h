// Private to platform_gui: the Qt side of template controls.
#pragma once
#include "platform/ui/TemplateControls.h"

#include <QWidget>

#include <functional>
#include <map>

namespace plat {

struct TemplateControls::Impl {
    std::map<int, QWidget*> controls;
    std::map<int, std::function<void()>> changeHandlers;
    std::map<int, std::function<void()>> doubleClickHandlers;
    std::function<void(int id)> clicked;   // button clicks, set by the owner
};

// Makes the template's controls in parent (sized to the template) and
// returns the size of the client area in pixels.
QSize buildControls(TemplateControls& controls, QWidget* parent, const DialogTemplate& dialogTemplate);

} // namespace plat
