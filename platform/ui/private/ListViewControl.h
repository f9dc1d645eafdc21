// Private to platform_gui: the toolkit's widget behind a list view control.
#pragma once
#include "platform/ui/DialogTemplate.h"

#include <QWidget>

namespace plat {

// The widget of a ListView control of the template, in parent.
QWidget* makeListView(const ControlTemplate& control, QWidget* parent);

} // namespace plat
