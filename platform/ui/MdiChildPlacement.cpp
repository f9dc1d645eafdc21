/*
 * Turns a child's sub-window geometry into a Rect, empty when the sub-window is gone.
 */
#include "platform/ui/MdiChildPlacement.h"

#include "platform/ui/private/MdiImpl.h"

namespace plat {

Rect mdiChildRect(const MdiChild& child)
{
    const QMdiSubWindow* window = child.impl().subWindow.data();
    if (!window)
        return {};
    const QRect r = window->isMaximized() || window->isMinimized() ? window->normalGeometry() : window->geometry();
    // QRect::right() would be one less: left 10, width 100 gives 110 here, not 109.
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

} // namespace plat
