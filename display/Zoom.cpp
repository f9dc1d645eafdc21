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
    // Records go from the top; one that goes from below it (another pane's
    // stack) is taken out of the chain, which so never holds a record gone.
    if (g_Top == this) {
        g_Top = next;
        return;
    }
    for (Zoom* above = g_Top; above; above = above->next) {
        if (above->next == this) {
            above->next = next;
            return;
        }
    }
}

bool Zoom::IsValid() const
{
    return markRect.right - markRect.left >= 5 && markRect.bottom - markRect.top >= 5;
}

Zoom* Zoom::Top()
{
    return g_Top;
}
