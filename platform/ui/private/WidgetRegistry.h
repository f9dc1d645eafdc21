// Private to platform_gui: which Qt widget stands for which window handle,
// so that owners given by handle (message boxes, dialogs) find their parent
// widget, key presses find the window they belong to, and any window can be
// grabbed to an image.
//
// Threads: GUI thread only.
#pragma once
#include "platform/core/Message.h"

class QWidget;

namespace plat {

class CommandTarget;
class MessageWindow;

struct RegisteredWindow {
    QWidget* widget = nullptr;
    MessageWindow* window = nullptr;
    CommandTarget* target = nullptr;
};

void registerWidget(WindowHandle handle, QWidget* widget, MessageWindow* window, CommandTarget* target);
void unregisterWidget(WindowHandle handle);
QWidget* widgetOf(WindowHandle handle);
// The nearest registered window that is the widget or one of its parents.
RegisteredWindow registeredWindowOf(QWidget* widget);

} // namespace plat
