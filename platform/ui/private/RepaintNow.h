// Private to platform_gui: painting a window at once while the GUI thread
// is busy in the program's own code.
#pragma once

class QWidget;

namespace plat {

// Lays out and paints the widget (when shown) and hands the picture to the
// window system. A window not yet on screen first gets the toolkit's
// pending events, without user input and with the program's own posted
// messages held back, so none of its handlers run inside the busy code.
// Null is ignored. GUI thread only.
void repaintWidgetNow(QWidget* widget);

} // namespace plat
