// The cross-correlation window's layout and what its client area paints
// around the plots: the rule, the readings and the axes.
#include "display/XCorrAxes.h"
#include "display/XCorrPlots.h"
#include "display/XCorrWin.h"

#include "display/TextRoom.h"
#include "model/SettingsBlocks.h"
#include "platform/gdi/DrawContext.h"
#include "platform/ui/PaintWindow.h"

#include <algorithm>
#include <array>
#include <utility>
#include <cmath>

namespace {

constexpr int kTick = 5;
constexpr int kRuleAbovePlots = 6;

} // namespace

void XCorrWin::Layout()
{
    layout_ = XCorrLayoutFor(Client().clientWidth(), Client().clientHeight());
    scale_ = XCorrScaleFor(std::max(std::fabs(result_.maximum), std::fabs(result_.minimum)));
    pixelsPerUnit_ = (layout_.height / 2) / static_cast<double>(scale_.fullScale);
    if (!plot1_ || !plot2_)
        return;
    // Without room for them the plots are not shown; a plot that moved or
    // changed its size paints itself again.
    const bool shown = layout_.HasPlots() && !layout_.segmentPlot.isEmpty();
    const std::array<std::pair<plat::PaintWindow*, plat::Rect>, 2> plots{{
        {plot1_.get(), shown ? layout_.segmentPlot : plat::Rect{}},
        {plot2_.get(), shown ? layout_.lower : plat::Rect{}},
    }};
    for (std::size_t i = 0; i < plots.size(); ++i) {
        auto [plot, rect] = plots[i];
        if (rect == placed_[i])
            continue;
        placed_[i] = rect;
        if (rect.isEmpty()) {
            plot->hide();
            continue;
        }
        plot->setGeometry(rect.left, rect.top, rect.width(), rect.height());
        plot->show();
        plot->invalidate();
    }
}

void XCorrWin::Paint(plat::DrawContext& dc)
{
    if (isMinimized())
        return;
    const int width = Client().clientWidth();
    dc.moveTo(0, XCorrLayout::kTop - kRuleAbovePlots);
    dc.lineTo(width, XCorrLayout::kTop - kRuleAbovePlots);
    if (N() == 0)
        return;
    dc.setBackgroundMode(plat::BackgroundMode::Transparent);
    plat::SelectedFont font(dc, XCorrTextFont());
    Layout();
    if (firstPaint_) {
        MoveCursor(result_.maxIndex - N() / 2);
        firstPaint_ = false;
    }
    if (!layout_.HasPlots())
        return;
    const plat::Rect& lower = layout_.lower;
    const int ch = dc.textMetrics().height;
    // The texts stand around the plots, in the window; what does not fit
    // there is left out.
    TextRoom room(Client().clientRect());
    room.KeepFree(layout_.segmentPlot);
    room.KeepFree(lower);

    const int labelX = XCorrLayout::kLeft + dc.textExtent("Cursor : ").width;
    const std::array<std::pair<const char*, std::string>, 3> rows{
        {{"Max : ", MaxText()}, {"Min : ", MinText()}, {"Cursor : ", CursorText()}}};
    for (int i = 0; i < 3; ++i) {
        const int y = lower.bottom + (2 + i) * ch + 2 * i;
        dc.setTextAlign({plat::TextHAlign::Right, plat::TextVAlign::Top});
        if (room.Text(dc, labelX, y, rows[i].first)) {
            dc.setTextAlign({plat::TextHAlign::Left, plat::TextVAlign::Top});
            room.Text(dc, labelX, y, rows[i].second);
        }
        if (i == 2)
            cursorRow_ = {0, y, width, y + ch};
    }
    lagShown_ = CursorLag();

    // The axes follow the correlation plot's own client area inside its edge.
    const int edge = std::max((plot2_->width() - plot2_->clientWidth()) / 2, 0);
    const int left = lower.left + edge;
    const int plotWidth = plot2_->clientWidth();
    const std::vector<AxisMark> binMarks = XCorrBinMarks(N(), offset_, plotWidth);
    for (const AxisMark& mark : binMarks) {
        dc.moveTo(left + mark.x, lower.top - kTick);
        dc.lineTo(left + mark.x, lower.top);
    }
    // The units at the right end, in the margin and the end of the plot,
    // then the marks' values where they leave room.
    dc.setTextAlign({plat::TextHAlign::Right, plat::TextVAlign::Bottom});
    room.Text(dc, width - 1, lower.top - kTick, "bins");
    dc.setTextAlign({plat::TextHAlign::Centre, plat::TextVAlign::Bottom});
    for (const AxisMark& mark : binMarks)
        room.Text(dc, left + mark.x, lower.top - kTick, mark.text);

    const std::vector<AxisMark> msMarks =
        XCorrMsMarks(N(), offset_, plotWidth, g_InputWaveFormat.samplesPerSec, plot2_->PixelsPerBin());
    for (const AxisMark& mark : msMarks) {
        dc.moveTo(left + mark.x, lower.bottom);
        dc.lineTo(left + mark.x, lower.bottom + kTick);
    }
    dc.setTextAlign({plat::TextHAlign::Right, plat::TextVAlign::Top});
    room.Text(dc, width - 1, lower.bottom + kTick, "ms");
    dc.setTextAlign({plat::TextHAlign::Centre, plat::TextVAlign::Top});
    for (const AxisMark& mark : msMarks)
        room.Text(dc, left + mark.x, lower.bottom + kTick, mark.text);

    dc.setTextAlign({plat::TextHAlign::Right, plat::TextVAlign::Top});
    for (const ScaleMark& mark : XCorrScaleMarks(scale_.fullScale, scale_.labels, layout_.height)) {
        const int y = lower.top + mark.y;
        dc.moveTo(lower.left - kTick, y);
        dc.lineTo(lower.left, y);
        room.Text(dc, lower.left - kTick - 1, y - ch / 2, mark.text);
    }
}
