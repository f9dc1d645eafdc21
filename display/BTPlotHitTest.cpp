// The hit test of the plot pane: which click's symbol lies under a point.
#include "display/BTPlot.h"

#include "display/SafeNumbers.h"
#include "model/OldClick.h"
#include "model/SettingsBlocks.h"

#include <algorithm>
#include <cmath>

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

// The height of the tallest symbol: both channel peaks at full scale.
int TallestSymbol()
{
    return SaturateInt(g_DisplayParams.clickHeight * std::log(65535.0 / 3000.0 + 2.0) * 0.5) + 1;
}

} // namespace

OldClick* BTPlot::ClickAt(plat::Point point) const
{
    OldClick* best = nullptr;
    double bestDistance = 1e8;
    const int tallest = TallestSymbol();
    OldClick* const oldest = OldClick::FirstForward();
    for (OldClick* click = OldClick::FirstBackward(); click; click = click->Older()) {
        // Clicks that stand too far to the side are passed over before the
        // dearer tests (visibility, the vertical place, the symbol's height).
        const double dx = ClickX(*click) - point.x;
        if (std::abs(dx) <= std::max(SymbolWidth(*click), tallest) / 2.0 && IsClickVisible(click)) {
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
