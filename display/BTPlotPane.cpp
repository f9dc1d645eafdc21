#include "display/BTPlotPane.h"

#include "display/BTPlot.h"
#include "model/DisplayServices.h"

BTPlotPane::BTPlotPane(BTPlot& plot, plat::Window& parent) : plat::PaintWindow(&parent), plot_(plot)
{
    setCursor(plat::CursorShape::Cross);
    setBackground(plot_.background);
    onMessage(AppMsgNightDay, [this](plat::WParam scheme, plat::LParam) -> plat::LResult {
        plot_.OnNightDay(static_cast<int>(scheme));
        invalidate(clientRect());
        return 0;
    });
}

void BTPlotPane::paint(plat::DrawContext& dc, const plat::Rect& dirty)
{
    plot_.Paint(dc, dirty);
}

void BTPlotPane::sizeChanged(int clientWidth, int clientHeight)
{
    plot_.SetClientSize(clientWidth, clientHeight);
    invalidate(clientRect());
}
