/*
 * Draws the map through the frame that the owning PlotWindow supplies and turns mouse and scroll
 * input into calls on that owner, which keeps zoom, extent, mouse mode and readout. A left press
 * starts either a pan or a measurement, moves carry it on, and the release ends it; buttonDown_
 * and measureState_ link the three. Moves only update points and invalidate, and PaintMap draws
 * the measuring line over the map. The menu commands come back to this pane as messages.
 */
#include "display/PlotGraph.h"

#include "model/ApplicationMode.h"
#include "display/BearingCopy.h"
#include "display/DisplayClientArea.h"
#include "display/MapDrawing.h"
#include "display/MapMessages.h"
#include "display/PlotWindow.h"
#include "display/PrintfText.h"
#include "display/SafeNumbers.h"
#include "model/GpsThing.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Seams.h"
#include "platform/gdi/Clipboard.h"
#include "platform/ui/ChildControls.h"
#include "platform/ui/PopupMenu.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace {

constexpr int kMeasureLabel = 1;
constexpr int kMeasureLabelChars = 30;
constexpr double kMetresPerMile = 1852.0;

// Whole degrees and the minutes left of an absolute value in minutes of arc.
struct DegreesMinutes {
    int degrees = 0;
    double minutes = 0.0;
};
DegreesMinutes Split(double minutes)
{
    // The sign is dropped here and shown by the caller as a letter: -65.5 minutes of longitude
    // become 1 degree and 5.5 minutes, marked W.
    const double a = std::abs(minutes);
    const int degrees = SaturateInt(a / 60.0);
    return {degrees, a - degrees * 60.0};
}

// The pane's scroll position after a scroll action; none for the actions
// that are ignored.
std::optional<int> ScrollTarget(plat::ScrollAction action, int position, int thumb)
{
    // The result may lie outside the bar's range; scrolled clamps it. Only tracking uses the thumb
    // position, the other actions step from the current one.
    switch (action) {
    case plat::ScrollAction::LineUp: return position - 1;
    case plat::ScrollAction::LineDown: return position + 1;
    case plat::ScrollAction::PageUp: return position - 5;
    case plat::ScrollAction::PageDown: return position + 5;
    case plat::ScrollAction::Track: return thumb;
    default: return std::nullopt;
    }
}

} // namespace

std::string MapMeasureText(const MapPosition& start, const MapPosition& end, bool metric)
{
    // Minutes of longitude shrink with the cosine of the latitude, taken at the middle of the two
    // positions. After that scaling dx and dy are both in nautical miles, one per minute of
    // latitude.
    const double c = std::cos((start.latitude + end.latitude) / 2.0 / 60.0 * std::numbers::pi / 180.0);
    const double dy = end.latitude - start.latitude;
    const double dx = end.longitude * c - start.longitude * c;
    int angle = 0;
    if (dx != 0.0 || dy != 0.0) {
        // Turns the counterclockwise angle from east into a clockwise bearing from north. Due
        // west, atan2 gives 180, so 90 - 180 = -90, which the loop lifts to 270. Two equal
        // positions skip this and keep 0.
        angle = SaturateInt(90.0 - std::atan2(dy, dx) * 180.0 / std::numbers::pi);
        while (angle < 0)
            angle += 360;
    }
    const double miles = std::sqrt(dx * dx + dy * dy);
    if (!metric)
        return PrintfText("Dist. %.2f miles, Ang. %d°", miles, angle);
    const double metres = miles * kMetresPerMile;
    if (metres >= 1000.0)
        return PrintfText("Dist. %.2f km, Ang. %d°", metres * 0.001, angle);
    return PrintfText("Dist. %d m, Ang. %d°", SaturateInt(metres), angle);
}

std::string MapPositionText(const MapPosition& at)
{
    const DegreesMinutes lat = Split(at.latitude);
    const DegreesMinutes lon = Split(at.longitude);
    // A position exactly on the equator or the zero meridian reads as N or E.
    return PrintfText("%2.2d°%7.3f´%c     %2.2d°%7.3f´%c", lat.degrees, lat.minutes, at.latitude < 0 ? 'S' : 'N',
                      lon.degrees, lon.minutes, at.longitude < 0 ? 'W' : 'E');
}

// The pane is a child of the owner's client window and has an empty rectangle until EvFitToParent
// places it.
PlotGraph::PlotGraph(PlotWindow& owner) : plat::PaintWindow(owner.clientWindow().handle(), plat::Rect{}), owner_(owner)
{
    setBackground(plat::colours::White);
    setCursor(plat::CursorShape::Cross);
    showScrollBar(plat::ScrollBarKind::Horizontal, false);
    showScrollBar(plat::ScrollBarKind::Vertical, false);
    onMessage(MapMsgFitGraph, [this](plat::WParam, plat::LParam) {
        EvFitToParent();
        return plat::LResult{0};
    });
    onCommand(CmMapCopyPlot, [this] { CopyToClipboard(); });
    onCommand(CmMapResetPlot, [this] { owner_.Reset(); });
    onCommand(CmMapPlotOptions, [this] {
        // The options belong to the owner, so the pane's own menu command is passed on to it under
        // the owner's command number, posted rather than run inside this handler.
        plat::postMessage(owner_.handle(), plat::WM_COMMAND, CmMapOptions);
    });
}

PlotGraph::~PlotGraph() = default;

void PlotGraph::EvFitToParent()
{
    const plat::Rect place = owner_.GraphPlace();
    // Margins larger than the client area would give a negative size, so width and height stop at
    // 0.
    setGeometry(place.left, place.top, std::max(place.width(), 0), std::max(place.height(), 0));
    invalidate();
}

void PlotGraph::paint(plat::DrawContext& dc, const plat::Rect&) { PaintMap(dc, clientRect()); }

void PlotGraph::PaintMap(plat::DrawContext& dc, const plat::Rect& area)
{
    if (owner_.isMinimized())
        return;
    // The extent is settled before the frame is read from the owner, and frame_ keeps what this
    // paint uses.
    owner_.EnsureExtent();
    frame_ = owner_.VisibleFrame();
    MapScene scene;
    scene.frame = frame_;
    scene.area = area;
    scene.grid = g_TrackingParams.grid != 0;
    scene.firstFix = owner_.FirstFix();
    scene.lastFix = owner_.LastFix();
    scene.vessel = owner_.CurrentFix();
    scene.range = g_TrackingParams.range;
    scene.selects = [this](const SectionPoint* section, double seconds) {
        return owner_.SelectsGpsPoint(section, seconds);
    };
    DrawMap(dc, scene, plat::applicationMode() == ModeAnalysingRawData);
    if (measureState_ == 2 && scene.firstFix) {
        plat::SelectedPen pen(dc, {plat::colours::Black, 1, plat::PenDot});
        dc.moveTo(measureStart_);
        dc.lineTo(measureEnd_);
        // Remembers the end point really drawn, so that mouseMove can invalidate the old line as
        // well. Several moves between two paints leave it unchanged, since their lines never
        // reached the screen.
        previousEnd_ = measureEnd_;
    }
}

void PlotGraph::ShowPosition(plat::Point p)
{
    owner_.SetReadout(MapPositionText(MapUnproject(owner_.VisibleFrame(), p)));
}

void PlotGraph::mouseDown(const plat::MouseEvent& e)
{
    if (e.button == plat::MouseButton::Right) {
        PopupMenu(e.position);
        return;
    }
    // Without a GPS fix the left button does nothing, and as buttonDown_ stays false the matching
    // release is ignored too.
    if (e.button != plat::MouseButton::Left || !GPSTHING::First())
        return;
    if (owner_.MouseMode() == MapMousePan) {
        setCursor(plat::CursorShape::Arrow);
    } else if (owner_.MouseMode() == MapMouseMeasure) {
        // All three points start at the press, so the first invalidated area holds no leftovers of
        // an earlier measurement.
        measureStart_ = measureEnd_ = previousEnd_ = e.position;
        measureState_ = 2;
        label_ = std::make_unique<plat::ChildControls>(handle(), handle());
        const plat::TextMetrics tm = StockFontMetrics();
        labelSize_ = {kMeasureLabelChars * tm.aveCharWidth, tm.height + 2};
        // The label starts to the right of and above the cursor: at a text height of 16 it is 18
        // high and begins 19 above, ending one pixel short of the cursor.
        labelOffset_ = {2, -(3 + tm.height)};
        label_->addStatic(kMeasureLabel, "", {}, true);
        MoveMeasureLabel(e.position);
    }
    buttonDown_ = true;
    // Captures the mouse so that a drag leaving the pane still delivers its moves and the release,
    // which mouseUp needs to end it.
    captureMouse();
    lastPoint_ = e.position;
    ShowPosition(e.position);
}

void PlotGraph::mouseMove(const plat::MouseEvent& e)
{
    leaveArmed_ = true;
    if (buttonDown_ && owner_.MouseMode() == MapMousePan) {
        // Both points go through the same frame, taken before the pan, so their difference is the
        // drag alone. lastPoint_ then moves on, so that the next move pans only by its own step.
        const MapFrame f = owner_.VisibleFrame();
        const MapPosition now = MapUnproject(f, e.position);
        const MapPosition before = MapUnproject(f, lastPoint_);
        lastPoint_ = e.position;
        owner_.Pan(now.latitude - before.latitude, now.longitude - before.longitude);
    } else if (buttonDown_ && measureState_ == 2) {
        measureEnd_ = e.position;
        // The rectangle spans the start, the end last drawn and the new end, so one repaint both
        // erases the old line and draws the new one.
        const int left = std::min({measureStart_.x, previousEnd_.x, measureEnd_.x});
        const int top = std::min({measureStart_.y, previousEnd_.y, measureEnd_.y});
        const int right = std::max({measureStart_.x, previousEnd_.x, measureEnd_.x});
        const int bottom = std::max({measureStart_.y, previousEnd_.y, measureEnd_.y});
        invalidate({left - 5, top - 5, right + 6, bottom + 6});
        MoveMeasureLabel(e.position);
        ShowMeasure();
    }
    ShowPosition(e.position);
}

void PlotGraph::MoveMeasureLabel(plat::Point cursor)
{
    // labelOffset_ is kept between moves, so the label stays on its side until it meets an edge.
    // With a label 180 wide in a pane 400 wide, a cursor at 250 would need 432, so the offset
    // becomes -182 and the label spans 68 to 248; it flips back once the cursor is left of 182.
    if (!label_)
        return;
    // The label flips to the other side of the cursor at the pane's edges.
    if (cursor.x + labelOffset_.x + labelSize_.width > clientWidth())
        labelOffset_.x = -2 - labelSize_.width;
    else if (cursor.x + labelOffset_.x < 0)
        labelOffset_.x = 2;
    if (cursor.y + labelOffset_.y < 0)
        labelOffset_.y = 2;
    else if (cursor.y + labelOffset_.y + labelSize_.height > clientHeight())
        labelOffset_.y = -3 - labelSize_.height;
    const int x = cursor.x + labelOffset_.x;
    const int y = cursor.y + labelOffset_.y;
    label_->moveControl(kMeasureLabel, {x, y, x + labelSize_.width, y + labelSize_.height});
}

void PlotGraph::ShowMeasure()
{
    const MapFrame f = owner_.VisibleFrame();
    const std::string text =
        MapMeasureText(MapUnproject(f, measureStart_), MapUnproject(f, measureEnd_), g_TrackingParams.metric != 0);
    if (label_)
        label_->setText(kMeasureLabel, text);
}

std::string PlotGraph::MeasureLabel() const { return label_ ? label_->text(kMeasureLabel) : std::string(); }
bool PlotGraph::HasMeasureLabel() const { return label_ && label_->hasControl(kMeasureLabel); }

void PlotGraph::mouseUp(const plat::MouseEvent& e)
{
    if (e.button != plat::MouseButton::Left || !buttonDown_)
        return;
    // Destroys the label control, which exists only while a measurement runs.
    label_.reset();
    buttonDown_ = false;
    setCursor(plat::CursorShape::Cross);
    if (measureState_ == 2) {
        measureState_ = 1;
        // Painting in state 1 leaves the line out, so this repaint removes it.
        invalidate();
    }
    releaseMouse();
}

void PlotGraph::mouseLeave()
{
    // Set by each move, so the readout is cleared once per visit to the pane.
    if (!leaveArmed_)
        return;
    owner_.SetReadout("");
    leaveArmed_ = false;
}

void PlotGraph::PopupMenu(plat::Point at)
{
    plat::PopupMenu menu;
    menu.append(CmMapCopyPlot, "Copy Plot");
    menu.append(CmMapResetPlot, "Reset Plot");
    menu.append(CmMapPlotOptions, "Plot Options...");
    menu.trackAndPost(handle(), at, handle());
}

void PlotGraph::SetupScrollBars()
{
    using plat::ScrollBarKind;
    const double zoom = owner_.Zoom();
    if (zoom <= 1.0) {
        showScrollBar(ScrollBarKind::Horizontal, false);
        showScrollBar(ScrollBarKind::Vertical, false);
        // The value 2 also marks hidden bars: the next zoom above 1 then starts in the middle
        // instead of at an old position.
        scrollMaximum_ = 2;
    } else {
        const int maximum = MapScrollMaximum(zoom);
        for (ScrollBarKind bar : {ScrollBarKind::Horizontal, ScrollBarKind::Vertical}) {
            // Keeps the relative place when the range changes: position 5 of 20 is 0.25, which
            // becomes 10 of 40. scrollMaximum_ is replaced only after the loop because both bars
            // need the old maximum.
            const double relative =
                scrollMaximum_ == 2 || scrollMaximum_ <= 0 ? 0.5 : scrollPosition(bar) / double(scrollMaximum_);
            showScrollBar(bar, true);
            const int position = std::clamp(SaturateInt(maximum * relative), 0, maximum);
            setScrollInfo(bar, {0, maximum, 1, position});
        }
        scrollMaximum_ = maximum;
    }
}

void PlotGraph::scrolled(plat::ScrollBarKind bar, plat::ScrollAction action, int position)
{
    const std::optional<int> target = ScrollTarget(action, scrollPosition(bar), position);
    if (!target)
        return;
    // Stepping past either end stops there; the owner is asked to update even if the position did
    // not change.
    setScrollPosition(bar, std::clamp(*target, 0, scrollMaximum_));
    owner_.UpdatePlot(false, true);
}

bool PlotGraph::CopyToClipboard()
{
    const plat::Rect area = clientRect();
    const plat::Size bounds = PictureBounds(area, plat::screenMetrics(handle()));
    const plat::PictureInfo info{"VelmoraClick\nMap", bounds.width / 100.0, bounds.height / 100.0};
    // Goes through the same painting as the screen, so a measuring line in progress is copied with
    // the map.
    return plat::copyToClipboard(area.width(), area.height(),
                                 [this, area](plat::DrawContext& dc) { PaintMap(dc, area); }, info);
}
