// Manual tracking while detecting with tracking on: the left button tracks
// the click it is released over, the right button opens the whale menu
// there (BTPlotMenus.cpp); while a button is held a hint below the pane
// says what the release will do and follows the mouse.
#include "display/BTPlot.h"

#include "model/ApplicationMode.h"
#include "display/BearingTimeDisplay.h"
#include "display/DisplayClientArea.h"
#include "display/MyHint.h"
#include "model/OldClick.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Seams.h"

#include <algorithm>

bool BTPlot::ManualTracking() const
{
    return plat::applicationMode() == ModeAnalysingRawData && g_TrackingParams.trackingMode != 0;
}

void BTPlot::ShowHint(const std::string& text, plat::Point point)
{
    if (!owner_ || !owner_->FrameHandle())
        return;
    const plat::TextMetrics font = StockFontMetrics();
    const int width = (static_cast<int>(text.size()) + 1) * font.aveCharWidth;
    const int height = font.height + 2;
    const plat::Rect pane = owner_->GetLayout().frame;
    hintOffset_ = width / 2 - pane.left;
    hintTop_ = pane.bottom + 1;
    const int left = HintLeft(point.x);
    hint_ = std::make_unique<MyHint>(owner_->FrameHandle(), text, plat::Rect{left, hintTop_, left + width, hintTop_ + height});
}

// Centred on the mouse, but never cut off at the display's left edge.
int BTPlot::HintLeft(int mouseX) const
{
    return std::max(mouseX - hintOffset_, 0);
}

void BTPlot::DestroyHint()
{
    hint_.reset();
}

void BTPlot::TrackingButtonDown(plat::Point point)
{
    ShowHint("Release mouse above click to plot", point);
}

void BTPlot::TrackingMove(plat::Point point)
{
    if (hint_)
        hint_->MoveTo({HintLeft(point.x), hintTop_});
}

void BTPlot::TrackingButtonUp(plat::Point point)
{
    if (g_TrackingParams.trackingMode == 0)
        return;
    if (OldClick* click = ClickAt(point))
        TrackByHand(*click, click->Header().EventColour);
}
