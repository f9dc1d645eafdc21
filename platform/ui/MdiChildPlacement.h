// Where an MDI child stands in its client, to open the next window of its
// kind in the same place: its rectangle in the client's pixels, the
// restored one while it is maximized or minimized.
//
// Threads: GUI thread only.
#pragma once
#include "platform/gdi/Geometry.h"

namespace plat {

class MdiChild;

Rect mdiChildRect(const MdiChild& child);

} // namespace plat
