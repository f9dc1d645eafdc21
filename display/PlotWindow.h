// The map window "Tracked Clicks": the ship's GPS track with the bearing
// lines of the tracked clicks, drawn by its pane PlotGraph, above a control
// panel (grid, which fixes are shown, range, array length, scale, pan or
// measure) and a position readout. The window chooses the fixes shown
// (the whole file, the current section or the hours before the reference
// time), computes the extent and the scale (MapExtent.h), zooms and pans,
// and follows new fixes while detection runs.
//
// At most one exists; g_MapWindow points to it while it does. Its settings
// are TrackingParams, saved to the defaults file when the window goes.
//
// Threads: GUI thread only; the map messages (MapMessages.h) are posted by
// the GUI thread itself.
#pragma once
#include "app/SonadexMDIChild.h"
#include "display/MapExtent.h"
#include "model/CommandIds.h"
#include "model/GpsInfo.h"
#include "platform/gdi/Geometry.h"

#include <cstdint>
#include <memory>
#include <string>

namespace plat {
class ChildControls;
class DrawContext;
}
class DisplayClientArea;
class PlotGraph;
struct GPSTHING;
class SectionPoint;

enum MapPlotMode : std::uint16_t { MapPlotFile = 1, MapPlotSection = 2, MapPlotPrevious = 3 };
enum MapMouseMode : int { MapMousePan = 1, MapMouseMeasure = 2 };

class PlotWindow : public TSonadexMDIChild {
public:
    PlotWindow(plat::MdiClient& client, const std::string& title);
    ~PlotWindow() override;

    // Refused while detection runs.
    bool canClose() override;

    // Recomputes the extent when asked, repaints the window at once, and the
    // pane too when asked; the control panel's enabling is brought up to
    // date. Callers across the program use it after they changed what the
    // map shows or the file lock.
    void UpdatePlot(bool recalculate, bool repaintGraph);

    // --- what the pane reads ------------------------------------------------
    // Whether a fix (of section `section`, at `seconds` since the first
    // section's start) is shown in the current plot mode.
    bool SelectsGpsPoint(const SectionPoint* section, double seconds) const;
    const GPSTHING* FirstFix() const { return first_; }
    const GPSTHING* LastFix() const { return last_; }
    // The visible frame: the extent, zoomed and scrolled.
    MapFrame VisibleFrame() const;
    const MapExtent& Extent() const { return extent_; }
    const GPSINFO& CurrentFix() const { return currentFix_; }
    double Zoom() const { return zoom_; }
    int MouseMode() const { return mouseMode_; }
    PlotGraph* Graph() const { return graph_.get(); }
    plat::ChildControls& Panel() const { return *panel_; }
    // The pane's place in the client: the client less the four margins.
    plat::Rect GraphPlace() const;

    // --- operations -----------------------------------------------------------
    void CalcExtent();
    // Computes the extent when it is due: never computed, or the pane's size changed.
    void EnsureExtent();
    void Pan(double latitudeMinutes, double longitudeMinutes);
    void Reset();
    void CmZoomIn();
    void CmZoomOut();
    void CmGrid();
    void CmSelectMode(std::uint32_t id);
    void CmOptions();
    void CmCopyPlot();
    // The cursor readout and measure texts.
    void SetReadout(const std::string& text);
    std::string Readout() const;
    // Follows a fix just stored (MapMsgNewFix).
    void EvNewGpsFix(GPSTHING* fix);
    // A new reference time in seconds since the first section's start (MapMsgShowTime).
    void EvReferenceTime(std::int32_t seconds);
    // The database's tracked clicks again, then a repaint (MapMsgGpsChanged).
    void EvGpsListChanged();
    // The control panel's edits, check box and up-down.
    void EditChanged(int id);
    void EditFocused(int id);
    void ScaleStep(bool up);
    void AutoChanged();
    // The scale edit's text for the effective scale.
    void ShowScale();

    void Paint(plat::DrawContext& dc, bool printing);

private:
    void InstallHandlers();
    void CreateGraph();
    void Relayout();
    void ApplyEnabling();
    // The pane's scroll bars for a zoom other than the one applied; false
    // when the zoom is unchanged or there is no pane.
    bool ApplyZoom();
    // A changed zoom applied, the map repainted and the scale shown.
    void ShowZoom();
    void MoveVesselMark(const GPSINFO& previous);
    // Whether fixes were deleted since the extent was computed: the first
    // and last selected fixes may be gone.
    bool FixesDeleted() const;
    // The pixels per mile typed into the scale edit, divided by the zoom; 0: automatic.
    double FixedScale() const;

    DisplayClientArea* client_;
    MapMargins margins_{};
    MapExtent extent_{};
    double panLatitude_ = 0.0;
    double panLongitude_ = 0.0;
    const GPSTHING* first_ = nullptr;
    const GPSTHING* last_ = nullptr;
    std::uint64_t deletionsSeen_ = 0;
    std::int32_t referenceTime_ = 0;
    GPSINFO currentFix_{};
    double zoom_ = 1.0;
    int mouseMode_ = MapMousePan;
    bool needsExtent_ = true;
    plat::Rect extentPlace_{};
    double appliedZoom_ = 1.0;
    int appliedPlotMode_ = 0;
    std::unique_ptr<plat::ChildControls> panel_;
    std::unique_ptr<PlotGraph> graph_;
};

extern PlotWindow* g_MapWindow;
