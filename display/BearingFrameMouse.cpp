// The mouse on the display's frame around the pane: the right button's
// "Copy Plot" menu, the double click that chooses a legend colour or opens
// the display options, and the move that clears the readout line.
#include "display/BearingTimeDisplay.h"

#include "model/ApplicationMode.h"
#include "display/BearingTimeWindow.h"
#include "display/ColourPalette.h"
#include "model/CommandIds.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Seams.h"
#include "platform/ui/PopupMenu.h"

#include <algorithm>

void BearingTimeDisplay::EvRButtonDown(plat::Point point)
{
    if (IsBusyMode(plat::applicationMode()) || !window_)
        return;
    plat::PopupMenu menu;
    menu.append(CmCopyPlot, "Copy Plot");
    menu.trackAndPost(window_->Frame().handle(), point, Handle());
}

void BearingTimeDisplay::EvLButtonDblClk(plat::Point point)
{
    if (!LegendClick(point))
        CmDisplayOptions();
}

void BearingTimeDisplay::EvMouseMove()
{
    ClearReadout();
}

bool BearingTimeDisplay::LegendClick(plat::Point point)
{
    if (!legendBoxesValid || g_DisplayParams.colourMode != 0)
        return false;
    // Box 0, the clicks in no event, keeps its colour.
    const auto box = std::find_if(legendBoxes.begin() + 1, legendBoxes.end(),
                                  [point](const plat::Rect& r) { return r.contains(point); });
    if (box == legendBoxes.end())
        return false;
    ChooseColour(static_cast<int>(box - legendBoxes.begin()));
    WriteColourFile(DisplayOwner());
    return true;
}

void BearingTimeDisplay::ChooseColour(int k)
{
    if (k < 0 || k >= kPaletteSize)
        return;
    plat::ColourRequest request;
    request.initial = ColourPalette[static_cast<std::size_t>(k)];
    std::copy_n(ColourPalette.begin() + 1, request.custom.size(), request.custom.begin());
    const auto chosen = plat::colourDialog(Handle(), request);
    if (!chosen)
        return;
    ColourPalette[static_cast<std::size_t>(k)] = *chosen;
    plot_.SetPaletteColour(k);
    Redraw(true);
}
