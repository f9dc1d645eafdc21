/*
 * Turns panel edits, menu commands and posted map messages into changes of the shared tracking
 * settings, the zoom and the pan offsets, and brings most of them to the screen through
 * UpdatePlot. CalcExtent walks the GPSTHING list, remembers the first and last selected fixes and
 * works out the extent from their bounds. VisibleFrame then applies zoom and scroll position to
 * that extent for Paint, the pane and MoveVesselMark. The constructor leaves the pane to a posted
 * message, so graph_ is null for a while and has to be tested before use.
 */
#include "display/PlotWindow.h"

#include "model/ApplicationMode.h"
#include "app/DisplayWindows.h"
#include "app/FormLaunchers.h"
#include "display/BearingCopy.h"
#include "display/DisplayClientArea.h"
#include "display/MapControlPanel.h"
#include "display/MapDrawing.h"
#include "display/MapMessages.h"
#include "display/PlotGraph.h"
#include "display/PrintfText.h"
#include "display/TextRoom.h"
#include "display/SafeNumbers.h"
#include "model/DefaultsFile.h"
#include "model/GpsThing.h"
#include "model/OpenFileState.h"
#include "model/PageValidation.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Seams.h"
#include "platform/gdi/Clipboard.h"
#include "platform/gdi/DrawContext.h"
#include "platform/ui/ChildControls.h"
#include "platform/ui/PopupMenu.h"
#include "session/EventDatabase.h"

#include <algorithm>
#include <cmath>

PlotWindow* g_MapWindow = nullptr;

namespace {

// Two steps come to about 1.999, so zooming in twice nearly doubles the scale.
constexpr float kDefaultZoomStep = 1.414f;
constexpr std::size_t kEditCharsRead = 8;
constexpr double kMaxHoursOrRange = 100.0;
constexpr long long kMaxArrayLength = 1000;
// Pixels repainted round the old and the new vessel mark; a mark reaching further from its point
// would leave traces behind when it moves.
constexpr int kVesselMargin = 6;

// A value typed into the hours or range edit: above 0 and at most 100.
std::optional<double> HoursOrRange(const std::string& text)
{
    const std::optional<double> value = ReadNumber(text, kEditCharsRead);
    // The negated comparison refuses a NaN along with zero and negative numbers; 100 itself
    // passes.
    if (!value || !(*value > 0.0) || *value > kMaxHoursOrRange)
        return std::nullopt;
    return value;
}

bool Analysing() { return plat::applicationMode() == ModeAnalysingRawData; }

} // namespace

PlotWindow::PlotWindow(plat::MdiClient& client, const std::string& title)
    : TSonadexMDIChild(client, title, std::make_unique<DisplayClientArea>(kInactiveBorderGrey)),
      client_(static_cast<DisplayClientArea*>(&clientWindow())), margins_(MapWindowMargins())
{
    const std::uint16_t mode = g_TrackingParams.gpsSelection;
    // 0 is none of the plot modes, so unset settings start with the whole file.
    if (mode == 0)
        g_TrackingParams.gpsSelection = MapPlotFile;
    // Zooming multiplies and divides by this step, so 1 or less would stop or reverse it. The
    // negated test also replaces a NaN.
    if (!(g_TrackingParams.zoomStep > 1.0f))
        g_TrackingParams.zoomStep = kDefaultZoomStep;
    g_MapWindow = this;
    client_->onPaint = [this](plat::DrawContext& dc) { Paint(dc, false); };
    client_->onSize = [this] {
        client_->invalidate();
        // The pane follows at once, so that the next paint computes the
        // extent for its new size; the layout message places the rest.
        if (graph_)
            graph_->EvFitToParent();
        plat::postMessage(handle(), MapMsgLayout);
    };
    client_->onMouseDown = [this](const plat::MouseEvent& e) {
        if (e.button == plat::MouseButton::Right) {
            plat::PopupMenu menu;
            menu.append(CmMapCopyPlot, "Copy Plot");
            menu.trackAndPost(client_->handle(), e.position, handle());
        }
    };
    client_->onDoubleClick = [this](const plat::MouseEvent&) { CmOptions(); };

    panel_ = std::make_unique<plat::ChildControls>(client_->handle(), handle());
    AddMapControls(*panel_);
    // For the up-down, Up raises the scale and whatever other notice gets this far lowers it.
    panel_->setNoticeHandler([this](int id, plat::ControlNotice notice) {
        if (notice == plat::ControlNotice::Changed)
            EditChanged(id);
        else if (notice == plat::ControlNotice::Focused)
            EditFocused(id);
        else if (id == MapCtlScaleUpDown)
            ScaleStep(notice == plat::ControlNotice::Up);
    });
    panel_->setChecked(MapCtlGrid, g_TrackingParams.grid != 0);
    panel_->setText(MapCtlHours, MapHoursText(g_TrackingParams.previousHours));
    panel_->setText(MapCtlRange, MapHoursText(g_TrackingParams.range));
    const std::uint32_t arrayLength = g_TrackingParams.arrayLength;
    panel_->setText(MapCtlArrayLength, PrintfText("%d", SaturateInt(arrayLength)));
    panel_->setText(MapCtlScale, MapScaleText(g_TrackingParams.pixelsPerMile));
    panel_->setChecked(MapCtlAuto, g_TrackingParams.autoScale != 0);
    // Choosing the pan mode repaints nothing, but still sets the mode buttons and the enabling
    // from the settings. appliedPlotMode_ stays 0, so the first plot mode chosen later recomputes
    // the map even if it is the one already set.
    CmSelectMode(CmMapPan);
    // Opens at a size that shows the whole panel, as far as the client has room.
    const plat::Size size = MapWindowClientSize();
    resizeClient(size.width, size.height);
    InstallHandlers();
    // Posted after the handlers are in place; the pane is made once the constructor has returned
    // and messages are being handled.
    plat::postMessage(handle(), MapMsgCreateGraph);
}

PlotWindow::~PlotWindow()
{
    // Comes first, because the client area's handlers capture this window and use graph_ and
    // panel_, which are destroyed next.
    client_->Detach();
    graph_.reset();
    panel_.reset();
    plat::messageBoxes(0, SaveDefaultSettingsOrTell(BitTrackingParams));
    // Cleared only while it still points here, so that another window's entry is left alone.
    if (g_MapWindow == this)
        g_MapWindow = nullptr;
}

void PlotWindow::InstallHandlers()
{
    // Adapts a handler without a result to the message signature: the map messages answer 0, and a
    // handler uses just the parameters it needs.
    const auto handled = [this](auto handler) {
        return [this, handler](plat::WParam wParam, plat::LParam lParam) {
            handler(this, wParam, lParam);
            return plat::LResult{0};
        };
    };
    onMessage(MapMsgCreateGraph, handled([](PlotWindow* w, plat::WParam, plat::LParam) { w->CreateGraph(); }));
    onMessage(MapMsgLayout, handled([](PlotWindow* w, plat::WParam, plat::LParam) { w->Relayout(); }));
    // The fix travels as a bare pointer, so it must still exist when the posted message is
    // handled.
    onMessage(MapMsgNewFix, handled([](PlotWindow* w, plat::WParam fix, plat::LParam) {
                  w->EvNewGpsFix(reinterpret_cast<GPSTHING*>(fix));
              }));
    onMessage(MapMsgRedraw, handled([](PlotWindow* w, plat::WParam, plat::LParam) { w->UpdatePlot(true, true); }));
    onMessage(MapMsgGpsChanged, handled([](PlotWindow* w, plat::WParam, plat::LParam) { w->EvGpsListChanged(); }));
    // The cast back to a signed 32-bit number restores a time before the first section's start,
    // which wParam carries as a large value.
    onMessage(MapMsgShowTime, handled([](PlotWindow* w, plat::WParam seconds, plat::LParam) {
                  w->EvReferenceTime(static_cast<std::int32_t>(seconds));
              }));
    onCommand(CmMapGrid, [this] { CmGrid(); });
    onCommand(CmMapCopyPlot, [this] { CmCopyPlot(); });
    onCommand(CmMapZoomIn, [this] { CmZoomIn(); });
    onCommand(CmMapZoomOut, [this] { CmZoomOut(); });
    onCommand(CmMapOptions, [this] { CmOptions(); });
    for (std::uint32_t id : {CmMapFile, CmMapSection, CmMapPrevious, CmMapPan, CmMapMeasure})
        onCommand(id, [this](std::uint32_t mode) { CmSelectMode(mode); });
    onCommand(static_cast<std::uint32_t>(MapCtlAuto), [this] { AutoChanged(); });
}

bool PlotWindow::canClose() { return !Analysing(); }

void PlotWindow::CreateGraph()
{
    // A second creation message changes nothing; the pane is made once and kept until the window
    // goes.
    if (graph_)
        return;
    graph_ = std::make_unique<PlotGraph>(*this);
    graph_->EvFitToParent();
    graph_->show();
    ApplyEnabling();
    Relayout();
}

void PlotWindow::Relayout()
{
    if (graph_)
        plat::postMessage(graph_->handle(), MapMsgFitGraph);
}

plat::Rect PlotWindow::GraphPlace() const
{
    return {margins_.left, margins_.top, client_->clientWidth() - margins_.right,
            client_->clientHeight() - margins_.bottom};
}

bool PlotWindow::SelectsGpsPoint(const SectionPoint* section, double seconds) const
{
    // A fix outside any section is hidden in every mode, the whole file included.
    if (!section)
        return false;
    switch (g_TrackingParams.gpsSelection) {
    case MapPlotSection: return section == g_CurrentSection;
    // The distance counts in both directions, ends included: with 2 hours and a reference time of
    // 10000 s, fixes from 2800 s to 17200 s are shown.
    case MapPlotPrevious: return std::abs(seconds - referenceTime_) <= g_TrackingParams.previousHours * 3600.0;
    default: return true;
    }
}

// Reads the scale edit and takes the zoom out of it, because ShowScale writes the zoomed scale
// there: 300 typed at zoom 2 gives 150, which VisibleFrame enlarges to 300 again. Although const,
// it also stores the result in the settings.
double PlotWindow::FixedScale() const
{
    if (panel_->isChecked(MapCtlAuto))
        return 0.0;
    const std::optional<double> typed = ReadNumber(panel_->text(MapCtlScale));
    const double value = typed ? *typed / zoom_ : 0.0;
    // Empty, unreadable, zero, negative and non-finite scales all end here and mean automatic
    // scaling; the stored scale is then left as it was.
    if (!(value > 0.0) || !std::isfinite(value))
        return 0.0;
    g_TrackingParams.pixelsPerMile = StoredFloat(value);
    return value;
}

void PlotWindow::CalcExtent()
{
    // The old pointers may refer to deleted fixes, so they are dropped before anything else can
    // return.
    first_ = last_ = nullptr;
    deletionsSeen_ = GPSTHING::Deletions();
    // Without a pane there is no size to scale to. needsExtent_ is still true then, so the first
    // EnsureExtent with a pane does the work.
    if (!graph_)
        return;
    MapExtentInput in;
    for (const GPSTHING* fix = GPSTHING::First(); fix; fix = GPSTHING::Next(fix)) {
        if (!SelectsGpsPoint(fix->section, fix->seconds))
            continue;
        const double lat = GPSTHING::LatitudeMinutes(fix->fix);
        const double lon = GPSTHING::LongitudeMinutes(fix->fix);
        // The first selected fix seeds all four bounds; starting them from 0 would stretch the
        // extent to the equator and the zero meridian.
        if (!first_) {
            first_ = fix;
            in.latitudeMin = in.latitudeMax = lat;
            in.longitudeMin = in.longitudeMax = lon;
        }
        last_ = fix;
        in.latitudeMin = std::min(in.latitudeMin, lat);
        in.latitudeMax = std::max(in.latitudeMax, lat);
        in.longitudeMin = std::min(in.longitudeMin, lon);
        in.longitudeMax = std::max(in.longitudeMax, lon);
    }
    // Recorded even when no fix was selected, so that an empty map is not searched again at each
    // paint. extent_ then keeps its former values, and the null first_ tells Paint to draw no
    // texts from it.
    extentPlace_ = graph_->clientRect();
    needsExtent_ = false;
    if (!first_)
        return;
    in.range = g_TrackingParams.range;
    in.width = extentPlace_.width();
    in.height = extentPlace_.height();
    in.fixedScale = FixedScale();
    in.panLatitude = panLatitude_;
    in.panLongitude = panLongitude_;
    extent_ = ComputeMapExtent(in);
    // With automatic scaling the edit shows the scale just computed; a fixed scale leaves the
    // user's text alone.
    if (in.fixedScale <= 0.0)
        ShowScale();
}

// Compares counters instead of looking at first_ or last_, which may already point to freed fixes.
bool PlotWindow::FixesDeleted() const { return GPSTHING::Deletions() != deletionsSeen_; }

void PlotWindow::EnsureExtent()
{
    if (graph_ && (needsExtent_ || graph_->clientRect() != extentPlace_ || FixesDeleted()))
        CalcExtent();
}

MapFrame PlotWindow::VisibleFrame() const
{
    if (!graph_)
        return ZoomedFrame(extent_, 1.0, 0, 0);
    return ZoomedFrame(extent_, zoom_, graph_->scrollPosition(plat::ScrollBarKind::Horizontal),
                       graph_->scrollPosition(plat::ScrollBarKind::Vertical));
}

// The reverse of the division in FixedScale: a base scale of 150 at zoom 2 is shown as 300.
void PlotWindow::ShowScale() { panel_->setText(MapCtlScale, MapScaleText(zoom_ * extent_.yScale)); }

void PlotWindow::UpdatePlot(bool recalculate, bool repaintGraph)
{
    // The plot modes follow the file lock, which the File menu changes.
    ApplyEnabling();
    // Fixes deleted since (a section cut out) are never drawn: the selection is made again.
    if (recalculate || FixesDeleted())
        CalcExtent();
    // The window is painted before the pane, since Paint brings a due extent up to date and the
    // pane draws from that extent.
    client_->invalidate();
    client_->repaintNow();
    if (repaintGraph && graph_) {
        graph_->invalidate();
        graph_->repaintNow();
    }
}

void PlotWindow::Pan(double latitudeMinutes, double longitudeMinutes)
{
    if (latitudeMinutes == 0.0 && longitudeMinutes == 0.0)
        return;
    // The offsets add up and outlast changes of zoom, plot mode and scale; Reset is what clears
    // them.
    panLatitude_ += latitudeMinutes;
    panLongitude_ += longitudeMinutes;
    UpdatePlot(true, true);
}

void PlotWindow::Reset()
{
    // Set before the update, because FixedScale asks the box, not the setting, whether the scale
    // is automatic.
    panel_->setChecked(MapCtlAuto, true);
    g_TrackingParams.autoScale = 1;
    panLatitude_ = panLongitude_ = 0.0;
    zoom_ = 1.0;
    // Just the scroll bars need fitting to zoom 1 here; the update below repaints and writes the
    // scale whether or not the zoom had changed.
    ApplyZoom();
    UpdatePlot(true, true);
}

bool PlotWindow::ApplyZoom()
{
    if (zoom_ == appliedZoom_ || !graph_)
        return false;
    // Left behind while there is no pane, so that the difference is still noticed at the next call
    // and the scroll bars are set up then.
    appliedZoom_ = zoom_;
    graph_->SetupScrollBars();
    return true;
}

void PlotWindow::ShowZoom()
{
    if (!ApplyZoom())
        return;
    // No recalculation is needed: the extent is kept at zoom 1 and VisibleFrame applies the zoom.
    UpdatePlot(false, true);
    // The edit must follow the zoom, as FixedScale divides by it. With 300 shown at zoom 2, going
    // to zoom 4 without this would turn a base scale of 150 into 75; the edit now reads 600.
    ShowScale();
}

void PlotWindow::CmZoomIn()
{
    // Without fixes the zoom stays as it is, though ShowZoom may still apply one left pending.
    if (GPSTHING::First())
        zoom_ *= g_TrackingParams.zoomStep;
    ShowZoom();
}

void PlotWindow::CmZoomOut()
{
    // Stops at the whole extent: with a step of 1.5, zoom 2 goes to 1.333 and then to 1, not to
    // 0.889.
    zoom_ = std::max(1.0, zoom_ / g_TrackingParams.zoomStep);
    ShowZoom();
}

void PlotWindow::CmGrid()
{
    g_TrackingParams.grid = g_TrackingParams.grid ? 0 : 1;
    panel_->setChecked(MapCtlGrid, g_TrackingParams.grid != 0);
    UpdatePlot(true, true);
}

void PlotWindow::CmSelectMode(std::uint32_t id)
{
    // Relies on the ids for file, section and previous hours being consecutive and in the order of
    // MapPlotMode, since the mode is computed from the distance to the first.
    if (id >= CmMapFile && id <= CmMapPrevious) {
        g_TrackingParams.gpsSelection = static_cast<std::uint16_t>(id - CmMapFile + MapPlotFile);
        // Compared with the mode last applied, not with the setting, which may come from the
        // defaults file without having been applied by a command.
        if (g_TrackingParams.gpsSelection != appliedPlotMode_) {
            appliedPlotMode_ = g_TrackingParams.gpsSelection;
            UpdatePlot(true, true);
        }
    } else if (id == CmMapPan || id == CmMapMeasure) {
        mouseMode_ = id == CmMapPan ? MapMousePan : MapMouseMeasure;
    }
    // The buttons are set from the stored mode after every command, a pan or measure choice
    // included; a mode outside the three shows as the whole file.
    const std::uint16_t mode = g_TrackingParams.gpsSelection;
    const int shown = mode == MapPlotSection || mode == MapPlotPrevious ? CmMapFile + mode - MapPlotFile : CmMapFile;
    for (int button : {CmMapFile, CmMapSection, CmMapPrevious})
        panel_->setChecked(button, button == shown);
    panel_->setChecked(CmMapPan, mouseMode_ == MapMousePan);
    panel_->setChecked(CmMapMeasure, mouseMode_ == MapMouseMeasure);
    ApplyEnabling();
}

void PlotWindow::ApplyEnabling()
{
    const bool fixed = !panel_->isChecked(MapCtlAuto);
    panel_->setEnabled(MapCtlScale, fixed);
    panel_->setEnabled(MapCtlScaleUpDown, fixed);
    for (int button : {MapCtlFile, MapCtlSection, MapCtlPrevious})
        panel_->setEnabled(button, !g_FileLocked);
    // The hours matter to one plot mode only, so the edit needs that mode as well as an unlocked
    // file.
    panel_->setEnabled(MapCtlHours, !g_FileLocked && g_TrackingParams.gpsSelection == MapPlotPrevious);
}

void PlotWindow::AutoChanged()
{
    UpdatePlot(true, true);
    // Asked after the update, because CalcExtent may just have replaced an unusable text with the
    // computed scale. The setting becomes fixed only if the box is clear and a positive scale can
    // be read.
    g_TrackingParams.autoScale = FixedScale() > 0.0 ? 0 : 1;
}

void PlotWindow::EditFocused(int id)
{
    if (id != MapCtlHours)
        return;
    // The hours belong to plot mode 3: the map is computed for it at once.
    const bool changed = appliedPlotMode_ != MapPlotPrevious;
    // Repaints by itself if the mode is new. That was noted beforehand, as this call overwrites
    // appliedPlotMode_, so the map is updated exactly once either way.
    CmSelectMode(CmMapPrevious);
    if (!changed)
        UpdatePlot(true, true);
}

void PlotWindow::EditChanged(int id)
{
    // Runs while the user is still typing, so a text that is incomplete or out of range leaves the
    // setting and the map as they are.
    const std::string text = panel_->text(id);
    switch (id) {
    case MapCtlHours:
        if (const auto hours = HoursOrRange(text)) {
            g_TrackingParams.previousHours = StoredFloat(*hours);
            UpdatePlot(true, true);
        }
        break;
    case MapCtlRange:
        // The extent keeps its margin until it is next computed; the
        // bearing lines take the new length at once.
        if (const auto range = HoursOrRange(text)) {
            g_TrackingParams.range = StoredFloat(*range);
            UpdatePlot(false, true);
        }
        break;
    case MapCtlArrayLength:
        // Unlike the hours and the range, 0 is accepted; 1000 is the largest length taken.
        if (const auto length = ReadInteger(text, kEditCharsRead); length && *length >= 0 && *length <= kMaxArrayLength) {
            g_TrackingParams.arrayLength = static_cast<std::uint32_t>(*length);
            UpdatePlot(false, true);
        }
        break;
    case MapCtlScale:
        // An unusable text causes no update here, because CalcExtent would take it as automatic
        // and overwrite it in the middle of typing.
        if (FixedScale() > 0.0)
            UpdatePlot(true, true);
        break;
    default: break;
    }
}

void PlotWindow::ScaleStep(bool up)
{
    const std::optional<double> typed = ReadNumber(panel_->text(MapCtlScale));
    // An unreadable scale counts as 0, which FixedScale treats as automatic, so the update fills
    // in the computed scale when there are fixes to show.
    const double value = typed.value_or(0.0);
    const double step = g_TrackingParams.zoomStep;
    // With a step of 1.5, a scale of 300 becomes 450 upwards or 200 downwards.
    panel_->setText(MapCtlScale, MapScaleText(up ? value * step : value / step));
    UpdatePlot(true, true);
}

void PlotWindow::SetReadout(const std::string& text) { panel_->setText(MapCtlReadout, text); }
std::string PlotWindow::Readout() const { return panel_->text(MapCtlReadout); }

void PlotWindow::MoveVesselMark(const GPSINFO& previous)
{
    if (!graph_)
        return;
    // Both positions are projected with the same frame, so the old mark is found where it was
    // drawn.
    const MapFrame f = VisibleFrame();
    const plat::Point from = MapProject(f, GPSTHING::LatitudeMinutes(previous), GPSTHING::LongitudeMinutes(previous));
    const plat::Point to =
        MapProject(f, GPSTHING::LatitudeMinutes(currentFix_), GPSTHING::LongitudeMinutes(currentFix_));
    // A mark outside the pane needs a new extent, and in the previous-hours mode the selection
    // itself moves with the reference time; both take a full update.
    if (!graph_->clientRect().contains(to) || g_TrackingParams.gpsSelection == MapPlotPrevious) {
        UpdatePlot(true, true);
        return;
    }
    // Without a mark before, only the new one is drawn.
    const plat::Rect now{to.x, to.y, to.x + 1, to.y + 1};
    const plat::Rect area = previous.valid ? plat::Rect{from.x, from.y, from.x + 1, from.y + 1}.united(now) : now;
    // A mark moving from (100, 50) to (104, 53) repaints from (94, 44) to (111, 60) and leaves the
    // rest of the map untouched.
    graph_->invalidate({area.left - kVesselMargin, area.top - kVesselMargin, area.right + kVesselMargin,
                        area.bottom + kVesselMargin});
}

void PlotWindow::EvNewGpsFix(GPSTHING* fix)
{
    if (!fix)
        return;
    // While detection runs the newest fix simply becomes the end of the shown track, which spares
    // a walk through the list for each fix.
    if (Analysing()) {
        last_ = fix;
        if (!first_)
            first_ = fix;
    }
    // Copied before the overwrite: MoveVesselMark takes the old position as its argument and the
    // new one from currentFix_.
    const GPSINFO previous = currentFix_;
    currentFix_ = fix->fix;
    MoveVesselMark(previous);
}

void PlotWindow::EvReferenceTime(std::int32_t seconds)
{
    referenceTime_ = seconds;
    const GPSINFO previous = currentFix_;
    GPSINFO at;
    // When no position is found for that time, the vessel mark stays where it was.
    if (GPSTHING::PositionAt(seconds, at))
        currentFix_ = at;
    // Before the first extent there is no frame to project into; the first paint will use the new
    // position.
    if (graph_ && !needsExtent_)
        MoveVesselMark(previous);
}

void PlotWindow::EvGpsListChanged()
{
    if (!IsBusyMode(plat::applicationMode()))
        ReadTrackedClicksFromDatabase();
    UpdatePlot(true, true);
}

void PlotWindow::CmOptions()
{
    // The form changes the settings in place, so the old values are kept here to tell what must be
    // read again.
    const float minutes = g_TrackingParams.extraMinutes;
    const std::uint8_t fromDatabase = g_TrackingParams.extraClicks;
    if (!RunPlotOptionsForm(handle()))
        return;
    if (!IsBusyMode(plat::applicationMode())) {
        const float newMinutes = g_TrackingParams.extraMinutes;
        // Other minutes mean other fixes, which are loaded before the tracked clicks are read
        // again; a change of extraClicks alone needs the clicks only.
        if (newMinutes != minutes)
            LoadGpsFromDatabase();
        if (newMinutes != minutes || g_TrackingParams.extraClicks != fromDatabase)
            ReadTrackedClicksFromDatabase();
    }
    UpdatePlot(true, true);
}

void PlotWindow::Paint(plat::DrawContext& dc, bool printing)
{
    if (isMinimized())
        return;
    dc.setBackgroundMode(plat::BackgroundMode::Transparent);
    const int width = client_->clientWidth();
    dc.moveTo(0, kMapPanelBottom);
    dc.lineTo(width, kMapPanelBottom);
    // A copy uses the extent as it stands, so that the picture matches the screen.
    if (!printing)
        EnsureExtent();
    if (!first_ || !graph_)
        return;
    const MapFrame f = VisibleFrame();
    const plat::Rect pane = GraphPlace();
    const plat::TextMetrics tm = dc.textMetrics();
    // The frame's edges are turned into positions, so that the corners are written by the same
    // text functions as a fix.
    GPSINFO corner;
    GPSTHING::SetPosition(corner, f.top, f.left);
    const GPSINFO topLeft = corner;
    GPSTHING::SetPosition(corner, f.bottom, f.right);
    const GPSINFO bottomRight = corner;
    // The corner texts stand around the pane, in the window; one that does
    // not fit there is left out.
    TextRoom room(client_->clientRect());
    room.KeepFree(pane);
    const auto rightAligned = [&](int right, int top, const std::string& text) {
        room.Text(dc, right - dc.textExtent(text).width, top, text);
    };
    // A character's width apart from the pane, so that the corner latitudes
    // never run into the minute labels along the pane's left edge.
    const int gap = tm.aveCharWidth;
    rightAligned(pane.left - gap, pane.top, GPSTHING::LatitudeText(topLeft));
    room.Text(dc, pane.left, pane.bottom + 2, GPSTHING::LongitudeText(topLeft));
    rightAligned(pane.left - gap, pane.bottom - tm.height, GPSTHING::LatitudeText(bottomRight));
    rightAligned(pane.right, pane.bottom + 2, GPSTHING::LongitudeText(bottomRight));

    // The scale bar: a bracket one grid step long, centred under the pane,
    // with its caption; neither when the step is wider than the pane.
    const std::optional<MapScaleBar> bar = ScaleBarFor(pane.width(), pane.height(), f.top - f.bottom, f.yScale);
    if (!bar)
        return;
    const int centre = (pane.left + pane.right) / 2;
    // Leaves room for the longitudes and the caption: with a text height of 16 the longitudes take
    // 2 to 18 pixels below the pane, the caption 20 to 36, and the bar lies at 36.
    const int y = pane.bottom + 2 * tm.height + 4;
    const int left = centre - bar->length / 2;
    dc.moveTo(left, y - tm.height / 2);
    dc.lineTo(left, y);
    dc.lineTo(left + bar->length, y);
    dc.lineTo(left + bar->length, y - tm.height / 2);
    room.Text(dc, centre - dc.textExtent(bar->caption).width / 2, y - tm.height, bar->caption);
}

void PlotWindow::CmCopyPlot()
{
    const int width = client_->clientWidth();
    const int height = client_->clientHeight();
    const plat::Size bounds = PictureBounds({0, 0, width, height}, plat::screenMetrics(handle()));
    const plat::PictureInfo info{"VelmoraClick\nMap", bounds.width / 100.0, bounds.height / 100.0};
    plat::copyToClipboard(width, height, [this](plat::DrawContext& dc) {
        Paint(dc, true);
        if (!graph_)
            return;
        const plat::Rect pane = GraphPlace();
        // Stays in force until the end of the block, so that the map is drawn in the pane's own
        // coordinates, starting at (0, 0).
        const plat::DrawArea inPane(dc, pane);
        graph_->PaintMap(dc, {0, 0, pane.width(), pane.height()});
    }, info);
}
