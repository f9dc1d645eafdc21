#include "display/Zoom.h"

namespace {
Zoom* g_Top = nullptr;
} // namespace

Zoom::Zoom(std::uint32_t start, std::uint32_t end, float minimum, float maximum)
    : startSample(start), endSample(end), bearingMin(minimum), bearingMax(maximum), next(g_Top)
{
    g_Top = this;
}

Zoom::~Zoom()
{
    // Records are destroyed from the top; one below the top leaves the chain intact.
    if (g_Top == this)
        g_Top = next;
}

bool Zoom::IsValid() const
{
    return markRect.right - markRect.left >= 5 && markRect.bottom - markRect.top >= 5;
}

Zoom* Zoom::Top()
{
    return g_Top;
}
