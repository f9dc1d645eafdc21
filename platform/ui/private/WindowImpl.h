// Private to platform_gui: the Qt side of a plain window.
#pragma once
#include "platform/ui/Window.h"

#include <QPointer>
#include <QWidget>

namespace plat {

struct Window::Impl {
    QPointer<QWidget> widget;
};

} // namespace plat
