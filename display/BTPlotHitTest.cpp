// The hit test of the plot pane: which click's symbol lies under a point.
#include "display/BTPlot.h"

#include "model/OldClick.h"

#include <algorithm>

namespace {

bool HasEventType(const OldClick& click)
{
    return click.Header().EventColour != 0;
}

bool IsEcho(const OldClick& click)
{
    return (click.Header().Flags & ClickFlagEcho) != 0;
}

// At equal distance a labelled click wins over one without a label, and of
// two labelled clicks of which one is an echo the one met later (the older)
// wins; otherwise the one met first (the newer) stays.
bool ReplacesAtEqualDistance(const OldClick& later, const OldClick& best)
{
    if (HasEventType(later) != HasEventType(best))
        return HasEventType(later);
    return HasEventType(later) && IsEcho(later) != IsEcho(best);
}

} // namespace

OldClick* BTPlot::ClickAt(plat::Point point) const
{
    OldClick* best = nullptr;
    double bestDistance = 1e8;
    OldClick* const oldest = OldClick::FirstForward();
    for (OldClick* click = OldClick::FirstBackward(); click; click = click->Older()) {
        if (IsClickVisible(click)) {
            const double dx = ClickX(*click) - point.x;
            const double dy = ClickY(*click) - point.y;
            const double distance = dx * dx + dy * dy;
            const double radius = std::max(SymbolWidth(*click), SymbolSize(*click)) / 2.0;
            if (distance <= radius * radius &&
                (distance < bestDistance || (best && distance == bestDistance && ReplacesAtEqualDistance(*click, *best)))) {
                best = click;
                bestDistance = distance;
            }
        }
        if (click == oldest)
            break;
    }
    return best;
}
